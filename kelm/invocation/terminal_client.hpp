// The console interface and its client: a byte stream with keys, size and screen control.
#pragma once

#include <cstdint>

#include "kelm/invocation/client_core.hpp"
#include "kelm/invocation/interfaces/screens_terminal.hpp"
#include "kelm/invocation/stream_clients.hpp"

namespace Kelm::Interfaces::Screens::Terminal {

class Terminal_Object : public virtual Streams::Stream::Stream_Object {
 public:
  virtual Capability Terminal_Cap() = 0;
  virtual Size Get_Size() = 0;
  // The two words as given; which is the row is the terminal's.
  virtual void Move_Cursor(Word a, Word b) = 0;
  virtual void Clear() = 0;
  virtual void Clear_To_End_Of_Line() = 0;
  virtual void Scroll(std::int32_t count) = 0;
  virtual void Set_Attributes(bool first, bool second) = 0;
  // Blocks until a key arrives.
  virtual Key Read_Key() = 0;
  virtual void Disable_Line_Editing() = 0;
  virtual void Enable_Line_Editing() = 0;
  virtual void Enable_Echo() = 0;
  virtual void Disable_Echo() = 0;
  // Sent as the message's one capability, 0 included.
  virtual void Set_Interrupt(Capability interrupt) = 0;
};

namespace Client {

class Terminal_Operations : public virtual Terminal_Object, public virtual Streams::Stream::Client::Stream_Operations,
                            public virtual Clients::Client_Core {
 public:
  Capability Terminal_Cap() override;
  Size Get_Size() override;
  void Move_Cursor(Word a, Word b) override;
  void Clear() override;
  void Clear_To_End_Of_Line() override;
  void Scroll(std::int32_t count) override;
  void Set_Attributes(bool first, bool second) override;
  Key Read_Key() override;
  void Disable_Line_Editing() override;
  void Enable_Line_Editing() override;
  void Enable_Echo() override;
  void Disable_Echo() override;
  void Set_Interrupt(Capability interrupt) override;
  Capability Get_Size_Cap();
  Capability Move_Cursor_Cap();
  Capability Clear_Cap();
  Capability Clear_To_End_Of_Line_Cap();
  Capability Scroll_Cap();
  Capability Set_Attributes_Cap();
  Capability Read_Key_Cap();
  Capability Disable_Line_Editing_Cap();
  Capability Enable_Line_Editing_Cap();
  Capability Enable_Echo_Cap();
  Capability Disable_Echo_Cap();
  Capability Set_Interrupt_Cap();
};

class Terminal_Client final : public Terminal_Operations {
 public:
  Terminal_Client();
  static Terminal_Client New_Client(Capability interface);
};

}  // namespace Client
}  // namespace Kelm::Interfaces::Screens::Terminal

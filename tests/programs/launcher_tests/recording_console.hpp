// A console for the program tests: it types the keys it was given, one by one,
// records every write and every change of the terminal's mode, and reports a
// screen of the width it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kelm/host/linux_terminal.hpp"

namespace Program_Checks {

class Recording_Console final : public Kelm::Host::Linux_Terminal::Console {
 public:
  using Fault = Kelm::Host::Fault;
  explicit Recording_Console(std::string keys, std::uint32_t width = 40) : keys_(std::move(keys)), width_(width) {}
  std::string Screen;
  int Writes = 0;
  std::vector<std::string> Modes;

  Fault Read(std::byte*, std::size_t, std::size_t& count) override {
    count = 0;
    return Fault::NONE;
  }
  Fault Write(const std::byte* data, std::size_t length) override {
    ++Writes;
    Screen.append(reinterpret_cast<const char*>(data), length);
    return Fault::NONE;
  }
  Fault Get_Size(std::uint32_t& width, std::uint32_t& height) override {
    width = width_;
    height = 24;
    return Fault::NONE;
  }
  Fault Move_Cursor(std::uint32_t, std::uint32_t) override { return Fault::NONE; }
  Fault Clear() override { return Fault::NONE; }
  Fault Clear_To_End_Of_Line() override { return Fault::NONE; }
  Fault Scroll(std::int32_t) override { return Fault::NONE; }
  Fault Set_Attributes(bool, bool) override { return Fault::NONE; }
  Fault Read_Key(Kelm::Host::Linux_Terminal::Key& key) override {
    if (next_ >= keys_.size()) return Fault::CLOSED;
    key = {static_cast<unsigned char>(keys_[next_++]), 0};
    return Fault::NONE;
  }
  Fault Disable_Line_Editing() override {
    Modes.push_back("raw");
    return Fault::NONE;
  }
  Fault Enable_Line_Editing() override {
    Modes.push_back("lines");
    return Fault::NONE;
  }
  Fault Enable_Echo() override {
    Modes.push_back("echo");
    return Fault::NONE;
  }
  Fault Disable_Echo() override { return Fault::NONE; }

 private:
  std::string keys_;
  std::uint32_t width_;
  std::size_t next_ = 0;
};

}  // namespace Program_Checks

// The standard streams, the clock and the console: tables of handlers over the
// Linux descriptors, clock_gettime and the console of the process.
#include "kelm/host/stream_services.hpp"

#include "kelm/host/file_services.hpp"
#include "kelm/host/linux_streams.hpp"
#include "kelm/host/services.hpp"
#include "kelm/invocation/interfaces/screens_terminal.hpp"
#include "kelm/invocation/interfaces/streams_reader.hpp"
#include "kelm/invocation/interfaces/streams_writer.hpp"
#include "kelm/invocation/interfaces/time_clock.hpp"

namespace Kelm::Host::Stream_Services {

namespace {

namespace Clock = Kelm::Interfaces::Time::Clock;
namespace Terminal = Kelm::Interfaces::Screens::Terminal;
namespace Streams = Kelm::Interfaces::Streams;
using File_Services::Failed;
using File_Services::Read_Reply;
using Linux_Terminal::Console;

// An empty write on standard error comes before a failure's message: it asks
// for the console's line to be ended when the program left it open.
Object_Ref Make_Output(int fd) {
  // The handler copies fd, so it stays valid after Make_Output has returned, and the same body
  // serves descriptors 1 and 2.
  return Make_Operation([fd](const Request& request, Reply& reply) {
    // The console's held echo was written first, so it goes out first.
    Linux_Terminal::Flush_Held_Output();
    // An empty message returns before Write_All with nothing put in the reply. On descriptor 1 its
    // only effect is the flush above.
    if (request.Bytes.empty()) {
      if (fd == 2) Linux_Streams::End_Console_Line();
      return;
    }
    const Fault fault = Linux_Streams::Write_All(fd, request.Bytes.data(), request.Bytes.size());
    // Only a write that answered NONE is noted. After a fault, Note_Written is not told of any
    // part that may have gone out.
    if (fault == Fault::NONE) Linux_Streams::Note_Written(fd, request.Bytes.data(), request.Bytes.size());
    // Called with NONE as well, so success and failure share this one path. Its answer can be
    // dropped because nothing follows it.
    Failed(fault, reply);
  });
}

}  // namespace

Object_Ref Make_Standard_Input() {
  return Make_Operation([](const Request& request, Reply& reply) {
    // Read_Reply receives the read as a callback with a destination, its length and a count to
    // fill in. The callback captures nothing: Standard_Input() is asked for at each read, not when
    // the object is made.
    Read_Reply(request, reply, [](std::byte* data, std::size_t length, std::size_t& count) {
      return Linux_Streams::Standard_Input().Read(data, length, count);
    });
  });
}

Object_Ref Make_Standard_Output() { return Make_Output(1); }
Object_Ref Make_Standard_Error() { return Make_Output(2); }

Object_Ref Make_Clock() {
  // These handlers fill in their result and return nothing, so they have no fault to report. The
  // trust answer is a constant of Linux_Streams, not a check made during the call.
  return Make_Interface(
      Clock::Description,
      {
          Serve<Clock::Remote::Monotonic>([](std::int64_t& now) { now = Linux_Streams::Monotonic(); }),
          Serve<Clock::Remote::Realtime>([](std::int64_t& now) { now = Linux_Streams::Realtime(); }),
          Serve<Clock::Remote::Realtime_Is_Trusted>(
              [](bool& trusted) { trusted = Linux_Streams::REALTIME_IS_TRUSTED; }),
      });
}

// Each handler that uses the console holds its own copy of the shared_ptr, so the console lives at
// least as long as the table of handlers. CONSOLE must not be null: the handlers dereference it
// without a test.
Object_Ref Make_Terminal(std::shared_ptr<Console> console) {
  namespace Ops = Terminal::Remote;
  // The slot starts empty and lives on the heap, so Set_Interrupt's handler can replace its
  // content through a captured pointer without being mutable, and copies of that handler would
  // share one slot.
  auto interrupt = std::make_shared<Object_Ref>();
  // Turns a Console method without arguments into a handler: simple(&Console::Clear) gives a
  // closure that calls Clear on the console and returns its Fault. The closure copies both
  // captures, since simple itself ends with this function.
  auto simple = [console](Fault (Console::*operation)()) {
    return [console, operation] { return ((*console).*operation)(); };
  };
  return Make_Interface(
      Terminal::Description,
      {
          Serve<Streams::Reader::Remote::Read>([console](std::size_t offered, std::vector<std::byte>& bytes) {
            // The size the caller offered and the result vector go to Read_Into, which reaches the
            // console through the callback.
            return File_Services::Read_Into(offered, bytes, [&](std::byte* data, std::size_t length, std::size_t& count) {
              return console->Read(data, length, count);
            });
          }),
          Serve<Streams::Writer::Remote::Write>(
              [console](std::span<const std::byte> bytes) { return console->Write(bytes.data(), bytes.size()); }),
          Serve<Ops::Get_Size>([console](Terminal::Size& size) { return console->Get_Size(size.Width, size.Height); }),
          Serve<Ops::Move_Cursor>([console](Word a, Word b) { return console->Move_Cursor(a, b); }),
          Serve<Ops::Clear>(simple(&Console::Clear)),
          Serve<Ops::Clear_To_End_Of_Line>(simple(&Console::Clear_To_End_Of_Line)),
          Serve<Ops::Scroll>([console](std::int32_t count) { return console->Scroll(count); }),
          Serve<Ops::Set_Attributes>(
              [console](bool first, bool second) { return console->Set_Attributes(first, second); }),
          Serve<Ops::Read_Key>([console](Terminal::Key& key) {
            Linux_Terminal::Key read;
            const Fault fault = console->Read_Key(read);
            // The host's key and the interface's key are separate types, so code and flags are
            // carried over one by one.
            key = Terminal::Key{read.code, read.flags};
            return fault;
          }),
          Serve<Ops::Disable_Line_Editing>(simple(&Console::Disable_Line_Editing)),
          Serve<Ops::Enable_Line_Editing>(simple(&Console::Enable_Line_Editing)),
          Serve<Ops::Enable_Echo>(simple(&Console::Enable_Echo)),
          Serve<Ops::Disable_Echo>(simple(&Console::Disable_Echo)),
          Serve<Ops::Set_Interrupt>([interrupt](const Object_Ref& cap) { *interrupt = cap; }),
      });
}

Object_Ref Make_Console() {
  // The console goes into a shared_ptr because the handlers own it jointly. Open_Console is asked
  // again at each call.
  return Make_Terminal(std::shared_ptr<Console>(Linux_Terminal::Open_Console()));
}

}  // namespace Kelm::Host::Stream_Services

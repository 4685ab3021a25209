// The standard streams, the clock and the console: tables of handlers over the
// Linux descriptors, clock_gettime and the console of the process.
#include "kelm/host/stream_services.hpp"

#include "kelm/host/file_services.hpp"
#include "kelm/host/linux_streams.hpp"
#include "kelm/host/service_interfaces.hpp"

namespace Kelm::Host::Stream_Services {

namespace {

using File_Services::Failed;
using File_Services::Has_Words;
using File_Services::Read_Reply;
using Linux_Terminal::Console;

Object_Ref Make_Output(int fd) {
  return Make_Operation([fd](const Request& request, Reply& reply) {
    // The console's held echo was written first, so it goes out first.
    Linux_Terminal::Flush_Held_Output();
    Failed(Linux_Streams::Write_All(fd, request.Bytes.data(), request.Bytes.size()), reply);
  });
}

}  // namespace

Object_Ref Make_Standard_Input() {
  return Make_Operation([](const Request& request, Reply& reply) {
    Read_Reply(request, reply, [](std::byte* data, std::size_t length, std::size_t& count) {
      return Linux_Streams::Standard_Input().Read(data, length, count);
    });
  });
}

Object_Ref Make_Standard_Output() { return Make_Output(1); }
Object_Ref Make_Standard_Error() { return Make_Output(2); }

Object_Ref Make_Clock() {
  return Make_Interface(
      Kelm::Interfaces::Time::Clock::Description,
      {
          {"Monotonic",
           [](const Request&, Reply& reply) {
             reply.Send_Word_64(static_cast<std::uint64_t>(Linux_Streams::Monotonic()));
           }},
          {"Realtime",
           [](const Request&, Reply& reply) {
             reply.Send_Word_64(static_cast<std::uint64_t>(Linux_Streams::Realtime()));
           }},
          {"Realtime_Is_Trusted",
           [](const Request&, Reply& reply) { reply.Send_Word(Linux_Streams::REALTIME_IS_TRUSTED ? 1 : 0); }},
      });
}

Object_Ref Make_Terminal(std::shared_ptr<Console> console) {
  auto interrupt = std::make_shared<Object_Ref>();
  auto simple = [console](Fault (Console::*operation)()) {
    return [console, operation](const Request&, Reply& reply) { Failed(((*console).*operation)(), reply); };
  };
  return Make_Interface(
      Kelm::Interfaces::Screens::Terminal::Description,
      {
          {"Read",
           [console](const Request& request, Reply& reply) {
             Read_Reply(request, reply, [&](std::byte* data, std::size_t length, std::size_t& count) {
               return console->Read(data, length, count);
             });
           }},
          {"Write",
           [console](const Request& request, Reply& reply) {
             Failed(console->Write(request.Bytes.data(), request.Bytes.size()), reply);
           }},
          {"Get_Size",
           [console](const Request&, Reply& reply) {
             std::uint32_t width = 0, height = 0;
             if (Failed(console->Get_Size(width, height), reply)) return;
             reply.Send_Word(width);
             reply.Send_Word(height);
           }},
          {"Move_Cursor",
           [console](const Request& request, Reply& reply) {
             if (Has_Words(request, 2, reply)) Failed(console->Move_Cursor(request.Word_At(0), request.Word_At(1)), reply);
           }},
          {"Clear", simple(&Console::Clear)},
          {"Clear_To_End_Of_Line", simple(&Console::Clear_To_End_Of_Line)},
          {"Scroll",
           [console](const Request& request, Reply& reply) {
             if (Has_Words(request, 1, reply)) Failed(console->Scroll(static_cast<std::int32_t>(request.Word_At(0))), reply);
           }},
          {"Set_Attributes",
           [console](const Request& request, Reply& reply) {
             if (Has_Words(request, 2, reply))
               Failed(console->Set_Attributes(request.Word_At(0) != 0, request.Word_At(1) != 0), reply);
           }},
          {"Read_Key",
           [console](const Request&, Reply& reply) {
             Linux_Terminal::Key key;
             if (Failed(console->Read_Key(key), reply)) return;
             reply.Send_Word(key.code);
             reply.Send_Word(key.flags);
           }},
          {"Disable_Line_Editing", simple(&Console::Disable_Line_Editing)},
          {"Enable_Line_Editing", simple(&Console::Enable_Line_Editing)},
          {"Enable_Echo", simple(&Console::Enable_Echo)},
          {"Disable_Echo", simple(&Console::Disable_Echo)},
          {"Set_Interrupt", [interrupt](const Request& request, Reply&) { *interrupt = request.Cap_At(0); }},
      });
}

Object_Ref Make_Console() {
  return Make_Terminal(std::shared_ptr<Console>(Linux_Terminal::Open_Console()));
}

}  // namespace Kelm::Host::Stream_Services

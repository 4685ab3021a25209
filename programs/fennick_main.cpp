// fennick: writes one line of text to its standard output as a stream of code
// points, packed as UTF-8 by a code point writer.
#include "programs/fennick_main.hpp"

#include <cstdint>

#include "kelm/invocation/objects.hpp"
#include "kelm/runtime/code_point_lists.hpp"
#include "kelm/runtime/command_line_launch.hpp"
#include "kelm/runtime/streams_writer_client.hpp"

namespace Kelm::Core {

void Fennick_Main() {
  namespace Launch = Kelm::Command_Line::Launch;
  static Launch::Launch_Record record;
  try {
    // The role is not the process's standard output: the standard streams stay unset.
    Launch::Declare_Cap("Streams.Standard_Output", 0, false);
    Launch::Receive_Launch(record);
    Kelm::Interfaces::Streams::Writer::Client::Writer_Client output;
    output.Init_With_Write_Cap(Launch::Cap(record, 0));
    Kelm::Lists::Code_Points::Writer writer(output, 4096);
    Launch::Set_Arguments("Kelm.Core.Fennick", Kelm::Command_Line::No_Items);
    const std::uint32_t head[] = {'u', 't', 'f', '8', ':', ' '};
    writer.Put(head);
    for (std::uint32_t c : {0xE9u, 32u, 0x20ACu, 32u}) writer.Put(c);
    const std::uint32_t tail[] = {0x142, 32, 0x3A9, 10};
    writer.Put(tail);
    writer.Flush();
    Launch::Reply_Exit_Status(record);
  } catch (const Kelm::Interfaces::Objects::Interrupted&) {
    Launch::Reply_Failure("interrupted");
  }
}

}  // namespace Kelm::Core

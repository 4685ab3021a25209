// The Files.File interface: a readable, timestamped file with a size.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/files_timestamped.hpp"
#include "kelm/invocation/interfaces/streams_readable.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::File {

// Describes a file by joining two parents with two operations of its own. Open_Reader comes from
// Streams.Readable, and Created and Modified come from Files.Timestamped, so the table names only
// Size and Open_Seekable_Reader, neither of which takes an argument.
inline constexpr const Objects::Interface_Description* Parents[] = {&Streams::Readable::Description,
                                                                    &Timestamped::Description};
inline constexpr std::string_view Operations[] = {"Size", "Open_Seekable_Reader"};
inline constexpr Objects::Interface_Description Description{"Files.File", Parents, Operations};

namespace Remote {
using Size = Objects::Operation<Description, "Size", Messages::Natural()>;
using Open_Seekable_Reader = Objects::Operation<Description, "Open_Seekable_Reader", Messages::Cap()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::File

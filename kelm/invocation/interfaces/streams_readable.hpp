// The Streams.Readable interface: something that opens readers from its start.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Streams::Readable {

inline constexpr std::string_view Operations[] = {"Open_Reader"};
inline constexpr Objects::Interface_Description Description{"Streams.Readable", {}, Operations};

namespace Remote {
using Open_Reader = Objects::Operation<Description, "Open_Reader", Messages::Cap()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Streams::Readable

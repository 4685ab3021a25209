// The Streams.Seekable interface: the position of the next read.
#pragma once

#include <cstdint>

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Streams::Seekable {

inline constexpr std::string_view Operations[] = {"Seek"};
inline constexpr Objects::Interface_Description Description{"Streams.Seekable", {}, Operations};

namespace Remote {
using Seek = Objects::Operation<Description, "Seek", void(std::uint64_t)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Streams::Seekable

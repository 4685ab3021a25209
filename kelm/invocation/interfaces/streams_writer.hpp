// The Streams.Writer interface: bytes written as the message's buffer.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Streams::Writer {

inline constexpr std::string_view Operations[] = {"Write"};
inline constexpr Objects::Interface_Description Description{"Streams.Writer", {}, Operations};

namespace Remote {
using Write = Objects::Operation<Description, "Write", void(Messages::Bytes)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Streams::Writer

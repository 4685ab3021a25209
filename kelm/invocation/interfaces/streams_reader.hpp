// The Streams.Reader interface: bytes read into a buffer the caller offers.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Streams::Reader {

inline constexpr std::string_view Operations[] = {"Read"};
inline constexpr Objects::Interface_Description Description{"Streams.Reader", {}, Operations};

namespace Remote {
using Read = Objects::Operation<Description, "Read", Messages::Received(Messages::Offer)>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Streams::Reader

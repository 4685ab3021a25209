// The Streams.Stream interface: a reader and a writer in one.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/streams_reader.hpp"
#include "kelm/invocation/interfaces/streams_writer.hpp"

namespace Kelm::Interfaces::Streams::Stream {

inline constexpr const Objects::Interface_Description* Parents[] = {&Reader::Description, &Writer::Description};
inline constexpr Objects::Interface_Description Description{"Streams.Stream", Parents, {}};

}  // namespace Kelm::Interfaces::Streams::Stream

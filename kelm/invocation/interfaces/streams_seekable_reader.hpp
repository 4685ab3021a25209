// The Streams.Seekable_Reader interface: a releasable reader with a position.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/streams_releasable_reader.hpp"
#include "kelm/invocation/interfaces/streams_seekable.hpp"

namespace Kelm::Interfaces::Streams::Seekable_Reader {

// Combines Seek from Streams.Seekable with the releasable reader. Read and Release lie one level
// further up, behind Releasable_Reader, so their interfaces are not listed as direct parents.
inline constexpr const Objects::Interface_Description* Parents[] = {&Releasable_Reader::Description,
                                                                    &Seekable::Description};
inline constexpr Objects::Interface_Description Description{"Streams.Seekable_Reader", Parents, {}};

}  // namespace Kelm::Interfaces::Streams::Seekable_Reader

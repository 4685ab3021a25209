// The Streams.Releasable_Reader interface: a reader that is released.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/interfaces/streams_reader.hpp"

namespace Kelm::Interfaces::Streams::Releasable_Reader {

// Joins two interfaces without adding an operation: Read comes from Streams.Reader and Release
// from Common.Resource. That is why the operation list is empty and there is no Remote namespace.
inline constexpr const Objects::Interface_Description* Parents[] = {&Reader::Description,
                                                                    &Common::Resource::Description};
inline constexpr Objects::Interface_Description Description{"Streams.Releasable_Reader", Parents, {}};

}  // namespace Kelm::Interfaces::Streams::Releasable_Reader

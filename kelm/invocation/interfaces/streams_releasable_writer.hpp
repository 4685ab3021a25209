// The Streams.Releasable_Writer interface: a writer that is released.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/interfaces/streams_writer.hpp"

namespace Kelm::Interfaces::Streams::Releasable_Writer {

// Pairs Write from Streams.Writer with Release from Common.Resource. It adds no operation, so
// callers use the Remote aliases of the two parents and the operation list stays empty.
inline constexpr const Objects::Interface_Description* Parents[] = {&Writer::Description,
                                                                    &Common::Resource::Description};
inline constexpr Objects::Interface_Description Description{"Streams.Releasable_Writer", Parents, {}};

}  // namespace Kelm::Interfaces::Streams::Releasable_Writer

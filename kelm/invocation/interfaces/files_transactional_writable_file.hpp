// The Files.Transactional_Writable_File interface: a version of a file, committed or rolled back.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/interfaces/common_transactional.hpp"
#include "kelm/invocation/interfaces/files_writable_file.hpp"

namespace Kelm::Interfaces::Files::Transactional_Writable_File {

inline constexpr const Objects::Interface_Description* Parents[] = {
    &Writable_File::Description, &Common::Transactional::Description, &Common::Resource::Description};
inline constexpr Objects::Interface_Description Description{"Files.Transactional_Writable_File", Parents, {}};

}  // namespace Kelm::Interfaces::Files::Transactional_Writable_File

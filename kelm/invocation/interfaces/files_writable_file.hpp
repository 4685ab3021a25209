// The Files.Writable_File interface: a file with writers and new versions.
#pragma once

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/interfaces/files_file.hpp"
#include "kelm/invocation/messages.hpp"

namespace Kelm::Interfaces::Files::Writable_File {

// Extends the file description with three operations that take no argument and return a
// capability, so no file content travels in these calls. Size, times and readers come through the
// File parent, and Transactional_Writable_File lists this description among its own parents.
inline constexpr const Objects::Interface_Description* Parents[] = {&File::Description};
inline constexpr std::string_view Operations[] = {"Append", "Rewrite", "New_Version"};
inline constexpr Objects::Interface_Description Description{"Files.Writable_File", Parents, Operations};

namespace Remote {
using Append = Objects::Operation<Description, "Append", Messages::Cap()>;
using Rewrite = Objects::Operation<Description, "Rewrite", Messages::Cap()>;
using New_Version = Objects::Operation<Description, "New_Version", Messages::Cap()>;
}  // namespace Remote

}  // namespace Kelm::Interfaces::Files::Writable_File

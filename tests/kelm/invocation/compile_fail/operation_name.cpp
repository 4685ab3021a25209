// Built twice: with the operation's own name this compiles; with the misspelt
// name the build gives as OPERATION_NAME, the declaration alone must not.
#include "kelm/invocation/interfaces/common_tree.hpp"
#include "kelm/invocation/interfaces/files_directory.hpp"

#ifndef OPERATION_NAME
#define OPERATION_NAME "Entry_Name"
#endif

namespace Objects = Kelm::Interfaces::Objects;
namespace Messages = Kelm::Interfaces::Messages;
namespace Tree = Kelm::Interfaces::Common::Tree;

using Probe = Objects::Operation<Tree::Description, OPERATION_NAME, Messages::Text(Messages::Index)>;

// The real name resolves, in the tree and in an interface that inherits it.
static_assert(Probe::Own_Index == 1);
static_assert(Objects::Method_Index_In<Kelm::Interfaces::Files::Directory::Description, Probe> == 1);

// The allocator instances of the Core node units, one each in every compilation state.
#include "brontel/core/node_allocators.hpp"

#include "brontel/foundations/compilation_state.hpp"

// Each use opens its own namespace, so it must stand outside any other. The Nodes struct is
// thereby a different type for each unit, and Current_Part, asked by type, finds a separate
// allocator for each. Prune and Report go through Allocator() and so touch only the current
// compilation state.
#define BRONTEL_NODE_ALLOCATOR(UNIT, TITLE)                                                     \
  namespace Brontel::Core::UNIT {                                                               \
  namespace {                                                                                   \
  struct Nodes {                                                                                \
    Brontel::Allocator<Instance> Allocator{TITLE};                                              \
  };                                                                                            \
  }                                                                                             \
  Brontel::Allocator<Instance>& Allocator() { return Compilation::Current_Part<Nodes>().Allocator; } \
  void Prune_Allocator() { Allocator().Prune(); }                    \
  void Report_Allocator(const Kelm::Line_Sink& put_line) { Allocator().Report(put_line); } \
  }

// Each unit named here needs matching declarations in the header; the title is handed to the
// allocator's constructor.
BRONTEL_NODE_ALLOCATOR(Expressions, "expressions allocator:")
BRONTEL_NODE_ALLOCATOR(Patterns, "patterns allocator:")
BRONTEL_NODE_ALLOCATOR(Alts, "alts allocator:")
BRONTEL_NODE_ALLOCATOR(Bindings, "bindings allocator:")
BRONTEL_NODE_ALLOCATOR(Binding_Groups, "binding_groups allocator:")
BRONTEL_NODE_ALLOCATOR(Type_Env, "type_environments allocator:")

// The core allocator and the fixed orders in which every Core allocator is pruned and reported.
#include "brontel/core/core.hpp"

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/node_allocators.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"

namespace Brontel::Core {

namespace {

struct Core_Nodes {
  Brontel::Allocator<Abstraction> Allocator{"core allocator:"};
};

}  // namespace

Brontel::Allocator<Abstraction>& Allocator() { return Compilation::Current_Part<Core_Nodes>().Allocator; }

void Prune_Allocators() {
  Allocator().Prune();
  Schemes::Prune_Allocator();
  Type_Env::Prune_Allocator();
  // The types' prune step does nothing: type nodes go only with scratch levels.
  Expressions::Prune_Allocator();
}

void Report_Allocators(const Kelm::Line_Sink& put_line) {
  Allocator().Report(put_line);
  Expressions::Report_Allocator(put_line);
  Patterns::Report_Allocator(put_line);
  Alts::Report_Allocator(put_line);
  Bindings::Report_Allocator(put_line);
  Binding_Groups::Report_Allocator(put_line);
  Schemes::Report_Allocator(put_line);
  Type_Env::Report_Allocator(put_line);
  Types::Report_Type_Pool(put_line);
}

}  // namespace Brontel::Core

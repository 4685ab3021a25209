// Core alternatives.
#include "brontel/core/core_alts.hpp"

#include "brontel/core/core_node_walks.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Alts {

// The id is drawn once, here; the heap copy the allocator makes of this temporary carries the same
// id. A null pattern is allowed and marks an alternative that has only a body.
Instance::Instance(const Patterns::Instance* pat, Expressions::Instance* expr)
    : Alt_Id(Core::Typeable::New_Id()), Pat_Value(pat), Expr_Value(expr) {}

// The fallback needs no null test, since both ways of making an alternative refuse a null body.
Source::Source_Location Instance::Location() const { return Pat_Location ? *Pat_Location : Expr_Value->Location(); }

std::string Instance::Show() const { return Node_Walks::Show(Node_Walks::Of(*this)); }

const Patterns::Instance* Instance::Pat() const {
  // Callers test Has_Pat first; an alternative from New_Body_Alt fails here rather than handing
  // out null.
  Kelm::Require(Pat_Value != nullptr, "Brontel.Core.Alts.Pat: alternative without a pattern");
  return Pat_Value;
}

bool Instance::Refers_To(Names::Name name) const { return Node_Walks::Refers_To(Node_Walks::Of(*this), name); }

void Instance::Visit(const std::function<void(const Traverseable::Abstraction&)>& procedure) const {
  Node_Walks::Visit(Node_Walks::Of(*this), procedure);
}

void Instance::Visit_Typed(const std::function<void(Core::Typeable::Abstraction&)>& procedure) {
  Node_Walks::Visit_Typed(Node_Walks::Of(*this), procedure);
}

Instance* New_Alt(const Patterns::Instance* pattern, Expressions::Instance* body) {
  // Both checks come before the construction, so a refused call uses up no id and allocates
  // nothing.
  Kelm::Require(pattern != nullptr, "Brontel.Core.Alts.New_Alt: null pattern");
  Kelm::Require(body != nullptr, "Brontel.Core.Alts.New_Alt: null body");
  return Alts::Allocator().Allocate(Instance(pattern, body));
}

Instance* New_Alt(const Patterns::Instance* pattern, Expressions::Instance* body,
                  const Source::Source_Location& pattern_location) {
  Instance* alt = New_Alt(pattern, body);
  // Set on the allocated node, because the constructor takes no place; from then on Location
  // answers with it instead of the body's.
  alt->Pat_Location = pattern_location;
  return alt;
}

Instance* New_Body_Alt(Expressions::Instance* body) {
  Kelm::Require(body != nullptr, "Brontel.Core.Alts.New_Body_Alt: null body");
  return Alts::Allocator().Allocate(Instance(nullptr, body));
}

}  // namespace Brontel::Core::Alts

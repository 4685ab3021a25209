// The entry through which syntax nodes make binding groups.
#include "brontel/syntax/syntax_bindings.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Bindings {

namespace {
Maker& Installed_Maker() {
  static Maker maker = nullptr;
  return maker;
}
}  // namespace

void Set_Maker(Maker maker) { Installed_Maker() = maker; }

Instance* New_Bindings(Context context, const Core::Predicates::Predicate_Array& predicates, bool monomorphic) {
  if (Installed_Maker() == nullptr) throw Kelm::Program_Error("syntax binding groups: no lowering of equations is installed");
  Instance* group = Installed_Maker()(context, predicates, monomorphic);
  Kelm::Require(group != nullptr, "syntax binding groups: the maker gave no group");
  return group;
}

Instance* New_Local_Bindings() { return New_Bindings(Context::Binding_Context, Core::Predicates::Predicate_Array(), false); }

}  // namespace Brontel::Syntax::Bindings

// The small operations of syntax binding groups that need no lowering: heads, local groups and declared schemes.
#include "brontel/syntax/syntax_bindings.hpp"

namespace Brontel::Syntax::Bindings {

std::string Head_Name(const Function_Head& head) { return head.Name; }
Pattern_Array Head_Patterns(const Function_Head& head) { return Pattern_Array(head.Patterns.Elements()); }

Instance* New_Local_Bindings() { return New_Bindings(Context::Binding_Context, Core::Predicates::Predicate_Array(), false); }

const Core::Schemes::Instance* Type_Binding_Scheme(const Core::Qualified_Types::Instance* t) {
  Kelm::Require(t != nullptr, "Brontel.Syntax.Bindings.Type_Binding_Scheme: no type");
  return Core::Schemes::Quantify(t->Tyvars(), t);
}

}  // namespace Brontel::Syntax::Bindings

// Pattern binds of do blocks: whether a pattern can fail, and the lowering with its fail branch.
#include "brontel/syntax/syntax_pattern_binds.hpp"

#include <vector>

#include "brontel/core/data_types.hpp"
#include "brontel/syntax/syntax_records.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Expressions {

namespace Pattern_Binds {

// The stack holds the patterns still to be examined. One that cannot fail by itself is dropped or
// replaced by its parts, so an emptied stack means that the whole pattern matches.
bool Can_Fail(Patterns::Reference pattern, const Environment::Abstraction* env) {
  // Depth first, in argument order, stopping at the first that can fail:
  // the order of the recursive definition, on an explicit stack.
  std::vector<Patterns::Reference> pending{pattern};
  while (!pending.empty()) {
    Patterns::Reference p = pending.back();
    pending.pop_back();
    Kelm::Require(p != nullptr, "Syntax.Expressions.Pattern_Binds.Can_Fail: a missing pattern");
    if (p->Is_Variable()) continue;
    if (p->Is_As_Pattern()) {
      pending.push_back(p->Inner());
      continue;
    }
    // Of the four kinds only a literal is left here.
    if (!p->Is_Constructor()) return true;
    // A constructor whose data type is not found counts as one that can fail, which keeps the fail
    // branch in To_Core.
    const Data_Types::Instance* data_type = Syntax::Records::Own_Data_Type(env, p->Constructor_Name());
    if (data_type == nullptr || Data_Types::Con_Count(*data_type) != 1) return true;
    // Pushed in reverse so that the first argument is popped first: for K a b, b goes on before a.
    // The order shows, since Arguments of a nested record pattern may report errors.
    const std::vector<Patterns::Reference> args = p->Arguments().Elements();
    for (auto a = args.rbegin(); a != args.rend(); ++a) pending.push_back(*a);
  }
  return false;
}

// The continuation becomes a local function under a newly made name, and the bind is applied to
// the value and that function.
Core::Expressions::Instance* Instance::To_Core() const {
  const std::string function = Names::To_String(Names::New_Name());
  Bindings::Reference group = Bindings::New_Local_Bindings();
  group->Add_Equation(Location, function, Bindings::Pattern_Array(std::vector<Patterns::Reference>{Pattern}), Rest, "");
  // The wildcard equation has to come second; placed first, it would match before the real pattern
  // was tried. Without it, Fail does not appear in the result at all.
  if (Can_Fail(Pattern, Env)) {
    const std::string message = Source::Show(Location) + ": Pattern match failure in do expression";
    group->Add_Equation(Location, function,
                        Bindings::Pattern_Array(std::vector<Patterns::Reference>{Patterns::Wildcard(Location)}),
                        Apply(Location, Fail, String_Literal(Location, message)), "");
  }
  Reference body = Apply(Location, Apply(Location, Bind, Value), Variable(Location, function));
  // Let builds a syntax node around the group, and the lowering of that node covers the value, the
  // rest and the bind together.
  return Let(Location, group, body)->To_Core();
}

// Reads as "p <- e; rest"; the bind, the fail and the environment are not shown.
void Instance::Parts(Show_Parts<Expressions::Instance>& parts) const {
  parts.push_back({Pattern->Show() + " <- "});
  parts.push_back({{}, Value, Show_Position::Top});
  parts.push_back({"; "});
  parts.push_back({{}, Rest, Show_Position::Top});
}

}  // namespace Pattern_Binds

// The environment is left out of the check because it may be null.
Reference Pattern_Bind(const Source::Source_Location& location, Patterns::Reference pattern, Reference value,
                       Reference rest, Reference bind, Reference fail, Environment::Reference env) {
  Kelm::Require(pattern != nullptr && value != nullptr && rest != nullptr && bind != nullptr && fail != nullptr,
                "Syntax.Expressions.Pattern_Bind: a missing part");
  return Allocate(Pattern_Binds::Instance(location, pattern, value, rest, bind, fail, env));
}

}  // namespace Brontel::Syntax::Expressions

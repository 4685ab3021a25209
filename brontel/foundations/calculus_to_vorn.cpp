// Calculus to machine terms: the one bridge from the compiler's terms to the machine.
#include <cmath>

#include "brontel/foundations/calculus.hpp"
#include "kelm/base/exceptions.hpp"
#include "vorn/terms.hpp"

namespace Brontel::Calculus {

// One machine node per calculus node reached; names travel as texts, so a
// shared calculus node becomes one copy per place it is used.
const Vorn::Terms::Node* To_Vorn(Term t) {
  switch (Kind_Of(t)) {
    case Term_Kind::Term_Integer:
      return Vorn::Terms::New_Integer(Integer_Value(t));
    case Term_Kind::Term_Float: {
      double value = Float_Value(t);
      Kelm::Require(std::isfinite(value), "To_Vorn of a float that is not finite");
      return Vorn::Terms::New_Float(value);
    }
    case Term_Kind::Term_Reference:
      return Vorn::Terms::New_Symbol(Names::To_String(Name_Of(t)));
    case Term_Kind::Term_Application: {
      const Vorn::Terms::Node* left = To_Vorn(Left(t));
      return Vorn::Terms::New_Apply(left, To_Vorn(Right(t)));
    }
    case Term_Kind::Term_Lambda: {
      Names::Name variable = Variable(t);
      Kelm::Require(variable > 0, "calculus name that is not positive");
      return Vorn::Terms::New_Lambda(Names::To_String(variable), To_Vorn(Body(t)));
    }
  }
  throw Kelm::Constraint_Error("calculus term of an unknown kind");
}

}  // namespace Brontel::Calculus

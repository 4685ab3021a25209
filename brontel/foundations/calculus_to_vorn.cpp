// Calculus to machine terms: the one bridge from the compiler's terms to the machine.
#include <cmath>
#include <vector>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "kelm/base/exceptions.hpp"
#include "vorn/compiler.hpp"
#include "vorn/terms.hpp"

namespace Brontel::Calculus {

// One machine node per calculus node reached; names travel as texts, so a
// shared calculus node becomes one copy per place it is used. The walk keeps
// its own stacks: the nodes still to visit, and the machine terms made.
const Vorn::Terms::Node* To_Vorn(Term t) {
  struct Frame {
    Term t;
    bool visited;  // its sub-terms are made
  };
  std::vector<Frame> work{{t, false}};
  std::vector<const Vorn::Terms::Node*> done;
  while (!work.empty()) {
    const Frame f = work.back();
    work.pop_back();
    switch (Kind_Of(f.t)) {
      case Term_Kind::Term_Integer:
        done.push_back(Vorn::Terms::New_Integer(Integer_Value(f.t)));
        break;
      case Term_Kind::Term_Float: {
        double value = Float_Value(f.t);
        Kelm::Require(std::isfinite(value), "To_Vorn of a float that is not finite");
        done.push_back(Vorn::Terms::New_Float(value));
        break;
      }
      case Term_Kind::Term_Text:
        done.push_back(Vorn::Terms::New_Text(Text_Value(f.t)));
        break;
      case Term_Kind::Term_Reference:
        done.push_back(Vorn::Terms::New_Symbol(Names::To_String(Name_Of(f.t))));
        break;
      case Term_Kind::Term_Application:
        if (!f.visited) {
          // The function is made before the argument, as a recursive walk would.
          work.push_back({f.t, true});
          work.push_back({Right(f.t), false});
          work.push_back({Left(f.t), false});
        } else {
          const Vorn::Terms::Node* right = done.back();
          done.pop_back();
          done.back() = Vorn::Terms::New_Apply(done.back(), right);
        }
        break;
      case Term_Kind::Term_Lambda:
        if (!f.visited) {
          Kelm::Require(Variable(f.t) > 0, "calculus name that is not positive");
          work.push_back({f.t, true});
          work.push_back({Body(f.t), false});
        } else {
          done.back() = Vorn::Terms::New_Lambda(Names::To_String(Variable(f.t)), done.back());
        }
        break;
      default:
        throw Kelm::Constraint_Error("calculus term of an unknown kind");
    }
  }
  return done.back();
}

Vorn::Object Install(const Vorn::Handles::Handle& h, Term t, const Vorn::Handles::Resolver& resolve) {
  const Vorn::Terms::Pool_Scope pool;
  return Vorn::Handles::Install(h, Vorn::Compiler::Compile(To_Vorn(t)), resolve);
}

void Push(const Vorn::Handles::Handle& h, Term t, const Vorn::Handles::Resolver& resolve) {
  const Vorn::Terms::Pool_Scope pool;
  Vorn::Handles::Push_Term(h, Vorn::Compiler::Compile(To_Vorn(t)), resolve);
}

}  // namespace Brontel::Calculus

// Inference of Core patterns.
#include "brontel/core/core_patterns_inference.hpp"

#include <string>
#include <vector>

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Patterns::Inference {

namespace Inf = Core::Inference;

namespace {

// The extended environment takes effect only once it is set back in the context. Since the scheme
// is monomorphic, all uses of the name in the alternative's body share the one type t, and what
// unification learns at one use holds for the others.
void Bind_Monomorphic(Inf::Inference_Context& context, Names::Name name, Types::Reference t) {
  context.Set_Type_Env(Type_Env::Insert(context.Type_Env(), name, Schemes::To_Scheme(t)));
}

// Checked only on the paths that touch the environment, so a literal pattern can be inferred
// without one.
void Require_Environment(const Inf::Inference_Context& context) {
  Kelm::Require(context.Type_Env() != nullptr, "Brontel.Core.Patterns.Inference.Infer: no type environment");
}

// The number of arguments of a constructor's type: its fields are on the
// left of its arrows, its data type at the end is never a function.
std::size_t Arity(Types::Reference t) {
  const Names::Name arrow = Types::Arrow_Type()->Constructor().Id();
  std::size_t n = 0;
  // A function type a -> b is stored as the arrow constructor applied to a and then to b, hence
  // the two nested applications. For a -> List a -> List a the loop counts 2 and stops at List a,
  // whose left side is no application. A data type with two parameters has the same shape as a
  // function, and only the comparison with the arrow's name tells them apart.
  while (t->Is_Application() && t->Left()->Is_Application() && t->Left()->Left()->Tag() == Types::Type_Tag::TCON &&
         t->Left()->Left()->Constructor().Id() == arrow) {
    ++n;
    t = t->Right();
  }
  return n;
}

std::string Count_Text(std::size_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

}  // namespace

void Infer(Inf::Inference_Context& context, const Instance& pattern, const Source::Has_Source_Location* at) {
  auto fail = [&context, at](const std::string& message) {
    if (at != nullptr)
      Inf::Error_At(context, *at, message);
    else
      Inf::Error(context, message);
  };
  switch (pattern.Tag) {
    case Pattern_Tag::PLIT: {
      // Such a literal brings its own qualified type, so its predicates and type are taken over as
      // they are and no fresh variable is needed.
      if (!pattern.Literal_Value.Is_Integer()) {
        const Qualified_Types::Instance* qt = pattern.Literal_Value.Qualified_Type();
        context.Add_Predicates(Qualified_Types::Predicates(*qt));
        Inf::Set_Type(context, pattern, qt->QT);
        return;
      }
      const Types::Reference a = Types::Fresh_Variable();
      Inf::Set_Type(context, pattern, a);
      // An integer pattern is compared with (==) on a number.
      context.Add_Predicates(Predicates::Predicate_Array({Predicates::Predicate("Num", a), Predicates::Predicate("Eq", a)}));
      return;
    }
    case Pattern_Tag::PVAR: {
      const Types::Reference a = Types::Fresh_Variable();
      Inf::Set_Type(context, pattern, a);
      // A variable without a name gets a type but no binding, and returns before an environment is
      // required. The name "_" is not empty, so a wildcard is bound like other variables.
      if (Names::To_String(pattern.Var_Id).empty()) return;
      Require_Environment(context);
      Bind_Monomorphic(context, pattern.Var_Id, a);
      return;
    }
    case Pattern_Tag::PCON: {
      std::vector<Types::Reference> args;
      args.reserve(pattern.Con_Args.size());
      for (std::size_t i = 0; i < pattern.Con_Args.size(); ++i) args.push_back(Types::Fresh_Variable());
      Require_Environment(context);
      const Schemes::Instance* scheme = Type_Env::Find(context.Type_Env(), pattern.Con_Id);
      // This exit leaves the pattern without a type and its arguments unbound, unlike the wrong
      // count below.
      if (scheme == nullptr) {
        fail(Inf::Unbound_Message(context, pattern.Con_Id, "unbound constructor: "));
        return;
      }
      const Types::Reference b = Types::Fresh_Variable();
      // Instantiating gives this use its own type variables, so two patterns over one constructor
      // can have different element types.
      const Qualified_Types::Instance* instance = scheme->Instantiate();
      // A pattern with fewer arguments would unify with the constructor's
      // partial application, a function, and one with more would fail to
      // unify without a word of why: both are the program's error.
      const std::size_t arity = Arity(instance->QT);
      // Cons with the single argument x has 1 against an arity of 2, and fails here before
      // anything is unified.
      if (args.size() != arity) {
        fail("constructor " + Names::To_String(pattern.Con_Id) + " takes " + Count_Text(arity) +
             ", but the pattern gives it " + std::to_string(args.size()));
        for (std::size_t i = 0; i < args.size(); ++i) Bind_Monomorphic(context, pattern.Con_Args[i], args[i]);
        // b is tied to nothing on this path, so the pattern's type puts no constraint on the value
        // matched.
        Inf::Set_Type(context, pattern, b);
        return;
      }
      context.Add_Predicates(Qualified_Types::Predicates(*instance));
      Types::Reference built = b;
      // Function types nest to the right, so the build runs from the last argument to the first:
      // with t1 and t2 it makes t2 -> b, then t1 -> (t2 -> b). Without arguments it stays b, which
      // is then unified with the data type itself.
      for (std::size_t i = args.size(); i > 0; --i) built = Types::Function_Type(args[i - 1], built);
      // The variables in args and b are not rewritten; what they stand for is found through the
      // context's substitution.
      context.Extend_Substitution(Types::Unification::Unify(built, instance->QT));
      for (std::size_t i = 0; i < args.size(); ++i) Bind_Monomorphic(context, pattern.Con_Args[i], args[i]);
      Inf::Set_Type(context, pattern, b);
      return;
    }
  }
}

}  // namespace Brontel::Core::Patterns::Inference

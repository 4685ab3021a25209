// Inference of Core patterns.
#include "brontel/core/core_patterns_inference.hpp"

#include <vector>

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Patterns::Inference {

namespace Ctx = Core::Inference;

namespace {

void Bind_Monomorphic(Ctx::Inference_Context& context, Names::Name name, Types::Reference t) {
  context.Set_Type_Env(Type_Env::Insert(context.Type_Env(), name, Schemes::To_Scheme(t)));
}

void Require_Environment(const Ctx::Inference_Context& context) {
  Kelm::Require(context.Type_Env() != nullptr, "Brontel.Core.Patterns.Inference.Infer: no type environment");
}

}  // namespace

void Infer(Ctx::Inference_Context& context, const Instance& pattern) {
  switch (pattern.Tag) {
    case Pattern_Tag::PLIT: {
      if (!pattern.Literal_Value.Is_Integer()) {
        const Qualified_Types::Instance* qt = pattern.Literal_Value.Qualified_Type();
        context.Add_Predicates(Qualified_Types::Predicates(*qt));
        Ctx::Set_Type(context, pattern, qt->QT);
        return;
      }
      const Types::Reference a = Types::Fresh_Variable();
      Ctx::Set_Type(context, pattern, a);
      // An integer pattern is compared with (==) on a number.
      context.Add_Predicates(Predicates::Predicate_Array({Predicates::Predicate("Num", a), Predicates::Predicate("Eq", a)}));
      return;
    }
    case Pattern_Tag::PVAR: {
      const Types::Reference a = Types::Fresh_Variable();
      Ctx::Set_Type(context, pattern, a);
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
      if (scheme == nullptr) {
        Ctx::Error(context, "unbound constructor: " + Names::To_String(pattern.Con_Id));
        return;
      }
      const Types::Reference b = Types::Fresh_Variable();
      const Qualified_Types::Instance* instance = scheme->Instantiate();
      context.Add_Predicates(Qualified_Types::Predicates(*instance));
      Types::Reference built = b;
      for (std::size_t i = args.size(); i > 0; --i) built = Types::Function_Type(args[i - 1], built);
      context.Extend_Substitution(Types::Unification::Unify(built, instance->QT));
      for (std::size_t i = 0; i < args.size(); ++i) Bind_Monomorphic(context, pattern.Con_Args[i], args[i]);
      Ctx::Set_Type(context, pattern, b);
      return;
    }
  }
}

}  // namespace Brontel::Core::Patterns::Inference

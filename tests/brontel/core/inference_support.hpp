// What the inference tests stand on: a Prelude-like type environment, classes with the usual instances, and small builders.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_predicates.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "tests/brontel/core/class_environment_support.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

namespace Inference_Support {

using namespace Type_Test_Support;
using namespace Core_Node_Support;
namespace Inf = Brontel::Core::Inference;
namespace P = Brontel::Core::Predicates;
namespace QT = Brontel::Core::Qualified_Types;
namespace Sch = Brontel::Core::Schemes;
namespace Env = Brontel::Core::Type_Env;
namespace S = Brontel::Core::Substitutions;

inline T::Reference Bool() { return Con("Bool"); }
inline T::Reference Maybe(T::Reference a) { return App(Con("Maybe", K::KFun(K::Star, K::Star)), {a}); }
inline T::Reference Ratio_Int() { return App(Con("Ratio", K::KFun(K::Star, K::Star)), {T::Int_Type()}); }

// The scheme over every variable of the predicates and the type.
inline const Sch::Instance* Over(std::initializer_list<P::Instance> predicates, T::Reference t) {
  const QT::Instance* q = QT::Qualified_Type(P::Predicate_Array(std::vector<P::Instance>(predicates)), t);
  return Sch::Quantify(q->Tyvars(), q);
}
inline const Sch::Instance* Over(T::Reference t) { return Over({}, t); }
inline P::Instance Pred(const std::string& c, T::Reference t) { return P::Predicate(c, t); }

// The names the tests use, with their Prelude schemes.
inline const Env::Instance* Prelude() {
  const T::Reference a = Var("a");
  const T::Reference b = Var("b");
  const Env::Instance* e = Env::Empty();
  auto add = [&e](const std::string& name, const Sch::Instance* s) { e = Env::Insert_Named(e, name, s); };
  add("map", Over(Fn(Fn(a, b), Fn(T::List_Of(a), T::List_Of(b)))));
  add("foldr", Over(Fn(Fn(a, Fn(b, b)), Fn(b, Fn(T::List_Of(a), b)))));
  add("+", Over({Pred("Num", a)}, Fn(a, Fn(a, a))));
  add("-", Over({Pred("Num", a)}, Fn(a, Fn(a, a))));
  add("/", Over({Pred("Fractional", a)}, Fn(a, Fn(a, a))));
  add("==", Over({Pred("Eq", a)}, Fn(a, Fn(a, Bool()))));
  add("<", Over({Pred("Ord", a)}, Fn(a, Fn(a, Bool()))));
  add("fromInteger", Over({Pred("Num", a)}, Fn(T::Integer_Type(), a)));
  add("show", Over({Pred("Show", a)}, Fn(a, T::String_Type())));
  add("id", Over(Fn(a, a)));
  add("ord", Over(Fn(T::Char_Type(), T::Int_Type())));
  add(":", Over(Fn(a, Fn(T::List_Of(a), T::List_Of(a)))));
  add("[]", Over(T::List_Of(a)));
  add("True", Over(Bool()));
  add("False", Over(Bool()));
  add("Just", Over(Fn(a, Maybe(a))));
  add("Nothing", Over(Maybe(a)));
  return e;
}

// Eq, Ord (over Eq), Num, Show, Fractional (over Num) and a user's class
// Small; instances for Int, Char, lists, Ratio Int (Fractional too) and
// Show of Maybe.
inline Class_Environment_Support::Test_Classes Prelude_Classes() {
  Class_Environment_Support::Test_Classes e = Class_Environment_Support::Standard_Classes();
  e.Add("Fractional", {"Num"});
  e.Add("Small");
  const T::Reference a = Var("a");
  for (T::Reference t : {T::Int_Type(), Ratio_Int()}) {
    e.Add_Instance(Pred("Num", t));
    e.Add_Instance(Pred("Show", t));
    e.Add_Instance(Pred("Ord", t));
  }
  e.Add_Instance(Pred("Eq", Ratio_Int()));
  e.Add_Instance(Pred("Fractional", Ratio_Int()));
  e.Add_Instance(Pred("Show", T::Char_Type()));
  e.Add_Instance(Pred("Show", T::List_Of(a)), {Pred("Show", a)});
  e.Add_Instance(Pred("Show", Maybe(a)), {Pred("Show", a)});
  return e;
}

// Literals, patterns and alternatives.
inline E::Instance* Int(const std::string& image) { return E::Literal(Here, L::Integer_Literal(image)); }
inline E::Instance* Chr(char c) { return E::Literal(Here, L::Character_Literal(c)); }
inline E::Instance* Str(const std::string& s) { return E::Literal(Here, L::String_Literal(s)); }
inline E::Instance* Ap(E::Instance* f, std::initializer_list<E::Instance*> xs) {
  for (E::Instance* x : xs) f = Core_Node_Support::Ap(f, x);
  return f;
}
inline const Pat::Instance* PV(const std::string& v) { return Pat::Variable_Pattern(Nm(v)); }
inline const Pat::Instance* PC(const std::string& c, std::initializer_list<std::string> args = {}) {
  std::vector<Brontel::Names::Name> names;
  for (const std::string& a : args) names.push_back(Nm(a));
  return Pat::Constructor_Pattern(Nm(c), Brontel::Names::Name_Array(names));
}
inline const Pat::Instance* PI(const std::string& image) { return Pat::Literal_Pattern(L::Integer_Literal(image)); }
inline A::Instance* Alt(const Pat::Instance* p, E::Instance* body) { return A::New_Alt(p, body); }

// An implicit binding of the alternatives; an explicit one at the scheme.
inline const B::Instance* Implicit(const std::string& name, std::initializer_list<A::Instance*> alts,
                                   bool monomorphic = false) {
  return B::New_Implicit(Nm(name), Alts(alts), monomorphic);
}
inline const B::Instance* Explicit(const std::string& name, std::initializer_list<A::Instance*> alts,
                                   const Sch::Instance* scheme) {
  return B::New_Explicit(Nm(name), Alts(alts), scheme);
}

// A group of explicit bindings (may be none) and implicit components, in order.
inline const G::Instance* Group_Of(std::vector<const B::Instance*> explicit_bindings,
                                   std::vector<std::vector<const B::Instance*>> components) {
  G::Instance_Builder builder;
  if (!explicit_bindings.empty()) G::Add_Explicit(builder, B::Binding_Array(explicit_bindings));
  for (auto& c : components) G::Add_Implicit(builder, B::Binding_Array(c));
  return G::Build(builder);
}

// The text of the scheme the context's environment gives the name.
inline std::string Scheme_Of(const Inf::Inference_Context& ctx, const std::string& name) {
  const Sch::Instance* s = Env::Find(ctx.Type_Env(), Nm(name));
  return s == nullptr ? "<unbound>" : s->Show();
}

// The deferred predicates' texts, substitution applied, joined by ";".
inline std::string Predicates_Text(const Inf::Inference_Context& ctx) {
  std::string text;
  for (const P::Instance& p : ctx.Predicates().Elements()) text += (text.empty() ? "" : ";") + p.Show();
  return text;
}

}  // namespace Inference_Support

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
namespace Pr = Brontel::Core::Predicates;
namespace QT = Brontel::Core::Qualified_Types;
namespace Sch = Brontel::Core::Schemes;
namespace TE = Brontel::Core::Type_Env;
namespace S = Brontel::Core::Substitutions;

inline CT::Reference Bool() { return Con("Bool"); }
inline CT::Reference Maybe(CT::Reference a) { return App(Con("Maybe", Kn::KFun(Kn::Star, Kn::Star)), {a}); }
inline CT::Reference Ratio_Int() { return App(Con("Ratio", Kn::KFun(Kn::Star, Kn::Star)), {CT::Int_Type()}); }

// The scheme over every variable of the predicates and the type.
inline const Sch::Instance* Over(std::initializer_list<Pr::Instance> predicates, CT::Reference t) {
  const QT::Instance* q = QT::Qualified_Type(Pr::Predicate_Array(std::vector<Pr::Instance>(predicates)), t);
  return Sch::Quantify(q->Tyvars(), q);
}
inline const Sch::Instance* Over(CT::Reference t) { return Over({}, t); }
inline Pr::Instance Pred(const std::string& c, CT::Reference t) { return Pr::Predicate(c, t); }

// The names the tests use, with their Prelude schemes.
inline const TE::Instance* Prelude() {
  const CT::Reference a = Var("a");
  const CT::Reference b = Var("b");
  const TE::Instance* e = TE::Empty();
  auto add = [&e](const std::string& name, const Sch::Instance* s) { e = TE::Insert_Named(e, name, s); };
  add("map", Over(Fn(Fn(a, b), Fn(CT::List_Of(a), CT::List_Of(b)))));
  add("foldr", Over(Fn(Fn(a, Fn(b, b)), Fn(b, Fn(CT::List_Of(a), b)))));
  add("+", Over({Pred("Num", a)}, Fn(a, Fn(a, a))));
  add("-", Over({Pred("Num", a)}, Fn(a, Fn(a, a))));
  add("/", Over({Pred("Fractional", a)}, Fn(a, Fn(a, a))));
  add("==", Over({Pred("Eq", a)}, Fn(a, Fn(a, Bool()))));
  add("<", Over({Pred("Ord", a)}, Fn(a, Fn(a, Bool()))));
  add("fromInteger", Over({Pred("Num", a)}, Fn(CT::Integer_Type(), a)));
  add("show", Over({Pred("Show", a)}, Fn(a, CT::String_Type())));
  add("id", Over(Fn(a, a)));
  add("ord", Over(Fn(CT::Char_Type(), CT::Int_Type())));
  add(":", Over(Fn(a, Fn(CT::List_Of(a), CT::List_Of(a)))));
  add("[]", Over(CT::List_Of(a)));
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
  const CT::Reference a = Var("a");
  for (CT::Reference t : {CT::Int_Type(), Ratio_Int()}) {
    e.Add_Instance(Pred("Num", t));
    e.Add_Instance(Pred("Show", t));
    e.Add_Instance(Pred("Ord", t));
  }
  e.Add_Instance(Pred("Eq", Ratio_Int()));
  e.Add_Instance(Pred("Fractional", Ratio_Int()));
  e.Add_Instance(Pred("Show", CT::Char_Type()));
  e.Add_Instance(Pred("Show", CT::List_Of(a)), {Pred("Show", a)});
  e.Add_Instance(Pred("Show", Maybe(a)), {Pred("Show", a)});
  return e;
}

// Literals, patterns and alternatives.
inline CE::Instance* Int(const std::string& image) { return CE::Literal(Here, L::Integer_Literal(image)); }
inline CE::Instance* Chr(char c) { return CE::Literal(Here, L::Character_Literal(c)); }
inline CE::Instance* Str(const std::string& s) { return CE::Literal(Here, L::String_Literal(s)); }
inline CE::Instance* Ap(CE::Instance* f, std::initializer_list<CE::Instance*> xs) {
  for (CE::Instance* x : xs) f = Core_Node_Support::Ap(f, x);
  return f;
}
inline const CP::Instance* PV(const std::string& v) { return CP::Variable_Pattern(Nm(v)); }
inline const CP::Instance* PC(const std::string& c, std::initializer_list<std::string> args = {}) {
  std::vector<Brontel::Names::Name> names;
  for (const std::string& a : args) names.push_back(Nm(a));
  return CP::Constructor_Pattern(Nm(c), Brontel::Names::Name_Array(names));
}
inline const CP::Instance* PI(const std::string& image) { return CP::Literal_Pattern(L::Integer_Literal(image)); }
inline A::Instance* Alt(const CP::Instance* p, CE::Instance* body) { return A::New_Alt(p, body); }

// An implicit binding of the alternatives; an explicit one at the scheme.
inline const CB::Instance* Implicit(const std::string& name, std::initializer_list<A::Instance*> alts,
                                   bool monomorphic = false) {
  return CB::New_Implicit(Nm(name), Alts(alts), monomorphic);
}
inline const CB::Instance* Explicit(const std::string& name, std::initializer_list<A::Instance*> alts,
                                   const Sch::Instance* scheme) {
  return CB::New_Explicit(Nm(name), Alts(alts), scheme);
}

// A group of explicit bindings (may be none) and implicit components, in order.
inline const BG::Instance* Group_Of(std::vector<const CB::Instance*> explicit_bindings,
                                   std::vector<std::vector<const CB::Instance*>> components) {
  BG::Instance_Builder builder;
  if (!explicit_bindings.empty()) BG::Add_Explicit(builder, CB::Binding_Array(explicit_bindings));
  for (auto& c : components) BG::Add_Implicit(builder, CB::Binding_Array(c));
  return BG::Build(builder);
}

// The text of the scheme the context's environment gives the name.
inline std::string Scheme_Of(const Inf::Inference_Context& ctx, const std::string& name) {
  const Sch::Instance* s = TE::Find(ctx.Type_Env(), Nm(name));
  return s == nullptr ? "<unbound>" : s->Show();
}

// The deferred predicates' texts, substitution applied, joined by ";".
inline std::string Predicates_Text(const Inf::Inference_Context& ctx) {
  std::string text;
  for (const Pr::Instance& p : ctx.Predicates().Elements()) text += (text.empty() ? "" : ";") + p.Show();
  return text;
}

}  // namespace Inference_Support

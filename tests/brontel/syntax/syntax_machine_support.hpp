// Lowered syntax run end to end: a small Prelude of Bool, lists, Maybe and Ordering with Int arithmetic and comparison, inference, translation and a test machine.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_expressions_inference.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_inference_defaulting.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_type_env.hpp"
#include "tests/brontel/core/class_environment_support.hpp"
#include "tests/brontel/core/translation_support.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"

namespace Syntax_Machine_Support {

using namespace Syntax_Test_Support;
using namespace Data_Type_Support;
namespace Calc = Brontel::Calculus;
namespace TE = Brontel::Core::Type_Env;
namespace Inf = Brontel::Core::Inference;
namespace CE = Brontel::Core::Expressions;
namespace Pr = Brontel::Core::Predicates;
namespace TS = Translation_Support;

// #lt a b t f: t when a < b, else f.
class Less_Primitive : public Vorn::Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 4; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override {
    return {Vorn::Strict, Vorn::Strict, Vorn::Lazy, Vorn::Lazy};
  }
  Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& a, int) override {
    return TS::Int_Of(a[0]) < TS::Int_Of(a[1]) ? a[2] : a[3];
  }
};

// #seq a b: b, once a is forced.
class Seq_Primitive : public Vorn::Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 2; }
  std::vector<Vorn::Argument_Mode> Argument_Modes() const override { return {Vorn::Strict, Vorn::Lazy}; }
  Vorn::Object Evaluate(Vorn::User_Data_Interface*, const Vorn::Object_Array& a, int) override { return a[1]; }
};

// The machine of the translation tests, larger, with #lt and #seq besides,
// and #le as the session's machine defines it: #le a b t f is t when a <= b.
class Machine : public TS::Test_Machine {
 public:
  Machine() : Test_Machine(400000) {
    Bind_Primitive("#lt", &Lt);
    Bind_Primitive("#seq", &Seq);
    Define("#le", Calc::Lambda_Named("a", Calc::Lambda_Named("b", Calc::Lambda_Named("t", Calc::Lambda_Named("f",
        Calc::Apply(Calc::Apply(Calc::Apply(Calc::Apply(Calc::Reference_Named("#lt"), Calc::Reference_Named("b")),
                                            Calc::Reference_Named("a")),
                                Calc::Reference_Named("f")),
                    Calc::Reference_Named("t")))))));
  }

  // The text of the failure the term raises; "no failure" when it gives a
  // value instead.
  std::string Run_Failure(Calc::Term t) {
    try {
      Run_Int(t);
    } catch (const TS::Test_Runtime_Error& e) {
      return e.Message();  // the whole text: it may begin with the character 0
    }
    return "no failure";
  }

 private:
  Less_Primitive Lt;
  Seq_Primitive Seq;
};

// The tables of the syntax tests with what translation asks besides: the
// classes, constructors by name (a name written "Prelude.K" finds K), and
// the instances that derivers declare.
class Machine_Environment : public Table_Environment {
 public:
  struct Declared {
    std::string Class;
    std::string Context;  // the predicates' texts, "," between them
    std::string Type;
    const Brontel::Core::Binding_Groups::Instance* Methods;
  };

  const Brontel::Core::Type_Classes::Instance* Get_Class(N::Name name) const override {
    return Classes.Get_Class(name);
  }
  Brontel::Core::Type_Classes::Instance_Array Get_Instances(N::Name name) const override {
    return Classes.Get_Instances(name);
  }
  // The schemes the derivers add (the index comparisons), under the
  // fixture's own.
  const TE::Instance* Type_Env() const override { return Schemes; }
  void Add_Scheme(std::string_view name, const Brontel::Core::Schemes::Instance* scheme) override {
    Schemes = TE::Insert_Named(Schemes, name, scheme);
  }
  bool Has_Entity(N::Name name, Env::Entity_Kind kind) const override {
    if (kind == Env::Entity_Kind::Type_Constructor) return Tycons.count(Bare(name)) != 0;
    if (kind == Env::Entity_Kind::Constructor) return Cons.count(Bare(name)) != 0;
    return false;
  }
  const D::Instance* Get_Type_Constructor(N::Name name) const override { return Tycons.at(Bare(name)); }
  Brontel::Calculus::Term Constructor_Definition(N::Name name) const override {
    const D::Instance* dt = Cons.at(Bare(name));
    return D::Con_Defn(*dt, D::Constructor_Index(*dt, N::To_Name(Bare(name))));
  }
  const Brontel::Core::Schemes::Instance* Constructor_Scheme(N::Name name) const override {
    const D::Instance* dt = Cons.at(Bare(name));
    return D::Con_Type(*dt, D::Constructor_Index(*dt, N::To_Name(Bare(name))));
  }
  void Declare_Instance(N::Name class_name, const Pr::Predicate_Array& context, Brontel::Core::Types::Reference type,
                        const Brontel::Core::Binding_Groups::Instance* methods,
                        const Brontel::Source::Source_Location&) override {
    std::string text;
    for (const Pr::Instance& p : context.Elements()) text += (text.empty() ? "" : ",") + p.Show();
    Instances.push_back({N::To_String(class_name), text, type->Show(), methods});
  }

  Class_Environment_Support::Test_Classes Classes;
  std::vector<Declared> Instances;
  const TE::Instance* Schemes = TE::Empty();

 private:
  std::string Bare(N::Name name) const {
    const std::string text = N::To_String(name);
    return text.rfind("Prelude.", 0) == 0 && Cons.count(text) == 0 && Tycons.count(text) == 0 ? text.substr(8) : text;
  }
};

// Calculus builders for the machine's definitions.
inline Calc::Term R(const std::string& name) { return Calc::Reference_Named(name); }
inline Calc::Term Lm(const std::string& v, Calc::Term body) { return Calc::Lambda_Named(v, body); }
inline Calc::Term Call(Calc::Term f, std::initializer_list<Calc::Term> xs) {
  for (Calc::Term x : xs) f = Calc::Apply(f, x);
  return f;
}

// A fixture with the small Prelude: data Bool = True | False, lists,
// Maybe, Ordering; Eq, Ord and Num at Int; error, arithmetic, comparison,
// && and not. Prelude names are reached as written ("Prelude.error").
class On_The_Machine : public Syntax_Test {
 protected:
  On_The_Machine() {
    const CT::Reference a = Var("a");
    const CT::Reference bool_t = Con("Bool");
    const CT::Reference list_a = CT::List_Of(a);
    const CT::Reference ordering = Con("Ordering");
    bool_type = Build(bool_t, {{"True", bool_t}, {"False", bool_t}});
    const D::Instance* list_type = Build(list_a, {{"[]", list_a}, {":", Fn(a, Fn(list_a, list_a))}});
    const D::Instance* ordering_type = Build(ordering, {{"LT", ordering}, {"EQ", ordering}, {"GT", ordering}});
    for (const D::Instance* dt : {bool_type, list_type, Maybe(), ordering_type}) Declare(dt);

    env.Classes = Class_Environment_Support::Standard_Classes();
    env.Classes.Add_Instance(Pr::Predicate("Num", CT::Int_Type()));
    env.Classes.Add_Instance(Pr::Predicate("Ord", CT::Int_Type()));

    const CT::Reference int_t = CT::Int_Type();
    auto scheme = [](std::vector<Pr::Instance> predicates, CT::Reference t) {
      const auto* q = Brontel::Core::Qualified_Types::Qualified_Type(Pr::Predicate_Array(std::move(predicates)), t);
      return Brontel::Core::Schemes::Quantify(q->Tyvars(), q);
    };
    Add_Type("Prelude.error", scheme({}, Fn(CT::String_Type(), a)));
    Add_Type("Prelude.==", scheme({Pr::Predicate("Eq", a)}, Fn(a, Fn(a, bool_t))));
    Add_Type("Prelude.compare", scheme({Pr::Predicate("Ord", a)}, Fn(a, Fn(a, ordering))));
    Add_Type("Prelude.&&", scheme({}, Fn(bool_t, Fn(bool_t, bool_t))));
    Add_Type("Prelude.not", scheme({}, Fn(bool_t, bool_t)));
    for (const char* op : {"+", "-"}) Add_Type(op, scheme({Pr::Predicate("Num", a)}, Fn(a, Fn(a, a))));
    Add_Type("<", scheme({}, Fn(int_t, Fn(int_t, bool_t))));
    Add_Type("toInt", scheme({}, Fn(bool_t, int_t)));
    Add_Type("ordInt", scheme({}, Fn(ordering, int_t)));

    const Calc::Term true_value = D::Con_Defn(*bool_type, 1);
    const Calc::Term false_value = D::Con_Defn(*bool_type, 2);
    // error: the characters gathered into a chain, then raised.
    machine.Define("gather", Calc::Apply(Calc::Fixed_Point(), Lm("r", Lm("acc", Lm("s", Call(R("s"), {R("acc"),
        Lm("x", Lm("xs", Call(R("r"), {Call(R("#errorChar"), {R("x"), R("acc")}), R("xs")})))}))))));
    machine.Define("Prelude.error", Lm("s", Calc::Apply(R("#errorRaise"), Call(R("gather"), {Calc::Integer_Constant(0), R("s")}))));
    // Num holds +, - and fromInteger.
    const char* num_methods[] = {"+", "-", "fromInteger"};
    for (int i = 1; i <= 3; ++i) {
      const Calc::Term accessor = Lm("d", Calc::Apply(R("d"), CE::Selector(i, 3)));
      machine.Define(CE::Method_Accessor_Name("Num", num_methods[i - 1]), accessor);
      if (i < 3) machine.Define(num_methods[i - 1], accessor);
    }
    machine.Define("<Num Int>", Lm("s", Call(R("s"), {R("#add"), R("#sub"), Lm("n", R("n"))})));
    machine.Define("<", Lm("x", Lm("y", Call(R("#lt"), {R("x"), R("y"), true_value, false_value}))));
    machine.Define("Prelude.&&", Lm("x", Lm("y", Call(R("x"), {R("y"), false_value}))));
    machine.Define("Prelude.not", Lm("x", Call(R("x"), {false_value, true_value})));
    machine.Define("toInt", Lm("b", Call(R("b"), {Calc::Integer_Constant(1), Calc::Integer_Constant(0)})));
    machine.Define("ordInt", Lm("o", Call(R("o"), {Calc::Integer_Constant(-1), Calc::Integer_Constant(0),
                                                   Calc::Integer_Constant(1)})));
    // Dictionaries: Eq holds ==, Ord holds its Eq and compare.
    const Calc::Term equal = Lm("d", Calc::Apply(R("d"), CE::Selector(1, 1)));
    machine.Define("Prelude.==", equal);
    machine.Define("$method:Eq:==", equal);
    const Calc::Term eq_int =
        Lm("s", Calc::Apply(R("s"), Lm("x", Lm("y", Call(R("#eq"), {R("x"), R("y"), true_value, false_value})))));
    machine.Define("<Eq Int>", eq_int);
    machine.Define("<Eq Char>", eq_int);
    const Calc::Term lt = D::Con_Defn(*ordering_type, 1);
    const Calc::Term eq = D::Con_Defn(*ordering_type, 2);
    const Calc::Term gt = D::Con_Defn(*ordering_type, 3);
    machine.Define("<Ord Int>", Lm("s", Call(R("s"), {R("<Eq Int>"), Lm("x", Lm("y", Call(R("#lt"), {R("x"), R("y"), lt,
        Call(R("#eq"), {R("x"), R("y"), eq, gt})})))})));
    machine.Define("$super:Ord:Eq", Lm("d", Calc::Apply(R("d"), CE::Selector(1, 2))));
    machine.Define("Prelude.compare", Lm("d", Calc::Apply(R("d"), CE::Selector(2, 2))));
  }

  // A data type of the module: in the tables, its constructors typed and
  // defined, also under "Prelude." names, and each bound in the machine by
  // its name, as a module links them (string literals are built from the
  // list constructors by name).
  void Declare(const D::Instance* dt) {
    env.Declare(dt);
    for (std::int32_t i = 1; i <= dt->Con_Count; ++i) {
      const std::string name = N::To_String(D::Con_Name(*dt, i));
      Add_Type(name, D::Con_Type(*dt, i));
      Add_Type("Prelude." + name, D::Con_Type(*dt, i));
      machine.Define(name, D::Con_Defn(*dt, i));
    }
  }
  void Add_Type(const std::string& name, const Brontel::Core::Schemes::Instance* s) {
    types = TE::Insert_Named(types, name, s);
  }

  // The Core expression inferred, defaulted and translated as the
  // interpreter handle does it; a failed inference fails the test.
  Calc::Term Translate(CE::Instance* x) {
    Inf::Inference_Context ctx = Inf::Initial_Context(TE::Compose(env.Schemes, types));
    ctx.Set_Classes(&env);
    CE::Inference::Infer(ctx, *x);
    Brontel::Core::Inference::Defaulting::Default_Group(ctx, ctx.Predicates(), Brontel::Core::Tyvars::Tyvar_Array());
    Brontel::Core::Inference::Defaulting::Default(ctx, ctx.Predicates(), Brontel::Core::Tyvars::Tyvar_Array(), nullptr);
    EXPECT_TRUE(ctx.Success()) << ctx.Error_Message();
    EXPECT_FALSE(ctx.Rejected());
    ctx.Update_Types(*x);
    return CE::To_Calculus(*x, ctx, env);
  }
  std::int32_t Run(SE::Reference e) { return machine.Run_Int(Translate(e->To_Core())); }
  std::string Failure(SE::Reference e) { return machine.Run_Failure(Translate(e->To_Core())); }

  const D::Instance* bool_type = nullptr;
  Machine_Environment env;
  const TE::Instance* types = TE::Empty();
  Machine machine;
};

// Syntax builders at one location.
inline const Brontel::Source::Source_Location Here = At(1, 1);
inline SE::Reference V(const std::string& name) { return SE::Variable(Here, name); }
inline SE::Reference KE(const std::string& name) { return SE::Constructor(Here, name); }
inline SE::Reference I(const std::string& image) { return SE::Integer_Literal(Here, image); }
inline SE::Reference Ap(SE::Reference f, std::initializer_list<SE::Reference> xs) {
  for (SE::Reference x : xs) f = SE::Apply(Here, f, x);
  return f;
}
inline SP::Reference PV(const std::string& name) { return SP::Variable(Here, name); }
inline SP::Reference PW() { return SP::Wildcard(Here); }
inline SP::Reference PI(const std::string& image) { return SP::Integer_Literal(Here, image); }
inline SP::Reference PC(const std::string& name, std::vector<SP::Reference> args = {}) {
  return SP::Constructor(Here, name, SP::Reference_Array(std::move(args)));
}
inline SB::Pattern_Array Ps(std::vector<SP::Reference> patterns) { return SB::Pattern_Array(std::move(patterns)); }

}  // namespace Syntax_Machine_Support

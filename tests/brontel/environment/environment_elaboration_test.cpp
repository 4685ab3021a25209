// Tests of module elaboration: small modules of classes, instances and
// bindings built by hand in Core, elaborated, linked as the interpreter's
// linker links them and run on a test machine.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "brontel/core/core_type_classes.hpp"
#include "brontel/environment/environment.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/inference_support.hpp"
#include "tests/brontel/core/translation_support.hpp"

using namespace Inference_Support;
namespace Env = Brontel::Environment;
namespace TC = Brontel::Core::Type_Classes;
namespace Calc = Brontel::Calculus;
using Brontel::Names::Name_Array;

namespace {

CT::Reference Int() { return CT::Int_Type(); }

// One method of a class over the class variable: its type, the predicates
// of its own beside the class's, and its default definition (none when
// empty).
struct Method {
  std::string Name;
  CT::Reference Type;
  std::vector<A::Instance*> Default = {};
  std::vector<Pr::Instance> Own_Predicates = {};
};

// The class record as the class declaration syntax makes it: one explicit
// binding per method at its scheme (the class predicate first), the
// defaulted methods listed.
const TC::Instance* Class(const std::string& name, const std::vector<std::string>& supers,
                          const std::vector<Method>& methods, const std::string& variable = "a") {
  std::vector<const CB::Instance*> bindings;
  std::vector<Brontel::Names::Name> defaulted;
  for (const Method& m : methods) {
    std::vector<Pr::Instance> ps{Pred(name, Var(variable))};
    ps.insert(ps.end(), m.Own_Predicates.begin(), m.Own_Predicates.end());
    const QT::Instance* q = QT::Qualified_Type(Pr::Predicate_Array(ps), m.Type);
    bindings.push_back(CB::New_Explicit(Nm(m.Name), A::Alt_Array(m.Default), Sch::Quantify(q->Tyvars(), q)));
    if (!m.Default.empty()) defaulted.push_back(Nm(m.Name));
  }
  BG::Instance_Builder builder;
  if (!bindings.empty()) BG::Add_Explicit(builder, CB::Binding_Array(bindings));
  std::vector<Pr::Instance> superclasses;
  for (const std::string& s : supers) superclasses.push_back(Pred(s, Var(variable)));
  return TC::Add_Class(Nm(name), Nm(variable), Pr::Predicate_Array(superclasses), BG::Build(builder),
                       Name_Array(defaulted));
}

// An instance's method definitions: each an implicitly typed binding of the
// method's name, in a component of its own, as the instance syntax lowers them.
const BG::Instance* Methods(std::vector<const CB::Instance*> bindings) {
  std::vector<std::vector<const CB::Instance*>> components;
  for (const CB::Instance* b : bindings) components.push_back({b});
  return Group_Of({}, components);
}

// A binding of the module at type Int.
const CB::Instance* Value(const std::string& name, CE::Instance* body) {
  return Explicit(name, {A::New_Body_Alt(body)}, Over(Int()));
}

CT::Reference Box(CT::Reference a) { return App(Con("Box", Kn::KFun(Kn::Star, Kn::Star)), {a}); }

// A machine with the module's constants and the linker's road: every free
// name of a linked term is asked of the environment and linked in turn.
class Machine_Fixture : public testing::Test {
 protected:
  // A foreign import of the constant under the name, defined on the machine.
  void Constant(Env::Instance& m, const std::string& name, std::int32_t value) {
    m.Add_Value(name, "#" + name, Int());
    machine.Define("#" + name, Calc::Integer_Constant(value));
  }
  void Link(Env::Instance& m, const std::string& name) {
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
      const std::string n = pending.back();
      pending.pop_back();
      if (!linked.insert(n).second || !m.Has_Value(n)) continue;
      const Calc::Term t = m.Link_Value(n);
      machine.Define(n, t);
      for (const Brontel::Names::Name free : Calc::Free_References(t).Elements())
        pending.push_back(Brontel::Names::To_String(free));
    }
  }
  std::int32_t Run(Env::Instance& m, const std::string& name) {
    Link(m, name);
    return machine.Run_Int(Calc::Reference_Named(name));
  }
  std::string Failure(Env::Instance& m, const std::string& name) {
    Link(m, name);
    return machine.Run_Failure(Calc::Reference_Named(name));
  }
  std::string Dictionary_Text(const Env::Instance& m, const std::string& name) {
    return Calc::Show(m.Values->Element(Nm(name)));
  }
  Translation_Support::Test_Machine machine;
  std::set<std::string> linked;
};

// module Shapes where
//   data Box a = Box a
//   class Base a where base :: a -> Int
//   class Base a => Sized a where
//     size, twice, total :: a -> Int
//     twice x = add (size x) (size x)
//     total x = add (base x) (size x)
//   instance Base Int where base x = x
//   instance Sized Int where size x = add x one
//   instance Base a => Base (Box a) where base (Box x) = base x
//   instance Sized a => Sized (Box a) where
//     size (Box x) = add (size x) ten
//     total (Box x) = total x
//   viaSuper :: Sized a => a -> Int;  viaSuper x = base x
class Elaboration : public Machine_Fixture {
 protected:
  Elaboration() {
    m->Add_Value("add", "#add", Fn(Int(), Fn(Int(), Int())));
    for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
             {"one", 1}, {"four", 4}, {"five", 5}, {"seven", 7}, {"ten", 10}})
      Constant(*m, name, value);
    m->Add_Data_Type(Data_Type_Support::Build(Box(Var("a")), {{"Box", Fn(Var("a"), Box(Var("a")))}}));
    const CT::Reference a = Var("a");
    m->Declare_Class(Class("Base", {}, {{"base", Fn(a, Int())}}));
    m->Declare_Class(Class(
        "Sized", {"Base"},
        {{"size", Fn(a, Int())},
         {"twice", Fn(a, Int()), {Alt(PV("x"), Ap(V("add"), {Ap(V("size"), {V("x")}), Ap(V("size"), {V("x")})}))}},
         {"total", Fn(a, Int()), {Alt(PV("x"), Ap(V("add"), {Ap(V("base"), {V("x")}), Ap(V("size"), {V("x")})}))}}}));
    m->Declare_Instance(Nm("Base"), Pr::Predicate_Array(), Int(),
                        Methods({Implicit("base", {Alt(PV("x"), V("x"))})}));
    m->Declare_Instance(Nm("Sized"), Pr::Predicate_Array(), Int(),
                        Methods({Implicit("size", {Alt(PV("x"), Ap(V("add"), {V("x"), V("one")}))})}));
    m->Declare_Instance(Nm("Base"), Pr::Predicate_Array({Pred("Base", a)}), Box(a),
                        Methods({Implicit("base", {Alt(PC("Box", {"x"}), Ap(V("base"), {V("x")}))})}));
    m->Declare_Instance(
        Nm("Sized"), Pr::Predicate_Array({Pred("Sized", a)}), Box(a),
        Methods({Implicit("size", {Alt(PC("Box", {"x"}), Ap(V("add"), {Ap(V("size"), {V("x")}), V("ten")}))}),
                 Implicit("total", {Alt(PC("Box", {"x"}), Ap(V("total"), {V("x")}))})}));
  }
  CE::Instance* Boxed(const std::string& constant) { return Ap(C("Box"), {V(constant)}); }
  // Adds the bindings and elaborates, with the diagnostics collected.
  void Elaborate(std::vector<const CB::Instance*> bindings) {
    const CT::Reference a = Var("a");
    bindings.push_back(Explicit("viaSuper", {Alt(PV("x"), Ap(V("base"), {V("x")}))}, Over({Pred("Sized", a)}, Fn(a, Int()))));
    m->Add_Binding_Group(Group_Of(bindings, {}));
    const Diagnostics_Support::Collector collect;
    const std::int32_t errors = Brontel::Errors::Error_Count();
    m->Elaborate();
    diagnostics = collect.Diagnostics();
    new_errors = Brontel::Errors::Error_Count() - errors;
  }
  std::unique_ptr<Env::Instance> m = Env::Create("Shapes");
  Brontel::Errors::Diagnostic_Vectors diagnostics;
  std::int32_t new_errors = 0;
};

TEST_F(Elaboration, Methods_Defaults_And_Superclasses_Run_Through_Each_Dictionary) {
  Elaborate({Value("r1", Ap(V("twice"), {Boxed("four")})), Value("r2", Ap(V("twice"), {V("four")})),
             Value("r3", Ap(V("total"), {Boxed("four")})), Value("r4", Ap(V("total"), {V("five")})),
             Value("r5", Ap(V("viaSuper"), {Boxed("seven")})), Value("r6", Ap(V("size"), {Boxed("four")}))});
  EXPECT_TRUE(diagnostics.empty()) << diagnostics[0].Message;
  EXPECT_EQ(new_errors, 0);
  // size 4 = 5; size (Box 4) = 15; the default twice doubles; total adds base.
  EXPECT_EQ(Run(*m, "Shapes.r1"), 30);
  EXPECT_EQ(Run(*m, "Shapes.r2"), 10);
  EXPECT_EQ(Run(*m, "Shapes.r3"), 9);  // Box's own total: total 4 = 4 + 5
  EXPECT_EQ(Run(*m, "Shapes.r4"), 11);
  EXPECT_EQ(Run(*m, "Shapes.r5"), 7);  // base reached through Sized's dictionary
  EXPECT_EQ(Run(*m, "Shapes.r6"), 15);

  // The superclass component read straight from the subclass dictionary:
  // base ($super:Sized:Base (<Sized Box a> <Sized Int>)) (Box 7).
  const Calc::Term sized_box = Calc::Apply(Calc::Reference_Named("<Sized Box a>"), Calc::Reference_Named("<Sized Int>"));
  const Calc::Term base_box = Calc::Apply(Calc::Reference_Named("$super:Sized:Base"), sized_box);
  for (const char* n : {"base", "$super:Sized:Base", "<Sized Box a>", "<Sized Int>", "Box"}) Link(*m, n);
  EXPECT_EQ(machine.Run_Int(Calc::Apply(Calc::Apply(Calc::Reference_Named("base"), base_box),
                                        Calc::Apply(Calc::Reference_Named("Box"), Calc::Integer_Constant(7)))),
            7);
  // A method selected by its "$method:" name from a dictionary with a context.
  Link(*m, "$method:Sized:size");
  EXPECT_EQ(machine.Run_Int(Calc::Apply(Calc::Apply(Calc::Reference_Named("$method:Sized:size"), sized_box),
                                        Calc::Apply(Calc::Reference_Named("Box"), Calc::Integer_Constant(2)))),
            13);
}

TEST_F(Elaboration, Dictionary_Shapes) {
  Elaborate({});
  // Ground, with defaults that take the instance's own dictionary: closed with Y.
  EXPECT_EQ(Dictionary_Text(*m, "<Sized Int>").substr(0, 25), "(#Y \\<Sized Int>.\\$class.");
  // With a context: a function of the context's dictionary.
  EXPECT_EQ(Dictionary_Text(*m, "<Base Box a>").substr(0, 11), "\\<Base a>.\\");
  EXPECT_EQ(Dictionary_Text(*m, "<Base Int>"), "\\$class.($class \\x.x)");
  // The default methods take the class's own dictionary first and are typed.
  EXPECT_EQ(Dictionary_Text(*m, "default:Sized:twice").substr(0, 8), "\\<Sized ");
  const Sch::Instance* twice = TE::Find(m->Type_Env(), Nm("default:Sized:twice"));
  ASSERT_NE(twice, nullptr);
  ASSERT_EQ(QT::Predicates(*twice->QT).Length(), 1u);
  EXPECT_EQ(QT::Predicates(*twice->QT)(1).Class_Name, Nm("Sized"));
  // One that uses a superclass method selects the superclass's dictionary
  // from the class's own.
  const std::string total = Dictionary_Text(*m, "default:Sized:total");
  EXPECT_NE(total.find("$super:Sized:Base <Sized "), std::string::npos) << total;
  EXPECT_EQ(total.substr(0, 8), "\\<Sized ");
  EXPECT_EQ(QT::Predicates(*TE::Find(m->Type_Env(), Nm("default:Sized:total"))->QT).Length(), 1u);
  EXPECT_FALSE(m->Values->Contains(Nm("default:Sized:size")));  // no default definition
  EXPECT_FALSE(m->Values->Contains(Nm("default:Base:base")));
  // The module's schemes are visible, its bindings not yet translated.
  EXPECT_EQ(Scheme_Of(m->Context, "viaSuper"), "Sized a => a -> Int");
  EXPECT_FALSE(m->Values->Contains(Nm("viaSuper")));
  EXPECT_EQ(m->Own_Bindings()(1), Nm("viaSuper"));
}

// Mends: a missing method keeps its slot; the deferred predicates are read
// with the substitution applied; the methods are checked against the context.
TEST_F(Elaboration, A_Missing_Method_Keeps_Its_Slot_And_Fails_When_Called) {
  const CT::Reference a = Var("a");
  // class Pair a where first, second :: a -> Int;  instance Pair Int where second x = add x one
  m->Declare_Class(Class("Pair", {}, {{"first", Fn(a, Int())}, {"second", Fn(a, Int())}}));
  m->Declare_Instance(Nm("Pair"), Pr::Predicate_Array(), Int(), Methods({Implicit("second", {Alt(PV("x"), Ap(V("add"), {V("x"), V("one")}))})}));
  Elaborate({Value("s", Ap(V("second"), {V("seven")})), Value("f", Ap(V("first"), {V("seven")}))});
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].Message, "In instance Pair Int: no class method first found");
  // Leaving a method out is allowed: only a call of it fails.
  EXPECT_TRUE(diagnostics[0].Is_Warning);
  EXPECT_EQ(new_errors, 0);
  EXPECT_EQ(Run(*m, "Shapes.s"), 8);
  EXPECT_EQ(Failure(*m, "Shapes.f"), "In instance Pair Int: no class method first found");
}

TEST_F(Elaboration, A_Method_That_Uses_Its_Class_At_Another_Type) {
  // data Wrap = Wrap Int;  instance Base Wrap where base (Wrap x) = base x
  m->Add_Data_Type(Data_Type_Support::Build(Con("Wrap"), {{"Wrap", Fn(Int(), Con("Wrap"))}}));
  m->Declare_Instance(Nm("Base"), Pr::Predicate_Array(), Con("Wrap"),
                      Methods({Implicit("base", {Alt(PC("Wrap", {"x"}), Ap(V("base"), {V("x")}))})}));
  Elaborate({Value("w", Ap(V("base"), {Ap(C("Wrap"), {V("five")})}))});
  EXPECT_TRUE(diagnostics.empty()) << diagnostics[0].Message;
  EXPECT_EQ(new_errors, 0);
  EXPECT_EQ(Run(*m, "Shapes.w"), 5);
}

TEST_F(Elaboration, A_Method_Needing_What_The_Context_Lacks_Is_An_Error) {
  // data Tag a = Tag a;  instance Base (Tag a) where base (Tag x) = base x  -- no Base a =>
  const CT::Reference tag_a = App(Con("Tag", Kn::KFun(Kn::Star, Kn::Star)), {Var("a")});
  m->Add_Data_Type(Data_Type_Support::Build(tag_a, {{"Tag", Fn(Var("a"), tag_a)}}));
  m->Declare_Instance(Nm("Base"), Pr::Predicate_Array(), tag_a,
                      Methods({Implicit("base", {Alt(PC("Tag", {"x"}), Ap(V("base"), {V("x")}))})}));
  // data Letter = Letter Char;  instance Base Letter where base (Letter c) = base c  -- no Base Char
  m->Add_Data_Type(Data_Type_Support::Build(Con("Letter"), {{"Letter", Fn(CT::Char_Type(), Con("Letter"))}}));
  m->Declare_Instance(Nm("Base"), Pr::Predicate_Array(), Con("Letter"),
                      Methods({Implicit("base", {Alt(PC("Letter", {"c"}), Ap(V("base"), {V("c")}))})}));
  Elaborate({});
  std::set<std::string> messages;
  for (const auto& d : diagnostics) messages.insert(d.Message);
  EXPECT_EQ(messages, (std::set<std::string>{"instance Base (Tag a): no instance for Base a",
                                             "instance Base Letter: no instance for Base Char"}));
  EXPECT_EQ(diagnostics.size(), 2u);
  EXPECT_EQ(new_errors, 2);
  // No hidden parameter: the dictionary is the layout itself.
  EXPECT_EQ(Dictionary_Text(*m, "<Base Tag a>").substr(0, 8), "\\$class.");
}

TEST_F(Elaboration, A_Method_Needing_An_Instance_Named_Like_Its_Predicate) {
  // data Tag a = Tag (Box a);  instance Base a => Base (Tag a) where base (Tag b) = base b
  // The method needs Base (Box a), proved by the instance whose dictionary
  // is named <Base Box a> too: it is that dictionary, not a parameter.
  const CT::Reference a = Var("a");
  const CT::Reference tag_a = App(Con("Tag", Kn::KFun(Kn::Star, Kn::Star)), {a});
  m->Add_Data_Type(Data_Type_Support::Build(tag_a, {{"Tag", Fn(Box(a), tag_a)}}));
  m->Declare_Instance(Nm("Base"), Pr::Predicate_Array({Pred("Base", a)}), tag_a,
                      Methods({Implicit("base", {Alt(PC("Tag", {"b"}), Ap(V("base"), {V("b")}))})}));
  Elaborate({Value("t", Ap(V("base"), {Ap(C("Tag"), {Boxed("seven")})}))});
  EXPECT_TRUE(diagnostics.empty()) << diagnostics[0].Message;
  EXPECT_EQ(new_errors, 0);
  EXPECT_EQ(Dictionary_Text(*m, "<Base Tag a>").substr(0, 18), "\\<Base a>.\\$class.");
  EXPECT_EQ(Run(*m, "Shapes.t"), 7);
}

TEST_F(Elaboration, A_Method_Needing_A_Constructed_Type_The_Context_Cannot_Prove_Is_An_Error) {
  // data Wrap a = Wrap (Box a);  instance Base (Wrap a) where base (Wrap b) = base b  -- no Base a =>
  // Base (Box a) needs Base a, which nothing gives: named in the head's variable.
  const CT::Reference a = Var("a");
  const CT::Reference wrap_a = App(Con("Wrap", Kn::KFun(Kn::Star, Kn::Star)), {a});
  m->Add_Data_Type(Data_Type_Support::Build(wrap_a, {{"Wrap", Fn(Box(a), wrap_a)}}));
  m->Declare_Instance(Nm("Base"), Pr::Predicate_Array(), wrap_a,
                      Methods({Implicit("base", {Alt(PC("Wrap", {"b"}), Ap(V("base"), {V("b")}))})}));
  Elaborate({});
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].Message, "instance Base (Wrap a): no instance for Base a");
  EXPECT_EQ(new_errors, 1);
}

TEST_F(Elaboration, Superclass_And_Duplicate_Instances) {
  // instance Sized Char where size x = one  -- no Base Char
  m->Declare_Instance(Nm("Sized"), Pr::Predicate_Array(), CT::Char_Type(),
                      Methods({Implicit("size", {Alt(PV("x"), V("one"))})}));
  m->Declare_Instance(Nm("Base"), Pr::Predicate_Array(), Int(), Methods({Implicit("base", {Alt(PV("x"), V("one"))})}));
  Elaborate({});
  ASSERT_EQ(diagnostics.size(), 2u);
  std::set<std::string> messages;
  for (const auto& d : diagnostics) messages.insert(d.Message);
  EXPECT_EQ(messages, (std::set<std::string>{"instance Sized Char: no instance for Base Char, which is a superclass of Sized",
                                             "duplicate instance Base Int"}));
  // Errors both, so that the module does not compile and run without them.
  for (const auto& d : diagnostics) EXPECT_FALSE(d.Is_Warning) << d.Message;
  EXPECT_EQ(new_errors, 2);
  // Stored all the same, the superclass slot last.
  EXPECT_TRUE(m->Values->Contains(Nm("<Sized Char>")));
  EXPECT_NE(Dictionary_Text(*m, "<Sized Char>").find("<Base Char>)"), std::string::npos);
  // The first instance of a head stands.
  EXPECT_EQ(Dictionary_Text(*m, "<Base Int>"), "\\$class.($class \\x.x)");
}

TEST(Elaboration_Module, A_Failed_Inference_Still_Makes_Defaults_And_Dictionaries) {
  auto m = Env::Create("Broken");
  const CT::Reference a = Var("a");
  m->Declare_Class(Class("Marker", {}, {}));
  m->Declare_Class(Class("Id", {}, {{"ident", Fn(a, a), {Alt(PV("x"), V("x"))}}}));
  // A default whose body names nothing known, and one that is ill-typed.
  m->Declare_Class(Class("Odd", {}, {{"odd", Fn(a, a), {Alt(PV("x"), V("nowhere"))}},
                                     {"even", Fn(a, a), {Alt(PV("x"), Ap(V("x"), {V("x")}))}}}));
  m->Declare_Instance(Nm("Marker"), Pr::Predicate_Array(), Int(), nullptr);
  m->Declare_Instance(Nm("Odd"), Pr::Predicate_Array(), Int(), nullptr);
  m->Declare_Instance(Nm("Id"), Pr::Predicate_Array(), Int(), Methods({}));
  // wrong :: Int;  wrong = undefinedName  -- a name nobody binds
  m->Add_Binding_Group(Group_Of({Explicit("wrong", {A::New_Body_Alt(V("undefinedName"))}, Over(Int()))}, {}));
  const Diagnostics_Support::Collector collect;
  const std::int32_t errors = Brontel::Errors::Error_Count();
  m->Elaborate();
  std::int32_t reported = 0;
  for (const auto& d : collect.Diagnostics()) reported += d.Is_Warning ? 0 : 1;
  EXPECT_GE(reported, 1);
  EXPECT_EQ(Brontel::Errors::Error_Count() - errors, reported + 1);
  // A class without methods and superclasses: the dictionary applies "$class" to nothing.
  EXPECT_EQ(Calc::Show(m->Values->Element(Nm("<Marker Int>"))), "\\$class.$class");
  EXPECT_TRUE(m->Values->Contains(Nm("default:Id:ident")));
  EXPECT_TRUE(m->Values->Contains(Nm("<Id Int>")));
  for (const char* name : {"default:Odd:odd", "default:Odd:even", "<Odd Int>"})
    EXPECT_TRUE(m->Values->Contains(Nm(name))) << name;

  // A group that binds no names elaborates too.
  auto empty = Env::Create("Empty");
  empty->Declare_Class(Class("Id", {}, {{"ident", Fn(a, a), {Alt(PV("x"), V("x"))}}}));
  empty->Add_Binding_Group(Group_Of({}, {}));
  const std::int32_t before = Brontel::Errors::Error_Count();
  empty->Elaborate();
  EXPECT_EQ(Brontel::Errors::Error_Count(), before);
  EXPECT_TRUE(TE::Contains(empty->Type_Env(), Nm("default:Id:ident")));
}

// module Lib: the class with its default; module Main imports it, declares
// a type and instances it, relying on the default.
class Elaboration_Across_Modules : public Machine_Fixture {};

TEST_F(Elaboration_Across_Modules, An_Imported_Class_Is_Instanced_With_Its_Default) {
  const CT::Reference a = Var("a");
  auto lib = Env::Create("Lib");
  lib->Add_Value("add", "#add", Fn(Int(), Fn(Int(), Int())));
  lib->Declare_Class(Class(
      "Sized", {},
      {{"size", Fn(a, Int())},
       {"twice", Fn(a, Int()), {Alt(PV("x"), Ap(V("add"), {Ap(V("size"), {V("x")}), Ap(V("size"), {V("x")})}))}}}));
  lib->Add_Binding_Group(Group_Of({}, {}));
  lib->Elaborate();

  auto main = Env::Create("Main");
  main->Import_Environment(lib.get(), Env::Import_Filter::All_Names, Name_Array(), Name_Array());
  Constant(*main, "three", 3);
  main->Add_Data_Type(Data_Type_Support::Build(Con("Coin"), {{"Coin", Fn(Int(), Con("Coin"))}}));
  main->Declare_Instance(Nm("Sized"), Pr::Predicate_Array(), Con("Coin"),
                         Methods({Implicit("size", {Alt(PC("Coin", {"n"}), V("n"))})}));
  main->Add_Binding_Group(Group_Of({Value("r", Ap(V("twice"), {Ap(C("Coin"), {V("three")})}))}, {}));
  const Diagnostics_Support::Collector collect;
  main->Elaborate();
  EXPECT_TRUE(collect.Diagnostics().empty()) << collect.Diagnostics()[0].Message;
  // The default stays Lib's; Main makes none of its own.
  EXPECT_FALSE(main->Values->Contains(Nm("default:Sized:twice")));
  EXPECT_TRUE(lib->Values->Contains(Nm("default:Sized:twice")));
  EXPECT_EQ(Run(*main, "Main.r"), 6);
  EXPECT_EQ(linked.count("default:Sized:twice"), 1u);
}

// class Holder f where hsum :: Base b => f b -> Int: a method with a
// constraint of its own takes that dictionary as its parameter.
TEST_F(Elaboration, A_Method_Constraint_Of_Its_Own_Is_A_Parameter_Of_Its_Component) {
  const CT::Reference f_b = App(Var("f"), {Var("b")});
  m->Declare_Class(Class("Holder", {}, {{"hsum", Fn(f_b, Int()), {}, {Pred("Base", Var("b"))}}}, "f"));
  m->Declare_Instance(Nm("Holder"), Pr::Predicate_Array(), Con("Box", Kn::KFun(Kn::Star, Kn::Star)),
                      Methods({Implicit("hsum", {Alt(PC("Box", {"x"}), Ap(V("base"), {V("x")}))})}));
  Elaborate({Value("h", Ap(V("hsum"), {Ap(C("Box"), {Boxed("four")})}))});
  EXPECT_TRUE(diagnostics.empty()) << diagnostics[0].Message;
  EXPECT_EQ(Dictionary_Text(*m, "<Holder Box>").substr(0, 19), "\\$class.($class \\<B");
  EXPECT_EQ(Run(*m, "Shapes.h"), 4);
}

}  // namespace

// Tests of importing one environment into another: filters, qualified names,
// re-exports and origins, the Prelude's fast path, foreign exports, and
// searches through a deep diamond of imports.
#include <gtest/gtest.h>

#include "brontel/environment/environment_prelude.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/scopes.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/environment/environment_support.hpp"

using namespace Environment_Support;

namespace {

// Lib imports the Prelude and declares data T = T Int | U, values f and g,
// class C with method op, and the synonym S.
class Environment_Import : public ::testing::Test {
 protected:
  Environment_Import() {
    lib->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
    lib->Add_Data_Type(Build(Con("T"), {{"T", Fn(CT::Int_Type(), Con("T"))}, {"U", Con("T")}}));
    lib->Add_Value("f", "#f", CT::Int_Type());
    lib->Add_Value("g", "#g", CT::Int_Type());
    lib->Declare_Class(Class("C", {"op"}));
    lib->Add_Synonym("S");
  }
  std::unique_ptr<Env::Instance> prelude = Brontel::Environment::Prelude::Create();
  std::unique_ptr<Env::Instance> lib = Module("Lib");
};

// What an importer sees unqualified of Lib's names.
struct Visible_Names {
  bool Type_T, Con_T, U, f, g, C, op, S;
  friend bool operator==(const Visible_Names&, const Visible_Names&) = default;
};

Visible_Names Unqualified(const Env::Instance& e) {
  return {e.Tycons.count("T") == 1,   e.Cons.count("T") == 1 && Binds(e, "T"),
          e.Cons.count("U") == 1 && Binds(e, "U"),
          Binds(e, "f"),              Binds(e, "g"),
          e.Classes.count("C") == 1,  Binds(e, "op"),
          e.Synonyms.count("S") == 1};
}

TEST_F(Environment_Import, Each_Filter_Admits_Its_Names_And_Every_Global_Name) {
  struct Case {
    const char* What;
    Import_Filter Filter;
    std::vector<std::string> Types, Values;
    Visible_Names Expected;
  };
  const Case cases[] = {
      {"import Lib", Import_Filter::All_Names, {}, {}, {true, true, true, true, true, true, true, true}},
      {"import qualified Lib", Import_Filter::No_Names, {}, {}, {false, false, false, false, false, false, false, false}},
      {"import qualified Lib (f)", Import_Filter::No_Names, {}, {"f"}, {false, false, false, false, false, false, false, false}},
      {"import Lib (f)", Import_Filter::Only_Names, {}, {"f"}, {false, false, false, true, false, false, false, false}},
      {"import Lib (T)", Import_Filter::Only_Names, {"T"}, {}, {true, false, false, false, false, false, false, false}},
      {"import Lib (T(..), C(..))", Import_Filter::Only_Names, {"T", "C"}, {"T", "U", "op"},
       {true, true, true, false, false, true, true, false}},
      {"import Lib hiding (f, S)", Import_Filter::Except_Names, {"S"}, {"f"}, {true, true, true, false, true, true, true, false}},
      {"import Lib ()", Import_Filter::Only_Names, {}, {}, {false, false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    const auto user = Module("User");
    user->Import_Environment(lib.get(), c.Filter, Names_Of(c.Types), Names_Of(c.Values));
    EXPECT_EQ(Unqualified(*user), c.Expected) << c.What;
    // The global names of all of Lib's exports are always in scope.
    EXPECT_EQ(user->Tycons.count("Lib.T"), 1u) << c.What;
    EXPECT_EQ(user->Cons.count("Lib.U"), 1u) << c.What;
    EXPECT_EQ(user->Classes.count("Lib.C"), 1u) << c.What;
    EXPECT_EQ(user->Synonym_Global_Name("Lib.S"), "Lib.S") << c.What;
    for (const char* v : {"Lib.f", "Lib.g", "Lib.op", "Lib.T", "Lib.U"}) EXPECT_TRUE(Binds(*user, v)) << c.What << v;
    // Names that are never qualified come through as they are.
    EXPECT_EQ(user->Cons.count(":"), 1u) << c.What;
    EXPECT_TRUE(Binds(*user, ":")) << c.What;
    EXPECT_TRUE(Binds(*user, "(,)")) << c.What;
    // Lib's own imports are not passed on under their global names.
    EXPECT_EQ(user->Cons.count("Prelude.True"), 0u) << c.What;
    EXPECT_FALSE(Binds(*user, "Prelude.True")) << c.What;
    EXPECT_EQ(user->Imported_Environments(), Env::Reference_Array{lib.get()}) << c.What;
  }
}

TEST_F(Environment_Import, Admitted_Names_Record_Their_Global_Names) {
  const auto user = Module("User");
  user->Import_Environment(lib.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_EQ(user->Global_Name("T", Namespace::Type_Names), "Lib.T");
  EXPECT_EQ(user->Global_Name("U", Namespace::Value_Names), "Lib.U");
  EXPECT_EQ(user->Global_Value_Name("f"), "Lib.f");
  EXPECT_EQ(user->Global_Name("C", Namespace::Type_Names), "Lib.C");
  EXPECT_EQ(user->Synonym_Global_Name("S"), "Lib.S");
  EXPECT_EQ(user->Origins[0].count("Lib.T"), 0u);  // a global key has no origin
  EXPECT_EQ(user->Get_Type_Constructor(N("T")), lib->Get_Type_Constructor(N("T")));
  EXPECT_EQ(user->Constructor_Scheme(N("Lib.T")), lib->Constructor_Scheme(N("T")));
  EXPECT_EQ(Brontel::Core::Type_Env::Find(user->Type_Env(), N("Lib.f")),
            Brontel::Core::Type_Env::Find(lib->Type_Env(), N("f")));
}

TEST_F(Environment_Import, The_First_Entity_Under_A_Key_Stays) {
  const auto user = Module("User");
  user->Add_Data_Type(Enumeration("T", {"Mine"}));
  user->Import_Environment(lib.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_EQ(D::Con_Name(*user->Get_Type_Constructor(N("T")), 1), N("Mine"));
  EXPECT_EQ(user->Origins[0].count("T"), 0u);
  EXPECT_EQ(user->Global_Name("T", Namespace::Type_Names), "User.T");
  // Importing the same module twice changes no table.
  const std::size_t tycons = user->Tycons.size();
  user->Import_Environment(lib.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_EQ(user->Tycons.size(), tycons);
  EXPECT_EQ(user->Imported_Environments().size(), 2u);
}

// Base declares x, y and the type B; Mid imports Base and re-exports x and B
// but not y.
class Environment_Reexport : public ::testing::Test {
 protected:
  Environment_Reexport() {
    base->Add_Value("x", "#x", CT::Int_Type());
    base->Add_Value("y", "#y", CT::Int_Type());
    base->Add_Data_Type(Enumeration("B", {"B1"}));
    mid->Import_Environment(base.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
    mid->Clear_Exports_All();
    mid->Add_Reexported_Name("x", "x", Namespace::Value_Names);
    mid->Add_Reexported_Name("B", "B", Namespace::Type_Names);
  }
  std::unique_ptr<Env::Instance> base = Module("Base"), mid = Module("Mid");
};

TEST_F(Environment_Reexport, A_Reexported_Name_Arrives_Under_Its_Origin) {
  EXPECT_EQ(mid->Export_Origin("x", Namespace::Value_Names), "Base.x");
  const auto user = Module("User");
  user->Import_Environment(mid.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_TRUE(Binds(*user, "Base.x"));
  EXPECT_TRUE(Binds(*user, "x"));
  EXPECT_FALSE(Binds(*user, "Mid.x"));
  EXPECT_EQ(user->Global_Value_Name("x"), "Base.x");
  EXPECT_EQ(user->Tycons.count("Base.B"), 1u);
  EXPECT_EQ(user->Tycons.count("B"), 1u);
  EXPECT_EQ(user->Tycons.count("Mid.B"), 0u);
  EXPECT_EQ(user->Global_Name("B", Namespace::Type_Names), "Base.B");
  // What Mid imported and does not re-export stops at Mid.
  EXPECT_FALSE(Binds(*user, "y"));
  EXPECT_FALSE(Binds(*user, "Base.y"));
  EXPECT_EQ(user->Cons.count("B1"), 0u);
  EXPECT_EQ(user->Cons.count("Base.B1"), 0u);
}

TEST_F(Environment_Reexport, A_Qualified_Import_Of_A_Reexport_Gives_Only_The_Origin) {
  const auto user = Module("User");
  user->Import_Environment(mid.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  EXPECT_TRUE(Binds(*user, "Base.x"));
  EXPECT_FALSE(Binds(*user, "x"));
  EXPECT_EQ(user->Tycons.count("Base.B"), 1u);
  EXPECT_EQ(user->Tycons.count("B"), 0u);
}

// import qualified Mid as L: the environment always writes global names; the
// module scopes turn a name written with the alias into the same global name,
// a re-export into its origin, which the importer then binds.
TEST_F(Environment_Reexport, An_Alias_Resolves_To_The_Global_Names_The_Import_Binds) {
  mid->Add_Value("z", "#z", CT::Int_Type());
  mid->Add_Export("z", Namespace::Value_Names);
  const auto user = Module("User");
  user->Import_Environment(mid.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  const auto scope = Brontel::Scopes::Create("User");
  scope->Add_Module("L", mid.get());
  struct Case {
    const char* Written;
    Brontel::Scopes::Name_Space Space;
    const char* Resolved;
  };
  const Case cases[] = {{"L.x", Brontel::Scopes::Name_Space::Value_Space, "Base.x"},
                        {"L.B", Brontel::Scopes::Name_Space::Type_Space, "Base.B"},
                        {"L.z", Brontel::Scopes::Name_Space::Value_Space, "Mid.z"}};
  for (const Case& c : cases) {
    std::string resolved, error;
    scope->Resolve(c.Written, c.Space, resolved, error);
    EXPECT_EQ(error, "") << c.Written;
    EXPECT_EQ(resolved, c.Resolved) << c.Written;
  }
  EXPECT_TRUE(Binds(*user, "Base.x"));
  EXPECT_TRUE(Binds(*user, "Mid.z"));
  EXPECT_FALSE(Binds(*user, "z"));
  EXPECT_EQ(user->Tycons.count("Base.B"), 1u);
  EXPECT_FALSE(Binds(*user, "L.x"));
  // y is Base's and Mid does not re-export it.
  std::string resolved, error;
  scope->Resolve("L.y", Brontel::Scopes::Name_Space::Value_Space, resolved, error);
  EXPECT_EQ(error, "module L does not export y");
}

TEST(Environment_Import_Prelude, The_Fast_Path_Shares_The_Preludes_Type_Environment) {
  const auto prelude = Brontel::Environment::Prelude::Create();
  prelude->Add_Value("map", "#map", Fn(Var("a"), Var("a")));
  const auto user = Module("User");
  user->Add_Scheme("True", Sch::To_Scheme(CT::Int_Type()));  // the importer's own binding keeps its scheme
  user->Import_Environment(prelude.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  const Brontel::Core::Type_Env::Instance* front = user->Type_Env();
  // The new level holds only the qualified names; the unqualified ones are
  // reached through the Prelude's own levels.
  EXPECT_TRUE(front->Map.Contains(N("Prelude.map")));
  EXPECT_FALSE(front->Map.Contains(N("map")));
  EXPECT_TRUE(Binds(*user, "map"));
  EXPECT_EQ(Brontel::Core::Type_Env::Find(user->Type_Env(), N("True")), user->Type_Env()->Next->Map.Element(N("True")));
  EXPECT_TRUE(CT::Equal(Brontel::Core::Type_Env::Find(user->Type_Env(), N("True"))->Scheme_Type(), CT::Int_Type()));
  EXPECT_EQ(user->Global_Value_Name("map"), "Prelude.map");
}

TEST(Environment_Import_Prelude, Prelude_RunIO_Is_Bound_Whatever_The_Export_List) {
  const auto prelude = Brontel::Environment::Prelude::Create();
  prelude->Add_Value("runIO", "#runIO", Fn(Var("a"), Var("a")));
  prelude->Add_Value("print", "#print", Fn(Var("a"), Var("a")));
  prelude->Clear_Exports_All();
  prelude->Add_Export("print", Namespace::Value_Names);
  for (Import_Filter filter : {Import_Filter::All_Names, Import_Filter::No_Names}) {
    const auto user = Module("User");
    user->Import_Environment(prelude.get(), filter, Name_Array(), Name_Array());
    EXPECT_TRUE(Binds(*user, "Prelude.runIO"));
    EXPECT_FALSE(Binds(*user, "runIO"));
    EXPECT_TRUE(Binds(*user, "Prelude.print"));
    EXPECT_EQ(Binds(*user, "print"), filter == Import_Filter::All_Names);
  }
}

TEST(Environment_Import_Foreign, Foreign_Exports_Merge_And_A_Clash_Is_Reported) {
  const auto base = Module("Base"), left = Module("Left"), right = Module("Right"), alt = Module("Alt");
  base->Add_Foreign_Export("fx", "export<fx>", CT::Int_Type());
  alt->Add_Foreign_Export("fx", "export<fx>", CT::Int_Type());
  for (Env::Instance* m : {left.get(), right.get()})
    m->Import_Environment(base.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  Brontel::Errors::Begin_Collect(false);
  const std::int32_t errors = Brontel::Errors::Error_Count();
  const auto top = Module("Top");
  top->Import_Environment(left.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  top->Import_Environment(right.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  EXPECT_EQ(Brontel::Errors::Error_Count(), errors);  // the same export reached twice
  EXPECT_EQ(top->Foreign_Export_Binding("fx"), "Base.export<fx>");
  top->Import_Environment(alt.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  Brontel::Errors::End_Collect();
  EXPECT_EQ(Brontel::Errors::Error_Count(), errors + 1);
  const Brontel::Errors::Diagnostic_Vectors d = Brontel::Errors::Diagnostics();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Message, "foreign export \"fx\" is declared by both Base and Alt");
  EXPECT_FALSE(d[0].Is_Warning);
  EXPECT_EQ(d[0].Position, Brontel::Errors::Source_Position{});
  EXPECT_EQ(top->Foreign_Export_Module("fx"), "Base");
}

// X, Y and Z each define their own v; W passes on X's. What User's imports
// leave of v unqualified: X's alone, or no scheme and the origins named.
TEST(Environment_Import_Ambiguity, A_Name_Two_Imports_Bring_From_Two_Entities_Has_No_Scheme) {
  const auto x = Module("X"), y = Module("Y"), z = Module("Z"), w = Module("W");
  x->Add_Value("v", "#x", CT::Int_Type());
  y->Add_Value("v", "#y", CT::Char_Type());
  z->Add_Value("v", "#z", CT::String_Type());
  w->Import_Environment(x.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  w->Clear_Exports_All();
  w->Add_Reexported_Name("v", "v", Namespace::Value_Names);
  struct Import {
    Env::Instance* From;
    Import_Filter Filter;
  };
  struct Case {
    const char* What;
    std::vector<Import> Imports;
    const char* Ambiguity;
  };
  const Import_Filter all = Import_Filter::All_Names;
  const Case cases[] = {
      {"import X; import W", {{x.get(), all}, {w.get(), all}}, ""},
      {"import X; import qualified Y", {{x.get(), all}, {y.get(), Import_Filter::No_Names}}, ""},
      {"import X; import Y hiding (v)", {{x.get(), all}, {y.get(), Import_Filter::Except_Names}}, ""},
      {"import X; import Y", {{x.get(), all}, {y.get(), all}}, "ambiguous name v: it could be X.v or Y.v"},
      {"import X; import Y; import W", {{x.get(), all}, {y.get(), all}, {w.get(), all}},
       "ambiguous name v: it could be X.v or Y.v"},
      // Z comes by the fast path, which composes its type environment behind.
      {"import X; import Y; import Z", {{x.get(), all}, {y.get(), all}, {z.get(), all}},
       "ambiguous name v: it could be X.v, Y.v or Z.v"},
  };
  for (const Case& c : cases) {
    const auto user = Module("User");
    for (const Import& i : c.Imports) user->Import_Environment(i.From, i.Filter, Name_Array(), Names_Of({"v"}));
    EXPECT_EQ(user->Ambiguity("v"), c.Ambiguity) << c.What;
    const Brontel::Core::Schemes::Instance* found = Brontel::Core::Type_Env::Find(user->Type_Env(), N("v"));
    if (std::string(c.Ambiguity).empty()) {
      EXPECT_EQ(found, Brontel::Core::Type_Env::Find(x->Type_Env(), N("v"))) << c.What;
    } else {
      EXPECT_EQ(found, nullptr) << c.What;
      EXPECT_TRUE(Binds(*user, "v")) << c.What;  // hidden, not absent
      // The module's own v is its own, with its own type.
      user->Add_Value("v", "#own", CT::Int_Type());
      EXPECT_EQ(user->Ambiguity("v"), "") << c.What;
      EXPECT_NE(Brontel::Core::Type_Env::Find(user->Type_Env(), N("v")), nullptr) << c.What;
    }
    // Qualified, each is itself.
    EXPECT_EQ(Brontel::Core::Type_Env::Find(user->Type_Env(), N("X.v")),
              Brontel::Core::Type_Env::Find(x->Type_Env(), N("v")))
        << c.What;
  }
}

// Two modules declare a type T, and Base one that two paths reach: only the
// first is reported, wherever the two meet, exported or not.
TEST(Environment_Import_Types, A_Type_Name_Two_Modules_Declare_Is_Reported_Where_They_Meet) {
  const auto base = Module("Base"), left = Module("Left"), right = Module("Right");
  const auto one = Module("One"), two = Module("Two"), hider = Module("Hider");
  base->Add_Data_Type(Enumeration("B", {"B1"}));
  one->Add_Data_Type(Enumeration("T", {"T1"}));
  two->Add_Data_Type(Enumeration("T", {"T2", "T3"}));
  for (Env::Instance* m : {left.get(), right.get()})
    m->Import_Environment(base.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  hider->Import_Environment(two.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  hider->Clear_Exports_All();
  const Diagnostics_Support::Collector collect;
  const auto top = Module("Top");
  top->Import_Environment(left.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  top->Import_Environment(right.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_TRUE(collect.Diagnostics().empty());  // one declaration reached twice
  top->Import_Environment(one.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  top->Import_Environment(hider.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  top->Add_Data_Type(Enumeration("B", {"Mine"}));
  const Brontel::Errors::Diagnostic_Vectors d = collect.Diagnostics();
  ASSERT_EQ(d.size(), 2u);
  const std::string rule = "; types are known by their names here, so a program may declare a type name once";
  EXPECT_EQ(d[0].Message, "type T is declared in both One and Two" + rule);
  EXPECT_EQ(d[1].Message, "type B is declared in both Base and Top" + rule);
  EXPECT_EQ(top->Declared_Types.at("T"), "One");
}

// Classes the same way: Base's class reached along two paths is one, and a
// class of Base's name declared again (even with Base's hidden, as a
// program hides the Prelude's Functor) or a second one imported beside the
// first is reported, since a class's accessors, defaults and instance
// dictionaries are named after its name alone.
TEST(Environment_Import_Types, A_Class_Name_Two_Modules_Declare_Is_Reported_Where_They_Meet) {
  const auto base = Module("Base"), left = Module("Left"), right = Module("Right");
  const auto one = Module("One"), two = Module("Two");
  base->Declare_Class(Class("Functor", {"fmap"}));
  one->Declare_Class(Class("C", {"op"}));
  two->Declare_Class(Class("C", {"other", "op"}));
  for (Env::Instance* m : {left.get(), right.get()})
    m->Import_Environment(base.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  const Diagnostics_Support::Collector collect;
  const auto top = Module("Top");
  top->Import_Environment(left.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  top->Import_Environment(right.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_TRUE(collect.Diagnostics().empty());  // one declaration reached twice
  top->Import_Environment(one.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  top->Import_Environment(two.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  const auto user = Module("User");
  user->Import_Environment(base.get(), Import_Filter::Except_Names, Names_Of({"Functor"}), Names_Of({"fmap"}));
  user->Declare_Class(Class("Functor", {"fmap", "twice"}));
  const Brontel::Errors::Diagnostic_Vectors d = collect.Diagnostics();
  ASSERT_EQ(d.size(), 2u);
  const std::string rule = "; classes are known by their names here, so a program may declare a class name once";
  EXPECT_EQ(d[0].Message, "class C is declared in both One and Two" + rule);
  EXPECT_EQ(d[1].Message, "class Functor is declared in both Base and User" + rule);
  EXPECT_EQ(top->Declared_Classes.at("C"), "One");
  // A type of a class's name is another thing.
  const auto typed = Module("Typed");
  typed->Import_Environment(one.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  typed->Add_Data_Type(Enumeration("C", {"C1"}));
  EXPECT_EQ(collect.Diagnostics().size(), 2u);
}

// Constructor operators are never qualified: two data types' :+: brought
// into one scope, even by qualified imports, leave :+: ambiguous, naming
// both, and bound to no type; one data type's reached along two paths is
// one, and a module that sees only one of them uses it.
TEST(Environment_Import_Types, Constructor_Operators_Of_Two_Data_Types_Are_Ambiguous) {
  const auto one = Module("One"), two = Module("Two"), left = Module("Left"), right = Module("Right");
  one->Add_Data_Type(Build(Con("S"), {{":+:", Fn(CT::Int_Type(), Con("S"))}}));
  two->Add_Data_Type(Build(Con("F"), {{"Z", Con("F")}, {":+:", Fn(Con("F"), Con("F"))}}));
  for (Env::Instance* m : {left.get(), right.get()})
    m->Import_Environment(one.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  const auto paths = Module("Paths");
  paths->Import_Environment(left.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  paths->Import_Environment(right.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_EQ(paths->Ambiguity(":+:"), "");
  EXPECT_NE(Brontel::Core::Type_Env::Find(paths->Type_Env(), N(":+:")), nullptr);
  const auto user = Module("User");
  user->Import_Environment(one.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  user->Import_Environment(two.get(), Import_Filter::No_Names, Name_Array(), Name_Array());
  EXPECT_EQ(user->Ambiguity(":+:"), "ambiguous name :+:: it could be One.:+: or Two.:+:");
  EXPECT_EQ(Brontel::Core::Type_Env::Find(user->Type_Env(), N(":+:")), nullptr);
  EXPECT_EQ(user->Ambiguity("Z"), "");
}

// Levels of two environments, each importing both of the level below; the
// apex imports the top level and then Side, which holds the definitions.
// The paths through the levels double with every level, so a search that
// did not remember where it had been would not end before reaching Side.
TEST(Environment_Import_Diamond, A_Deep_Diamond_Answers_A_Lookup_At_Once) {
  constexpr int levels = 30;
  std::vector<std::unique_ptr<Env::Instance>> keep;
  keep.push_back(Module("Bottom"));
  std::vector<Env::Instance*> below{keep.back().get()};
  for (int level = 1; level <= levels; ++level) {
    std::vector<Env::Instance*> here;
    for (const char* side : {"A", "B"}) {
      keep.push_back(Module("Level" + std::to_string(level) + side));
      for (Env::Instance* b : below) keep.back()->Import_Environment(b, Import_Filter::No_Names, Name_Array(), Name_Array());
      here.push_back(keep.back().get());
    }
    below = here;
  }
  const auto side = Module("Side");
  side->Add_Data_Type(Enumeration("Far", {"Far_Con"}));
  side->Declare_Class(Class("Far_Class", {}));
  side->Add_Value("far", "#far", CT::Int_Type());
  const auto apex = Module("Apex");
  for (Env::Instance* b : below) apex->Import_Environment(b, Import_Filter::No_Names, Name_Array(), Name_Array());
  apex->Import_Environment(side.get(), Import_Filter::No_Names, Name_Array(), Name_Array());

  EXPECT_FALSE(apex->Has_Entity(N("Nowhere"), Entity_Kind::Type_Constructor));
  EXPECT_FALSE(apex->Has_Value("nowhere"));
  EXPECT_THROW(apex->Get_Class(N("Nowhere_Class")), Kelm::Constraint_Error);
  EXPECT_TRUE(apex->Has_Entity(N("Far"), Entity_Kind::Type_Constructor));
  EXPECT_EQ(Env::Defining_Import(*apex, N("Far_Con"), Entity_Kind::Constructor), side.get());
  EXPECT_EQ(apex->Get_Class(N("Far_Class")), side->Get_Class(N("Far_Class")));
  EXPECT_EQ(apex->Constructor_Definition(N("Far_Con")), side->Constructor_Definition(N("Far_Con")));
  EXPECT_TRUE(apex->Has_Value("far"));
  EXPECT_EQ(Brontel::Calculus::Show(apex->Link_Value("far")), "#far");
}

}  // namespace

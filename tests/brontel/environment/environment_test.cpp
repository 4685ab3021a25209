// Tests of the module environment record: creation and copies, recording,
// lookups through imports, exports and global names, foreign exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "brontel/core/core_type_env.hpp"
#include "kelm/base/number_images.hpp"
#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/environment/environment_support.hpp"

using namespace Environment_Support;

namespace {

// The tests build module records in memory, declare types, classes, values and exports on them,
// and read the result back through the lookup operations. The order of calls matters in many of
// them: a declaration is made first, then a clash, an import or an export list changes the state,
// and a later check shows what survived. Records are told apart by pointer identity, terms by
// their printed form or by equality, and arrays are read from position 1. Wrong use shows up in
// two ways, as reported diagnostics for duplicate declarations and as exceptions for failed
// preconditions or unreachable names.
TEST(Environment_Create, A_New_Environment_Is_Empty_And_Exports_All) {
  const auto m = Module("Alpha");
  EXPECT_EQ(m->Name(), "Alpha");
  EXPECT_TRUE(m->Exports_All());
  EXPECT_TRUE(m->Imported_Environments().empty());
  EXPECT_TRUE(m->Own_Names().Is_Empty());
  EXPECT_TRUE(m->Own_Bindings().Is_Empty());
  EXPECT_TRUE(m->Own_Classes().empty());
  EXPECT_TRUE(m->Own_Data_Types().empty());
  EXPECT_TRUE(m->Own_Instances().Is_Empty());
  EXPECT_TRUE(m->Foreign_Exports().Is_Empty());
  for (Namespace ns : {Namespace::Type_Names, Namespace::Value_Names}) {
    EXPECT_TRUE(m->Exported_Names(ns).Is_Empty());
    EXPECT_TRUE(m->Reexported_Names(ns).Is_Empty());
  }
  // Type_Env() returns a pointer, so this checks identity: a new record refers to the very object
  // that Empty() returns, not to an equal copy of it.
  EXPECT_EQ(m->Type_Env(), Brontel::Core::Type_Env::Empty());

  // Creating a module never hands back an existing record of the same name. The two are separate
  // objects, and only their Module_Name values compare equal.
  const auto twin = Module("Alpha");
  EXPECT_NE(twin.get(), m.get());
  EXPECT_EQ(twin->Module_Name, m->Module_Name);
}

TEST(Environment_Create, A_Copy_Shares_Its_Values_But_Not_Its_Own_Names) {
  const auto m = Module("Copied");
  // The copy and the source use one map of values but keep separate sets of own names. Has_Value
  // and Is_Own can therefore disagree: after the copy adds f, the source has a value for f without
  // owning it. The synonym added to the source afterwards shows that the separation holds in the
  // other direction too.
  Env::Instance copy = *m;
  copy.Add_Value("f", "#f", CT::Int_Type());
  EXPECT_TRUE(m->Has_Value("f"));  // one Values map
  EXPECT_TRUE(copy.Is_Own("f"));
  EXPECT_FALSE(m->Is_Own("f"));
  m->Add_Synonym("S");
  EXPECT_FALSE(copy.Is_Own("S"));
}

TEST(Environment_Recording, A_Data_Type_Enters_Every_Table) {
  const auto m = Module("Colours");
  m->Add_Data_Type(Enumeration("Colour", {"Red", "Green", "Blue"}));
  // One data type with three constructors gives four own names. They are sorted before the
  // comparison, so the test does not depend on the order in which Own_Names lists them.
  EXPECT_EQ(Sorted(m->Own_Names()), (std::vector<std::string>{"Blue", "Colour", "Green", "Red"}));
  for (const char* c : {"Red", "Green", "Blue"}) {
    EXPECT_TRUE(m->Has_Own_Entity(N(c), Entity_Kind::Constructor)) << c;
    EXPECT_TRUE(Binds(*m, c)) << c;
    EXPECT_TRUE(m->Has_Value(c)) << c;
  }
  EXPECT_TRUE(m->Has_Own_Entity(N("Colour"), Entity_Kind::Type_Constructor));
  // Constructor positions count from 1 in declaration order, so Green in Red, Green, Blue is
  // constructor 2.
  EXPECT_EQ(m->Constructor_Definition(N("Green")), D::Con_Defn(*m->Get_Type_Constructor(N("Colour")), 2));
}

// A second declaration of a name in one module is an error that names it,
// and is skipped: the first declaration keeps every table.
TEST(Environment_Recording, Duplicates_Are_Reported_And_Skipped) {
  // The setup declares one entity of each kind that the cases below clash with: a type with
  // constructors, a foreign import, a class with a method and a foreign export.
  const auto m = Module("Dups");
  m->Add_Data_Type(Enumeration("Colour", {"Red", "Green"}));
  m->Add_Value("prim", "#prim", CT::Int_Type());
  m->Declare_Class(Class("Pretty", {"pretty"}));
  m->Add_Foreign_Export("fx", "export<fx>", CT::Int_Type());
  // The pointer is kept from before the clashes, so the later comparisons can tell the first
  // record from a replacement with equal content.
  const D::Instance* colour = m->Get_Type_Constructor(N("Colour"));
  struct Case {
    const char* What;
    // The declaration is wrapped in a function so that it runs inside the loop, after that case's
    // collector and error count are set up, and not while the table is being built.
    std::function<void()> Declare;
    const char* Message;
  };
  // The cases work on one module and their effects add up. A clash on a constructor drops that
  // constructor and not its type: Shade with Red and Dark reports Red, yet Shade and Dark are
  // entered and are looked up after the loop. A clash on a type or class name skips the whole
  // declaration.
  const Case cases[] = {
      {"a second data type", [&] { m->Add_Data_Type(Enumeration("Colour", {"Cyan"})); },
       "duplicate definition of data type Colour"},
      {"a constructor of another type", [&] { m->Add_Data_Type(Enumeration("Shade", {"Red", "Dark"})); },
       "duplicate definition of constructor Red"},
      {"two constructors of one type", [&] { m->Add_Data_Type(Enumeration("Twice", {"Same", "Same"})); },
       "duplicate definition of constructor Same"},
      {"a constructor named like a foreign import", [&] { m->Add_Data_Type(Enumeration("Prim", {"prim"})); },
       "duplicate definition of constructor prim"},
      {"a second foreign import", [&] { m->Add_Value("prim", "#other", CT::Char_Type()); },
       "duplicate definition of foreign import prim"},
      {"a foreign import named like a method", [&] { m->Add_Value("pretty", "#pretty", CT::Int_Type()); },
       "duplicate definition of foreign import pretty"},
      {"a second class", [&] { m->Declare_Class(Class("Pretty", {"other"})); }, "duplicate definition of class Pretty"},
      {"a method named like a constructor", [&] { m->Declare_Class(Class("Named", {"Green", "label"})); },
       "duplicate definition of class method Green of Named"},
      {"a second foreign export", [&] { m->Add_Foreign_Export("fx", "export<fx>", CT::Char_Type()); },
       "duplicate definition of foreign export \"fx\""},
  };
  for (const Case& c : cases) {
    const Diagnostics_Support::Collector collect;
    // The error count runs on from case to case, so it is compared with its value just before the
    // declaration. The collector is new in each round and must hold exactly one diagnostic.
    const std::int32_t errors = Brontel::Errors::Error_Count();
    EXPECT_NO_THROW(c.Declare()) << c.What;
    EXPECT_EQ(Brontel::Errors::Error_Count(), errors + 1) << c.What;
    // This has to be an ASSERT, because the next lines read element 0 and must not run on an empty
    // list.
    ASSERT_EQ(collect.Diagnostics().size(), 1u) << c.What;
    EXPECT_EQ(collect.Diagnostics()[0].Message, c.Message) << c.What;
    EXPECT_FALSE(collect.Diagnostics()[0].Is_Warning) << c.What;
  }
  // The first declarations stand.
  EXPECT_EQ(m->Get_Type_Constructor(N("Colour")), colour);
  EXPECT_EQ(m->Constructor_Data_Type(N("Red")), colour);
  EXPECT_EQ(m->Constructor_Data_Type(N("Green")), colour);
  EXPECT_EQ(m->Constructor_Data_Type(N("Dark")), m->Get_Type_Constructor(N("Shade")));
  EXPECT_EQ(Brontel::Calculus::Show(m->Link_Value("prim")), "#prim");
  // Green is still constructor 2 of the first Colour, although a class tried to declare a method
  // of that name afterwards.
  EXPECT_EQ(m->Constructor_Definition(N("Green")), D::Con_Defn(*colour, 2));
  EXPECT_TRUE(CT::Equal(Brontel::Core::Type_Env::Find(m->Type_Env(), N("Green"))->Scheme_Type(), Con("Colour")));
  EXPECT_EQ(m->Get_Class(N("Pretty"))->Class_Id, N("Pretty"));
  // The name other occurs only as a method of the second Pretty. That class was skipped as a
  // whole, so its method never became a name of the module.
  EXPECT_FALSE(m->Is_Own("other"));
  // A selector applies the dictionary to a function of its components. Pretty has one component,
  // hence one inner lambda that returns it. The rejected foreign import would have shown as
  // #pretty here.
  EXPECT_EQ(Brontel::Calculus::Show(m->Link_Value("pretty")), "\\$inst.($inst \\1.1)");
  EXPECT_TRUE(CT::Equal(m->Foreign_Export_Signature("fx"), CT::Int_Type()));
  // The clashing method keeps its "$method:" selector, so the second method
  // still reads the second component.
  EXPECT_EQ(Brontel::Calculus::Show(m->Link_Value("$method:Named:Green")), "\\$inst.($inst \\1.\\2.1)");
  EXPECT_EQ(Brontel::Calculus::Show(m->Link_Value("label")), "\\$inst.($inst \\1.\\2.2)");
  // A key that an import entered is not this module's duplicate: the map
  // refuses it as before.
  const auto user = Module("User");
  // Importing with All_Names enters Colour in the tables of User without making it User's own.
  // Declaring Colour there then ends in an exception from the map, whereas a clash with an own
  // name ends in a reported error.
  user->Import_Environment(m.get(), Import_Filter::All_Names, Name_Array(), Name_Array());
  EXPECT_THROW(user->Add_Data_Type(Enumeration("Colour", {"Blue"})), Kelm::Constraint_Error);
}

TEST(Environment_Recording, Values_Schemes_And_Binding_Groups) {
  const auto m = Module("Vals");
  m->Add_Value("identity", "#id", Fn(Var("a"), Var("a")));
  EXPECT_EQ(m->Type_Env()->Map.Element(N("identity"))->Count(), 1);  // quantified over a
  m->Add_Scheme("declared", Sch::To_Scheme(CT::Int_Type()));
  EXPECT_TRUE(m->Is_Own("declared"));
  EXPECT_TRUE(Binds(*m, "declared"));
  EXPECT_FALSE(m->Has_Value("declared"));  // a scheme alone defines nothing

  // The group's names first, then those of Values, each once.
  m->Add_Binding_Group(Group({"first", "identity"}));
  // Adding a group replaces the previous one, but it does not take back ownership: first stays an
  // own name while it no longer has a value. The name identity stands both in the new group and
  // among the values and is still listed once, which leaves second and identity.
  m->Add_Binding_Group(Group({"second", "identity"}));
  EXPECT_TRUE(m->Is_Own("first"));
  EXPECT_FALSE(m->Has_Value("first"));  // the second group replaced the first
  const Name_Array own = m->Own_Bindings();
  ASSERT_EQ(own.Length(), 2u);
  EXPECT_EQ(own(1), N("second"));
  EXPECT_EQ(own(2), N("identity"));
}

TEST(Environment_Recording, A_Class_Defines_Its_Selectors_In_Dictionary_Order) {
  const auto m = Module("Classes");
  m->Declare_Class(Class("Ord", {"compare", "max"}, {"Eq"}));
  for (const char* name : {"Ord", "compare", "max"}) EXPECT_TRUE(m->Is_Own(name)) << name;
  EXPECT_TRUE(Binds(*m, "compare"));
  // Two methods and one superclass: positions 1, 2 and 3 of 3.
  const auto selector = [&](const char* name) { return Brontel::Calculus::Show(m->Link_Value(name)); };
  EXPECT_EQ(selector("compare"), "\\$inst.($inst \\1.\\2.\\3.1)");
  // Methods take the first positions and superclasses follow them. With compare at 1 and max at 2,
  // the superclass Eq comes at 2 + 1 = 3. Eq itself is not declared in this module, and its
  // selector is defined all the same.
  EXPECT_EQ(selector("$method:Ord:max"), "\\$inst.($inst \\1.\\2.\\3.2)");
  // The plain method name and its long form link to the same selector term.
  EXPECT_EQ(selector("max"), selector("$method:Ord:max"));
  EXPECT_EQ(selector("$super:Ord:Eq"), "\\$inst.($inst \\1.\\2.\\3.3)");

  // Without methods and superclasses only the class name is declared.
  m->Declare_Class(Class("Marker", {}));
  EXPECT_TRUE(m->Is_Own("Marker"));
  EXPECT_EQ(m->Get_Class(N("Marker"))->Class_Id, N("Marker"));
}

TEST(Environment_Recording, Elaboration_Needs_A_Binding_Group) {
  const auto m = Module("Later");
  // Elaborating a module that was given no binding group is a failed precondition and not a silent
  // success.
  EXPECT_THROW(m->Elaborate(), Kelm::Assertion_Error);
}

// A module with two imports, each with imports of its own:
//   Top imports Left, Right; Left imports Deep; Right holds Shared too.
class Environment_Lookups : public ::testing::Test {
 protected:
  // Deep and Right declare Shared and Deep_Class under the same names, but their Shared types have
  // different constructors, so a test can tell from the constructor which module answered. Left
  // declares nothing itself and merely leads to Deep.
  Environment_Lookups() {
    deep->Add_Data_Type(Enumeration("Shared", {"Deep_Con"}));
    deep->Declare_Class(Class("Deep_Class", {}));
    right->Add_Data_Type(Enumeration("Shared", {"Right_Con"}));
    right->Declare_Class(Class("Deep_Class", {}));
    Import(*left, *deep, Import_Filter::No_Names);
    Import(*top, *left, Import_Filter::No_Names);
    Import(*top, *right, Import_Filter::No_Names);
  }
  // Both name lists are empty, so the filter is the one choice a caller of this helper makes about
  // which names enter.
  static void Import(Env::Instance& into, Env::Instance& from, Import_Filter filter) {
    into.Import_Environment(&from, filter, Name_Array(), Name_Array());
  }
  // Importers refer to the imported records by address, as the pointers returned by
  // Defining_Import show. Members are destroyed in reverse order, so Top goes first and Deep last,
  // and no importer outlives what it imported.
  std::unique_ptr<Env::Instance> deep = Module("Deep"), left = Module("Left"), right = Module("Right"),
                               top = Module("Top");
};

TEST_F(Environment_Lookups, The_First_Import_That_Reaches_A_Name_Answers) {
  // Shared is not merged into Left (Left does not pass on an imported
  // qualifiable name), so Top searches: Left's tree first, though Deep lies
  // deeper than Right.
  ASSERT_FALSE(left->Has_Own_Entity(N("Shared"), Entity_Kind::Type_Constructor));
  EXPECT_TRUE(top->Has_Entity(N("Shared"), Entity_Kind::Type_Constructor));
  EXPECT_EQ(D::Con_Name(*top->Get_Type_Constructor(N("Shared")), 1), N("Deep_Con"));
  // The answer is the direct import through which the name is reached, here Left, and not Deep,
  // where the type is declared.
  EXPECT_EQ(Env::Defining_Import(*top, N("Shared"), Entity_Kind::Type_Constructor), left.get());
  EXPECT_EQ(top->Get_Class(N("Deep_Class")), deep->Get_Class(N("Deep_Class")));
  // Right_Con is not in the tree below Left, so the search goes on to the second import.
  EXPECT_EQ(Env::Defining_Import(*top, N("Right_Con"), Entity_Kind::Constructor), right.get());
  EXPECT_EQ(top->Constructor_Data_Type(N("Right_Con")), right->Get_Type_Constructor(N("Shared")));
  // The free function takes the name as text and the member takes an interned name. Both must
  // arrive at the same scheme object.
  EXPECT_EQ(Env::Constructor_Scheme(*top, "Right_Con"), right->Constructor_Scheme(N("Right_Con")));
}

TEST_F(Environment_Lookups, The_Own_Table_Answers_Before_Any_Import) {
  // Top can declare a constructor that an indirectly imported module also has. From then on
  // Deep_Con belongs to Mine when Top is asked, though Deep's own constructor is still reachable
  // through Left.
  top->Add_Data_Type(Enumeration("Mine", {"Deep_Con"}));
  EXPECT_EQ(top->Constructor_Data_Type(N("Deep_Con")), top->Get_Type_Constructor(N("Mine")));
}

TEST_F(Environment_Lookups, Values_Are_Never_Entities) {
  top->Add_Value("v", "#v", CT::Int_Type());
  // Top owns v and has a value for it, yet both entity queries deny it. Code that needs to know
  // about values has to ask Has_Value or Is_Own.
  EXPECT_FALSE(top->Has_Own_Entity(N("v"), Entity_Kind::Variable_Binding));
  EXPECT_FALSE(top->Has_Entity(N("v"), Entity_Kind::Variable_Binding));
  EXPECT_FALSE(top->Has_Entity(N("Red"), Entity_Kind::Constructor));
}

TEST_F(Environment_Lookups, Unreachable_Names) {
  // Preconditions are checked before any lookup.
  EXPECT_THROW(top->Constructor_Scheme(N("Nowhere")), Kelm::Assertion_Error);
  EXPECT_THROW(top->Constructor_Definition(N("Nowhere")), Kelm::Assertion_Error);
  EXPECT_THROW(top->Constructor_Data_Type(N("Nowhere")), Kelm::Assertion_Error);
  // Deep_Con is reachable, but as a constructor. The precondition looks at the kind as well as the
  // name, so asking for it as a type constructor fails.
  EXPECT_THROW(top->Get_Type_Constructor(N("Deep_Con")), Kelm::Assertion_Error);
  EXPECT_THROW(Env::Constructor_Scheme(*top, "Nowhere"), Kelm::Assertion_Error);
  // A class nobody holds: the message names the environment that was asked,
  // by its name's number with the leading blank of its image.
  const auto lone = Module("Lone");
  try {
    lone->Get_Class(N("Missing_Class"));
    // FAIL records the failure and returns from the test, so a call that throws nothing cannot
    // pass unnoticed.
    FAIL() << "no error";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_EQ(e.Message(), "module " + Kelm::Image(N("Lone")) + " cannot reach Missing_Class");
    // The image of a number that is not negative starts with a blank. Together with the blank
    // after the word this gives 6 + 1 + 1 = 8 characters before the digits.
    EXPECT_EQ(e.Message().substr(0, 8), "module  ");
  }
  try {
    // The search visits Left, Deep and Right before it gives up, but the message names Top, where
    // it began.
    Env::Defining_Import(*top, N("Missing_Class"), Entity_Kind::Class_Binding);
    FAIL() << "no error";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_EQ(e.Message(), "module " + Kelm::Image(N("Top")) + " cannot reach Missing_Class");
  }
}

TEST_F(Environment_Lookups, Labels_Are_Found_Only_Among_The_Modules_Data_Types) {
  // An unknown label is an ordinary answer, a null pointer, unlike an unknown class, which raises
  // an exception. Callers have to test the result.
  EXPECT_EQ(top->Label_Data_Type("size"), nullptr);
  const auto base = Module("Base");
  base->Add_Data_Type(Record("Box", "size"));
  Import(*top, *base, Import_Filter::No_Names);
  // Held under Base.Box only, still in Top's own table.
  EXPECT_EQ(top->Label_Data_Type("size"), base->Get_Type_Constructor(N("Box")));
  const auto other = Module("Other");
  // Crate has the same label as Box but is imported into Left, so the same question gets a
  // different answer in Top and in Left.
  other->Add_Data_Type(Record("Crate", "size"));
  Import(*left, *other, Import_Filter::All_Names);
  EXPECT_EQ(top->Label_Data_Type("weight"), nullptr);
  EXPECT_EQ(left->Label_Data_Type("size"), other->Get_Type_Constructor(N("Crate")));
  // The module's own type wins over an imported one with the same label.
  top->Add_Data_Type(Record("Parcel", "size"));
  EXPECT_EQ(top->Label_Data_Type("size"), top->Get_Type_Constructor(N("Parcel")));
}

TEST_F(Environment_Lookups, Instances_Come_Own_First_Then_Import_By_Import) {
  const Pr::Instance eq_int = Pr::Predicate("Eq", CT::Int_Type());
  const Pr::Instance eq_char = Pr::Predicate("Eq", CT::Char_Type());
  // The fixture has already linked the imports when these instances are declared. They are found
  // all the same, so Get_Instances must read the imported modules when it is called and not rely
  // on a list taken at import time.
  deep->Declare_Instance(N("Eq"), Pr::Predicate_Array(), CT::Int_Type(), nullptr);
  right->Declare_Instance(N("Eq"), Pr::Predicate_Array(), CT::Char_Type(), nullptr);
  top->Declare_Instance(N("Eq"), Pr::Predicate_Array({Pr::Predicate("Eq", Var("a"))}), CT::List_Of(Var("a")), nullptr);
  // Top's own list instance comes first, then the Int instance reached through Left and Deep, then
  // the Char instance from Right.
  const TC::Instance_Array all = top->Get_Instances(N("Eq"));
  ASSERT_EQ(all.Length(), 3u);
  EXPECT_TRUE(CT::Equal(all(1)->Predicate.For_Type, CT::List_Of(Var("a"))));
  EXPECT_EQ(all(2)->Predicate, eq_int);
  EXPECT_EQ(all(3)->Predicate, eq_char);
  EXPECT_TRUE(top->Get_Instances(N("Show")).Is_Empty());

  // Own instances: classes in the order their names were first interned,
  // each class's entries in declaration order.
  const auto m = Module("Many");
  // This call interns Instances_Second_Class before the other name, so its class comes first
  // whatever the names suggest. Declared as Second Char, First Int, Second Int, the entries are
  // read back as Second Char, Second Int, First Int. The check relies on neither name being
  // interned earlier in the same process.
  m->Declare_Instance(N("Instances_Second_Class"), Pr::Predicate_Array(), CT::Char_Type(), nullptr);
  m->Declare_Instance(N("Instances_First_Class"), Pr::Predicate_Array(), CT::Int_Type(), nullptr);
  m->Declare_Instance(N("Instances_Second_Class"), Pr::Predicate_Array(), CT::Int_Type(), nullptr);
  const TC::Instance_Array own = m->Own_Instances();
  ASSERT_EQ(own.Length(), 3u);
  EXPECT_EQ(own(1)->Predicate, Pr::Predicate("Instances_Second_Class", CT::Char_Type()));
  EXPECT_EQ(own(2)->Predicate, Pr::Predicate("Instances_Second_Class", CT::Int_Type()));
  EXPECT_EQ(own(3)->Predicate, Pr::Predicate("Instances_First_Class", CT::Int_Type()));
}

TEST(Environment_Names, Is_Qualifiable) {
  struct Case {
    const char* Text;
    bool Qualifiable;
  };
  // Dots inside a name do not matter, and ordinary operators qualify. Operators that start with a
  // colon, reserved symbols and built-in forms do not. The near misses fix the borders: a single
  // dot qualifies but two dots do not, and defaults qualifies because the special prefix includes
  // the colon.
  const Case cases[] = {
      {"", false},        {"map", true},         {"Maybe", true},     {"Data.List.sort", true},
      {"_", true},        {"x'", true},          {"+", true},         {">>=", true},
      {".", true},        {"!", true},           {"-", true},         {":", false},
      {":+", false},      {"..", false},         {"=", false},        {"\\", false},
      {"|", false},       {"<-", false},         {"->", false},       {"@", false},
      {"~", false},       {"=>", false},         {"()", false},       {"[]", false},
      {"(,)", false},     {"(,,)", false},       {"#seq", false},     {"<Eq a>", false},
      {"$method:C:m", false}, {"default:C:m", false}, {"default:", false}, {"defaults", true},
      {"123", false},     {"export<f>", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Env::Is_Qualifiable(c.Text), c.Qualifiable) << '"' << c.Text << '"';
  // Being made of symbol characters is a weaker property than being qualifiable: the colon passes
  // here, although it is refused as a name above.
  for (char c : std::string("!#$%&*+./<=>?@\\^|-~:")) EXPECT_TRUE(Env::Is_Symbol_Character(c)) << c;
  for (char c : std::string("a_'(),[]` ")) EXPECT_FALSE(Env::Is_Symbol_Character(c)) << c;
}

TEST(Environment_Names, Qualified_And_Unqualified_Names) {
  const auto m = Module("M");
  struct Case {
    const char* Text;
    // In the second table this field holds the expected unqualified text.
    const char* Qualified;
  };
  const Case qualified[] = {{"f", "M.f"},     {"+", "M.+"},   {":+", ":+"},
                            {"=>", "=>"},     {"(,)", "(,)"}, {"default:C:m", "default:C:m"},
                            {"N.g", "M.N.g"}};
  for (const Case& c : qualified) EXPECT_EQ(m->Qualified_Name(c.Text), c.Qualified) << c.Text;
  // Just the module's own prefix is removed, once and as a whole. M.N.f becomes N.f, MM.f stays
  // because its qualifier is not M, and M. stays because no name would be left.
  const Case unqualified[] = {{"M.f", "f"}, {"M.", "M."}, {"N.f", "N.f"}, {"MM.f", "MM.f"}, {"M.N.f", "N.f"},
                              {"f", "f"}};
  for (const Case& c : unqualified) EXPECT_EQ(m->Unqualified_Name(c.Text), c.Qualified) << c.Text;
}

TEST(Environment_Exports, Is_Exported_Before_And_After_An_Export_List) {
  const auto m = Module("Ex");
  m->Add_Value("f", "#f", CT::Int_Type());
  m->Add_Value("g", "#g", CT::Int_Type());
  m->Add_Data_Type(Enumeration("T", {"K"}));
  struct Case {
    const char* Text;
    Namespace Space;
    bool Before;
    bool After;
  };
  // While everything is exported, an own name counts as exported in either namespace, so f passes
  // even as a type name. An export list makes the namespace count. The tuple constructor and $dict
  // are exported in both states, #prim in neither, and x becomes exported by the re-export alone.
  const Case cases[] = {
      {"f", Namespace::Value_Names, true, true},   {"g", Namespace::Value_Names, true, false},
      {"f", Namespace::Type_Names, true, false},   {"T", Namespace::Type_Names, true, true},
      {"K", Namespace::Value_Names, true, false},  {"unknown", Namespace::Value_Names, false, false},
      {"(,)", Namespace::Value_Names, true, true}, {"$dict", Namespace::Value_Names, true, true},
      {"#prim", Namespace::Value_Names, false, false}, {"", Namespace::Type_Names, false, false},
      {"x", Namespace::Value_Names, false, true},
  };
  for (const Case& c : cases) EXPECT_EQ(m->Is_Exported(c.Text, c.Space), c.Before) << c.Text;
  m->Clear_Exports_All();
  m->Add_Export("f", Namespace::Value_Names);
  // Exporting a name twice is allowed and leaves one entry, as the sorted list below shows.
  m->Add_Export("f", Namespace::Value_Names);
  m->Add_Export("T", Namespace::Type_Names);
  m->Add_Reexported_Name("x", "N.x", Namespace::Value_Names);
  EXPECT_FALSE(m->Exports_All());
  for (const Case& c : cases) EXPECT_EQ(m->Is_Exported(c.Text, c.Space), c.After) << c.Text;
  EXPECT_EQ(Sorted(m->Exported_Names(Namespace::Value_Names)), (std::vector<std::string>{"f", "x"}));
  EXPECT_EQ(Sorted(m->Exported_Names(Namespace::Type_Names)), (std::vector<std::string>{"T"}));
  EXPECT_EQ(Sorted(m->Reexported_Names(Namespace::Value_Names)), (std::vector<std::string>{"x"}));
  EXPECT_EQ(m->Reexport_Origin("x", Namespace::Value_Names), "N.x");
  try {
    // Origins are kept by namespace. The name x was re-exported as a value, so asking for it as a
    // type raises the map's own missing-key error.
    m->Reexport_Origin("x", Namespace::Type_Names);
    FAIL() << "no error";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_EQ(e.Message(), "no element available because key not in map");
  }
}

TEST(Environment_Exports, Global_Names_And_Export_Origins) {
  const auto m = Module("M");
  m->Add_Value("own", "#own", CT::Int_Type());
  // The origins are written directly to set up imported names; index 0 holds type names and index
  // 1 value names. The entry for own conflicts with the module's declaration on purpose: the
  // declaration wins, giving M.own and not Elsewhere.own.
  m->Origins[1]["own"] = "Elsewhere.own";
  m->Origins[1]["imported"] = "N.imported";
  m->Origins[1]["+"] = "N.+";
  m->Origins[0]["Type"] = "N.Type";
  EXPECT_EQ(m->Global_Name("own", Namespace::Value_Names), "M.own");
  EXPECT_EQ(m->Global_Name("imported", Namespace::Value_Names), "N.imported");
  EXPECT_EQ(m->Global_Name("imported", Namespace::Type_Names), "imported");
  EXPECT_EQ(m->Global_Name("Type", Namespace::Type_Names), "N.Type");
  EXPECT_EQ(m->Global_Name("nobody", Namespace::Value_Names), "nobody");
  EXPECT_EQ(m->Global_Value_Name("own"), "M.own");
  EXPECT_EQ(m->Global_Value_Name("+"), "N.+");
  EXPECT_EQ(m->Global_Value_Name("nobody"), "nobody");
  // A name that is not qualifiable is never looked up.
  m->Origins[1][":"] = "N.:";
  EXPECT_EQ(m->Global_Value_Name(":"), ":");
  // The two lookups differ here: Global_Name consults the origins for any text that is not an own
  // name, while Global_Value_Name first asks whether the text is qualifiable.
  EXPECT_EQ(m->Global_Name(":", Namespace::Value_Names), "N.:");

  // Re-exported: the global name of the origin; an own name: its own.
  m->Add_Reexported_Name("imported", "imported", Namespace::Value_Names);
  m->Add_Reexported_Name("own", "imported", Namespace::Value_Names);
  EXPECT_EQ(m->Export_Origin("imported", Namespace::Value_Names), "N.imported");
  EXPECT_EQ(m->Export_Origin("own", Namespace::Value_Names), "M.own");
  // Nothing called plain was declared or re-exported. Export_Origin does not check that a name
  // exists and simply qualifies it.
  EXPECT_EQ(m->Export_Origin("plain", Namespace::Value_Names), "M.plain");
  EXPECT_EQ(m->Export_Origin("(,)", Namespace::Value_Names), "(,)");
}

TEST(Environment_Exports, Synonyms_And_Scope) {
  const auto m = Module("Syn");
  EXPECT_EQ(m->Synonym_Global_Name("String"), "");
  m->Add_Synonym("String");
  // An entry placed in the map directly stands for an imported synonym. It does not become an own
  // one, so Own_Synonyms still lists String alone.
  m->Synonyms["Imported_Synonym"] = "Other.Imported_Synonym";
  EXPECT_EQ(m->Synonym_Global_Name("String"), "Syn.String");
  EXPECT_EQ(Sorted(m->Own_Synonyms()), (std::vector<std::string>{"String"}));
  EXPECT_TRUE(m->Is_In_Scope("String", Namespace::Type_Names));
  EXPECT_FALSE(m->Is_In_Scope("String", Namespace::Value_Names));
  m->Add_Data_Type(Enumeration("T", {"K"}));
  m->Add_Scheme("v", Sch::To_Scheme(CT::Int_Type()));
  EXPECT_TRUE(m->Is_In_Scope("T", Namespace::Type_Names));
  EXPECT_TRUE(m->Is_In_Scope("K", Namespace::Value_Names));
  // A scheme without a value is enough to bring a name into scope.
  EXPECT_TRUE(m->Is_In_Scope("v", Namespace::Value_Names));
  EXPECT_FALSE(m->Is_In_Scope("", Namespace::Value_Names));
  m->Declare_Class(Class("Scoped_Class", {}));
  EXPECT_TRUE(m->Is_In_Scope("Scoped_Class", Namespace::Type_Names));
  // The module scopes ask through their own interface.
  Env::Exports_Abstraction& scope_view = *m;
  EXPECT_EQ(scope_view.Name(), "Syn");
  EXPECT_TRUE(scope_view.Is_Exported("T", Namespace::Type_Names));
  EXPECT_EQ(scope_view.Export_Origin("T", Namespace::Type_Names), "Syn.T");
}

TEST(Environment_Foreign_Exports, Recorded_With_The_Global_Binding_Name) {
  const auto m = Module("Host");
  // The recorded binding is the export name qualified with the module, Host. followed by
  // export<triple>. This works because names of the form export<f> are qualifiable.
  m->Add_Foreign_Export("triple", Brontel::Names::Export_Name("triple"), Fn(CT::Int_Type(), CT::Int_Type()));
  EXPECT_TRUE(m->Contains_Foreign_Export("triple"));
  EXPECT_FALSE(m->Contains_Foreign_Export("other"));
  EXPECT_EQ(m->Foreign_Export_Binding("triple"), "Host.export<triple>");
  EXPECT_EQ(m->Foreign_Export_Module("triple"), "Host");
  EXPECT_TRUE(CT::Equal(m->Foreign_Export_Signature("triple"), Fn(CT::Int_Type(), CT::Int_Type())));
  EXPECT_EQ(Sorted(m->Foreign_Exports()), (std::vector<std::string>{"triple"}));
  // The three getters treat an unknown name as a failed precondition, so callers ask
  // Contains_Foreign_Export first.
  EXPECT_THROW(m->Foreign_Export_Binding("other"), Kelm::Assertion_Error);
  EXPECT_THROW(m->Foreign_Export_Signature("other"), Kelm::Assertion_Error);
  EXPECT_THROW(m->Foreign_Export_Module("other"), Kelm::Assertion_Error);
}

}  // namespace

// Record syntax: qualifiers, construction with missing fields, update over the constructors that have all the fields, the choice of a label's data type, and the diagnostics.
#include "brontel/syntax/syntax_records.hpp"

#include <gtest/gtest.h>

#include "brontel/syntax/syntax_expressions_records.hpp"
#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
using namespace Data_Type_Support;
namespace Rec = Brontel::Syntax::Records;

namespace {

const Brontel::Source::Source_Location Here = At(1, 1);
SE::Reference V(const std::string& name) { return SE::Variable(Here, name); }
SE::Reference Int(const std::string& image) { return SE::Integer_Literal(Here, image); }

using Fields = std::vector<std::pair<std::string, SE::Reference>>;
SE::Record_Field_Array Field_Array(const Fields& fields) {
  std::vector<SE::Record_Field> written;
  for (const auto& [label, value] : fields) written.push_back({N::To_Name(label), value});
  return SE::Record_Field_Array(std::move(written));
}

const CT::Reference Int_T = Con("Int");
// data R = A { x :: Int, y :: Int } | B { x :: Int }
const D::Instance* R() {
  static const D::Instance* r =
      Build(Con("R"), {{"A", Fn(Int_T, Fn(Int_T, Con("R"))), {"x", "y"}}, {"B", Fn(Int_T, Con("R")), {"x"}}});
  return r;
}
// data U = U Int Int
const D::Instance* U() {
  static const D::Instance* u = Build(Con("U"), {{"U", Fn(Int_T, Fn(Int_T, Con("U")))}});
  return u;
}
// data S = S1 { a :: Int } | S2 { b :: Int }
const D::Instance* S() {
  static const D::Instance* s =
      Build(Con("S"), {{"S1", Fn(Int_T, Con("S")), {"a"}}, {"S2", Fn(Int_T, Con("S")), {"b"}}});
  return s;
}
// data Q = Q { x :: Int }, data W = W { x :: Int, w :: Int }: other types with the label x.
const D::Instance* Q() {
  static const D::Instance* q = Build(Con("Q"), {{"Q", Fn(Int_T, Con("Q")), {"x"}}});
  return q;
}
const D::Instance* W() {
  static const D::Instance* w = Build(Con("W"), {{"W", Fn(Int_T, Fn(Int_T, Con("W"))), {"x", "w"}}});
  return w;
}

class Records : public Syntax_Test {
 protected:
  void SetUp() override {
    Syntax_Test::SetUp();
    env.Declare(R());
    env.Declare(U());
    env.Declare(S());
  }
  std::string Construct(const std::string& con, const Fields& fields, Env::Reference e = nullptr) {
    return SE::Record_Construction(At(2, 4), con, Field_Array(fields), e == nullptr ? &env : e)->To_Core()->Show();
  }
  std::string Update(const Fields& fields, Env::Reference e, Brontel::Source::Source_Location at = At(3, 6)) {
    return Renumbered(SE::Record_Update(at, V("r"), Field_Array(fields), e)->To_Core()->Show());
  }
  Table_Environment env;
};

}  // namespace

TEST_F(Records, Qualifiers) {
  const std::pair<const char*, const char*> without[] = {{"M.x", "x"}, {"A.B.c", "c"}, {".x", ".x"},
                                                         {"M.", "M."},  {"m.x", "m.x"}, {"x", "x"}};
  for (const auto& [text, bare] : without) EXPECT_EQ(Rec::Without_Qualifier(text), bare) << text;
  EXPECT_EQ(Rec::Qualifier("M.x"), "M");
  EXPECT_EQ(Rec::Qualifier("A.B.c"), "A.B");
  EXPECT_EQ(Rec::Qualifier("x"), "");
  EXPECT_EQ(Rec::Qualifier("m.x"), "");
  EXPECT_EQ(Rec::Find_Constructor(*R(), "M.B"), 2);
  EXPECT_EQ(Rec::Find_Constructor(*R(), "C"), 0);
  EXPECT_EQ(Rec::Own_Data_Type(&env, "A"), R());
  EXPECT_EQ(Rec::Own_Data_Type(&env, "Nope"), nullptr);
  EXPECT_EQ(Rec::Own_Data_Type(nullptr, "A"), nullptr);
}

TEST_F(Records, Construction_Takes_Declaration_Order_And_Fills_Missing_Fields_With_Errors) {
  const std::string missing = "(Prelude.error Missing field in record construction";
  EXPECT_EQ(Construct("A", {}), "A " + missing + " x) " + missing + " y)");
  EXPECT_EQ(Construct("U", {}), "U " + missing + ") " + missing + ")");
  EXPECT_EQ(Construct("A", {{"y", Int("2")}, {"x", Int("1")}}), "A 1 2");
  EXPECT_EQ(Construct("B", {{"x", Int("1")}}), "B 1");
  EXPECT_TRUE(Messages().empty());

  // The message is one string literal, the label after one blank.
  Brontel::Core::Expressions::Instance* a = SE::Record_Construction(Here, "A", Field_Array({{"x", Int("1")}}), &env)->To_Core();
  EXPECT_EQ(a->Right->Left->Show(), "Prelude.error");
  EXPECT_EQ(a->Right->Right->Literal_Value.Image, "Missing field in record construction y");
}

TEST_F(Records, Construction_Of_A_Constructor_Not_In_The_Own_Table_Is_Bare) {
  Table_Environment importer;  // holds R only through an import of an import: not in its table
  EXPECT_EQ(Construct("A", {{"x", Int("1")}}, &importer), "A");
  EXPECT_EQ(SE::Record_Construction(Here, "A", Field_Array({{"x", Int("1")}}), nullptr)->To_Core()->Show(), "A");
  EXPECT_EQ(Construct("NotACon", {{"x", Int("1")}}), "NotACon");
  EXPECT_TRUE(Messages().empty());
  // A constructor held under its qualified name builds that name.
  env.Import("M", Q(), true);
  EXPECT_EQ(Construct("M.Q", {{"M.x", Int("5")}}), "M.Q 5");
}

TEST_F(Records, Construction_Errors_Keep_The_First_Value) {
  EXPECT_EQ(Construct("A", {{"x", Int("1")}, {"x", Int("2")}, {"z", Int("3")}, {"y", Int("4")}}), "A 1 4");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Main.hs:2:4: field x is given more than once",
                                                  "Main.hs:2:4: constructor A has no field z"}));
}

TEST_F(Records, A_Construction_Read_As_A_Pattern_Is_A_Record_Pattern) {
  SP::Reference p = SE::Record_Construction(Here, "A", Field_Array({{"y", V("v")}}), &env)->To_Pattern();
  ASSERT_NE(dynamic_cast<const SP::Records::Instance*>(p), nullptr);
  EXPECT_EQ(p->Constructor_Name(), "A");
  EXPECT_EQ(p->To_Core()->Show(), "A _ v");
}

TEST_F(Records, Update_Over_The_Constructors_With_All_The_Fields) {
  EXPECT_EQ(Update({{"x", Int("1")}}, &env), "let {_1=A _2 _3 -> A 1 _3;B _4 -> B 1} in _1 r");
  EXPECT_EQ(Update({{"y", Int("2")}}, &env),
            "let {_1=A _2 _3 -> A _2 2;_ -> Prelude.error No match in record update of y} in _1 r");
  EXPECT_EQ(Update({{"y", Int("2")}, {"x", Int("1")}}, &env),
            "let {_1=A _2 _3 -> A 1 2;_ -> Prelude.error No match in record update of y, x} in _1 r");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Records, Update_With_A_Qualified_Label_Builds_Qualified_Constructors) {
  Table_Environment importer;
  importer.Import("M", R(), true);
  EXPECT_EQ(Update({{"M.x", Int("1")}}, &importer), "let {_1=M.A _2 _3 -> M.A 1 _3;M.B _4 -> M.B 1} in _1 r");
}

TEST_F(Records, Update_Errors_Leave_The_Value) {
  struct Case {
    Fields Given;
    std::vector<std::string> Reports;
  };
  const Case cases[] = {
      {{}, {"a record update needs at least one field"}},
      {{{"z", Int("1")}}, {"z is not a field of any type in scope"}},
      {{{"x", Int("1")}, {"q", Int("2")}}, {"q is not a field of R"}},
      {{{"a", Int("1")}, {"b", Int("2")}}, {"no constructor of S has all of the fields a, b"}},
      {{{"x", Int("1")}, {"x", Int("2")}}, {"field x is given more than once"}},
  };
  int line = 10;
  for (const Case& c : cases) {
    const auto before = Messages().size();
    const Brontel::Source::Source_Location at = At(++line, 2);
    EXPECT_EQ(Update(c.Given, &env, at), "r");
    std::vector<std::string> expected;
    for (const std::string& r : c.Reports) expected.push_back("Main.hs:" + std::to_string(line) + ":2: " + r);
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
  }
  EXPECT_EQ(Update({{"x", Int("1")}}, nullptr), "r");
  EXPECT_EQ(Messages().back(), "Main.hs:3:6: x is not a field of any type in scope");

  // A label written three times: three reports (two of them the same text).
  const auto errors = Brontel::Errors::Error_Count();
  EXPECT_EQ(Update({{"x", Int("1")}, {"x", Int("2")}, {"x", Int("3")}}, &env), "r");
  EXPECT_EQ(Brontel::Errors::Error_Count() - errors, 3);
}

TEST_F(Records, Every_Record_Error_Of_A_Tree_Is_Reported_At_Its_Node) {
  // f (A { z = 1 }) (r { q = 2 }) (B { x = 1, x = 2 }): lowering goes on
  // after each error, so all three are reported, each at its own node.
  SE::Reference tree = SE::Apply(
      Here,
      SE::Apply(Here, SE::Apply(Here, V("f"), SE::Record_Construction(At(20, 3), "A", Field_Array({{"z", Int("1")}}), &env)),
                SE::Record_Update(At(20, 17), V("r"), Field_Array({{"q", Int("2")}}), &env)),
      SE::Record_Construction(At(20, 30), "B", Field_Array({{"x", Int("1")}, {"x", Int("2")}}), &env));
  tree->To_Core();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Main.hs:20:30: field x is given more than once",
                                                  "Main.hs:20:17: q is not a field of any type in scope",
                                                  "Main.hs:20:3: constructor A has no field z"}));
}

TEST_F(Records, A_Labels_Data_Type_Does_Not_Depend_On_Table_Order) {
  auto both_orders = [](Table_Environment& e, const std::string& label) {
    e.Reversed = false;
    const D::Instance* first = Rec::Label_Data_Type(&e, label);
    e.Reversed = true;
    const D::Instance* second = Rec::Label_Data_Type(&e, label);
    EXPECT_EQ(first, second) << label;
    return first;
  };
  // The module's own type wins over imported ones with the same label.
  Table_Environment own;
  own.Declare(R());
  own.Import("N", Q(), false);
  own.Import("O", W(), false);
  EXPECT_EQ(both_orders(own, "x"), R());
  EXPECT_EQ(both_orders(own, "w"), W());
  EXPECT_EQ(both_orders(own, "nothing"), nullptr);
  for (bool reversed : {false, true}) {
    own.Reversed = reversed;
    EXPECT_EQ(Update({{"x", Int("1")}}, &own), "let {_1=A _2 _3 -> A 1 _3;B _4 -> B 1} in _1 r");
  }
  EXPECT_TRUE(Messages().empty());

  // No own type: the one in scope under its own name; for a qualified label,
  // the one held under that qualifier.
  Table_Environment imports;
  imports.Import("N", Q(), false);
  imports.Import("O", W(), true);
  EXPECT_EQ(both_orders(imports, "x"), Q());
  EXPECT_EQ(both_orders(imports, "O.x"), W());
  EXPECT_EQ(both_orders(imports, "N.x"), Q());

  // Only qualified keys, none matching: the first by key text (N.Q before O.W).
  Table_Environment qualified;
  qualified.Import("O", W(), true);
  qualified.Import("N", Q(), true);
  EXPECT_EQ(both_orders(qualified, "x"), Q());
  EXPECT_EQ(Rec::Label_Data_Type(nullptr, "x"), nullptr);
}

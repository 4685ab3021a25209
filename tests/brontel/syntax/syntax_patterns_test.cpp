// Pattern nodes: the four questions and their checked accessors, literal and string patterns, Core patterns, record patterns.
#include "brontel/syntax/syntax_patterns.hpp"

#include <gtest/gtest.h>

#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
using namespace Data_Type_Support;
namespace S = Brontel::Syntax;
namespace CP = Brontel::Core::Patterns;

namespace {

// Builds pattern nodes through the factory functions, then questions them, prints them or lowers
// them with To_Core. The small helpers give each test its variables, its constructors and the
// shared data type R, which the record tests declare in a Table_Environment so that labels resolve
// to argument positions. Diagnostics land in the collector opened by the fixture, so what
// Messages() returns depends on the calls made before it in the same test.
const Brontel::Source::Source_Location Here = At(1, 1);
SP::Reference PV(const std::string& name) { return SP::Variable(Here, name); }
SP::Reference PC(const std::string& name, std::vector<SP::Reference> args = {}) {
  return SP::Constructor(Here, name, SP::Reference_Array(std::move(args)));
}

class Patterns : public Syntax_Test {};

// data R = K { x :: Int, y :: Int } | L Int
const D::Instance* R_Type() {
  // Built on the first call and shared from then on, so each environment that declares R holds the
  // same pointer. K carries the labels x and y, in that order; L is given none.
  static const D::Instance* r = Build(Con("R"), {{"K", Fn(Con("Int"), Fn(Con("Int"), Con("R"))), {"x", "y"}},
                                                 {"L", Fn(Con("Int"), Con("R"))}});
  return r;
}

}  // namespace

TEST_F(Patterns, Each_Kind_Answers_One_Question_And_Guards_The_Other_Accessors) {
  Table_Environment env;
  env.Declare(R_Type());
  struct Case {
    SP::Reference Node;
    bool Variable, Constructor, Literal, As;
  };
  // Two rows are less obvious than the rest: a wildcard answers as a variable, and a record
  // pattern answers as a constructor even with no fields written.
  const Case cases[] = {
      {PV("x"), true, false, false, false},
      {SP::Wildcard(Here), true, false, false, false},
      {PC("K"), false, true, false, false},
      {SP::Integer_Literal(Here, "3"), false, false, true, false},
      {SP::As_Pattern(Here, "a", PV("b")), false, false, false, true},
      {SP::Record_Pattern(Here, "K", SP::Record_Field_Array(), &env), false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Node->Show());
    EXPECT_EQ(c.Node->Is_Variable(), c.Variable);
    EXPECT_EQ(c.Node->Is_Constructor(), c.Constructor);
    EXPECT_EQ(c.Node->Is_Literal(), c.Literal);
    EXPECT_EQ(c.Node->Is_As_Pattern(), c.As);
    EXPECT_EQ(c.Node->To_Reference(), c.Node);
    // Accessors that belong to another kind must throw instead of returning an empty value. Those
    // of the node's own kind are checked by value in other places.
    if (!c.Variable) {
      EXPECT_THROW(c.Node->Variable_Name(), Kelm::Assertion_Error);
    }
    if (!c.Constructor) {
      EXPECT_THROW(c.Node->Constructor_Name(), Kelm::Assertion_Error);
      EXPECT_THROW(c.Node->Arguments(), Kelm::Assertion_Error);
    }
    if (!c.Literal) {
      EXPECT_THROW(c.Node->Literal_Class(), Kelm::Assertion_Error);
      EXPECT_THROW(c.Node->Literal_Image(), Kelm::Assertion_Error);
    }
    if (!c.As) {
      EXPECT_THROW(c.Node->As_Name(), Kelm::Assertion_Error);
      EXPECT_THROW(c.Node->Inner(), Kelm::Assertion_Error);
    }
  }
  SP::Reference inner = PV("b");
  SP::Reference as = SP::As_Pattern(Here, "a", inner);
  EXPECT_EQ(as->As_Name(), "a");
  EXPECT_EQ(as->Inner(), inner);
}

TEST_F(Patterns, Wildcards_Literals_And_Strings) {
  SP::Reference w = SP::Wildcard(Here);
  EXPECT_EQ(w->Variable_Name(), "_");
  EXPECT_EQ(w->To_Core()->Var_Id, N::To_Name("_"));

  SP::Reference c = SP::Character_Literal(Here, 'q');
  EXPECT_EQ(c->Literal_Class(), S::Literal_Class::Character_Literal);
  // The character is held in Code, not as text, so the image stays empty. A negative code is
  // refused when the node is built.
  EXPECT_EQ(c->Literal_Image(), "");
  EXPECT_EQ(dynamic_cast<const SP::Literals::Instance&>(*c).Code, 'q');
  EXPECT_THROW(SP::Character_Literal(Here, -1), Kelm::Constraint_Error);

  const CP::Instance* minus = SP::Integer_Literal(Here, "-12")->To_Core();
  EXPECT_EQ(minus->Literal(), Brontel::Core::Literals::Integer_Literal("-12"));
  EXPECT_EQ(SP::Float_Literal(Here, "0.5")->To_Core()->Literal(), Brontel::Core::Literals::Float_Literal("0.5"));

  SP::Reference empty = SP::String_Literal(Here, "");
  // The empty string is a constructor pattern for the empty list, so code that expects a string
  // literal here would hit a guarded accessor.
  EXPECT_EQ(empty->Constructor_Name(), "[]");
  EXPECT_TRUE(empty->Arguments().Is_Empty());
  // A string of characters stays one literal, whose text is its characters.
  SP::Reference one = SP::String_Literal(At(2, 3), std::string("z\0y", 3));
  EXPECT_EQ(one->Literal_Class(), S::Literal_Class::String_Literal);
  // The length 3 is given because the text holds a zero character; without it the C string would
  // end after z.
  EXPECT_EQ(one->Literal_Image(), std::string("z\0y", 3));
  EXPECT_EQ(one->Location, At(2, 3));
  EXPECT_EQ(one->To_Core()->Literal(), Brontel::Core::Literals::String_Literal(std::string("z\0y", 3)));
  EXPECT_EQ(SP::String_Literal(Here, "ab")->Show(), "\"ab\"");
}

TEST_F(Patterns, Core_Patterns_Are_Flat) {
  const CP::Instance* k = PC("K", {PV("a"), SP::Wildcard(Here)})->To_Core();
  EXPECT_EQ(k->Tag, CP::Pattern_Tag::PCON);
  EXPECT_EQ(k->Show(), "K a _");
  const CP::Instance* none = PC("Nothing")->To_Core();
  EXPECT_TRUE(none->Arguments().Is_Empty());
  EXPECT_TRUE(PC("Nothing")->Arguments().Is_Empty());
  // Arguments that are variables or wildcards lower directly, as K a _ does above. A literal
  // nested in a constructor does not, and lowering stops with an assertion.
  EXPECT_THROW(PC("K", {SP::Integer_Literal(Here, "1")})->To_Core(), Kelm::Assertion_Error);
  // Caught by hand because the text matters: it must carry the position of the as-pattern itself,
  // 3:9.
  try {
    SP::As_Pattern(At(3, 9), "a", PV("b"))->To_Core();
    FAIL() << "no failure";
  } catch (const Kelm::Constraint_Error& e) {
    EXPECT_STREQ(e.what(), "Main.hs:3:9: an as-pattern is matched only in an equation");
  }
}

TEST_F(Patterns, Record_Patterns_Take_Declaration_Order_And_Report_Once) {
  Table_Environment env;
  env.Declare(R_Type());
  // Passing no environment selects env, where R is declared. Fields are kept in the order written,
  // so the tests can tell it from declaration order.
  auto record = [&](std::vector<std::pair<std::string, SP::Reference>> fields, const std::string& con = "K",
                    Env::Reference e = nullptr) {
    std::vector<SP::Record_Field> written;
    for (auto& [label, p] : fields) written.push_back({N::To_Name(label), p});
    return SP::Record_Pattern(At(5, 1), con, SP::Record_Field_Array(std::move(written)), e == nullptr ? &env : e);
  };
  // Asking for Arguments() is what resolves the labels and makes the reports, so calling this on a
  // node changes what Messages() returns.
  auto shown = [](SP::Reference p) {
    std::string text;
    for (SP::Reference a : p->Arguments().Elements()) text += (text.empty() ? "" : " ") + a->Show();
    return text;
  };
  SP::Reference p = PV("p"), q = PV("q");
  EXPECT_EQ(shown(record({})), "_ _");
  EXPECT_EQ(shown(record({{"y", p}})), "_ p");
  // K declares x before y, so {y = p, x = q} comes out as q p. A field left out becomes a wildcard
  // in its own position.
  EXPECT_EQ(shown(record({{"y", p}, {"x", q}})), "q p");
  // The qualifier M is dropped before the lookup, so this is field x. The lower-case m further
  // down is no qualifier, and m.x is looked up whole and not found.
  EXPECT_EQ(shown(record({{"M.x", p}})), "p _");
  EXPECT_TRUE(Messages().empty());

  SP::Reference twice = record({{"x", p}, {"x", q}});
  EXPECT_EQ(shown(twice), "p _");
  // The second request gives the same arguments and adds no message; the list below holds the
  // duplicate once. The first pattern written for x is the one kept.
  EXPECT_EQ(shown(twice), "p _");
  SP::Reference unknown = record({{"z", p}, {"m.x", q}});
  EXPECT_EQ(shown(unknown), "_ _");
  EXPECT_EQ(shown(unknown), "_ _");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Main.hs:5:1: field x is given more than once",
                                                  "Main.hs:5:1: constructor K has no field z",
                                                  "Main.hs:5:1: constructor K has no field m.x"}));
  // A copy shares what was reported with the node it was copied from.
  const auto& original = dynamic_cast<const SP::Records::Instance&>(*SP::Record_Pattern(
      At(6, 1), "K", SP::Record_Field_Array({SP::Record_Field{N::To_Name("w"), p}}), &env));
  const SP::Records::Instance copy = original;
  // Building and copying the node report nothing. Resolving the copy then sets the flag seen
  // through the original, so the two report once between them.
  EXPECT_FALSE(*original.Reported);
  EXPECT_EQ(shown(&copy), "_ _");
  EXPECT_TRUE(*original.Reported);
  EXPECT_EQ(Messages().back(), "Main.hs:6:1: constructor K has no field w");

  // A constructor the own table does not hold: the written patterns, unchecked.
  EXPECT_EQ(shown(record({{"b", q}, {"a", p}}, "Other")), "q p");
  Table_Environment none;
  // K is unknown to this empty environment, so y gets no wildcard and only the written p remains.
  EXPECT_EQ(shown(record({{"x", p}}, "K", &none)), "p");

  const CP::Instance* core = record({{"y", p}})->To_Core();
  EXPECT_EQ(core->Show(), "K _ p");
  // Show keeps the record form as written, while the lowered pattern above is positional and
  // complete.
  EXPECT_EQ(record({{"x", p}})->Show(), "K {x = p}");
}

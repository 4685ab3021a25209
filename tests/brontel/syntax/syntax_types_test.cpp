// Type nodes and qualified types: Core types, the two predefined constructors, synonyms expanded bottom-up, heads.
#include "brontel/syntax/syntax_types.hpp"

#include <gtest/gtest.h>

#include "brontel/core/core_qualifiers.hpp"
#include "brontel/core/data_types.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "kelm/base/exceptions.hpp"
#include "tests/brontel/foundations/type_test_support.hpp"

using namespace Type_Test_Support;
namespace ST = Brontel::Syntax::Types;
namespace SQ = Brontel::Syntax::Qualified_Types;
namespace TS = Brontel::Core::Type_Synonyms;

namespace {

// The helpers below put this one location on each node they build, so tests that use them alone
// say nothing about how locations are carried.
const Brontel::Source::Source_Location Here{0, 2, 3};
ST::Reference TC(const std::string& name) { return ST::Constructor(Here, name); }
ST::Reference TV(const std::string& name) { return ST::Variable(Here, name); }
ST::Reference TA(ST::Reference f, ST::Reference x) { return ST::Application(Here, f, x); }

}  // namespace

TEST(Syntax_Types, Constructors_And_Variables) {
  // The two predefined constructors are compared directly with the values of CT, while the other
  // names below go through CT::Equal.
  EXPECT_EQ(TC("(->)")->To_Core(), CT::Arrow_Type());
  EXPECT_EQ(TC("[]")->To_Core(), CT::List_Type_Constructor());
  EXPECT_TRUE(CT::Equal(TC("Widget")->To_Core(), Con("Widget")));
  EXPECT_TRUE(CT::Equal(TC("(,)")->To_Core(), Con("(,)")));
  EXPECT_TRUE(CT::Equal(TV("a")->To_Core(), Var("a")));
  EXPECT_EQ(TV("a")->Kind(), Kn::Star);
  // Application is curried: the arrow applied to a, and that applied to ([] b), lowers to a ->
  // [b].
  EXPECT_TRUE(CT::Equal(TA(TA(TC("(->)"), TV("a")), TA(TC("[]"), TV("b")))->To_Core(), Fn(Var("a"), CT::List_Of(Var("b")))));
  // A constructor with an empty name is refused when the node is built, before any lowering.
  EXPECT_THROW(ST::Constructor(Here, ""), Kelm::Assertion_Error);
}

TEST(Syntax_Types, Synonyms_Expand_Where_They_Are_Saturated) {
  // type Text = [Char]; type Pair a = (a, a).
  TS::Add(N("Text_Syn"), 0, CT::String_Type());
  TS::Declare(N("Pair_Syn"), Brontel::Names::Name_Array({N("a")}), CT::Pair_Type(Var("a"), Var("a")));
  EXPECT_TRUE(CT::Equal(TC("Text_Syn")->To_Core(), CT::String_Type()));
  // Pair_Syn takes one parameter and gets none here, so it stays a plain constructor instead of
  // expanding.
  EXPECT_TRUE(CT::Equal(TC("Pair_Syn")->To_Core(), Con("Pair_Syn")));
  // One argument saturates it: Int replaces a in (a, a), which gives (Int, Int).
  EXPECT_TRUE(CT::Equal(TA(TC("Pair_Syn"), TC("Int"))->To_Core(), CT::Pair_Type(Con("Int"), Con("Int"))));
  EXPECT_TRUE(CT::Equal(TA(TC("[]"), TC("Text_Syn"))->To_Core(), CT::List_Of(CT::String_Type())));
  // The expansion works at each depth: Text_Syn becomes [Char], Pair_Syn of that becomes ([Char],
  // [Char]), and Maybe, not being a synonym, stays around the result.
  EXPECT_TRUE(CT::Equal(TA(TC("Maybe"), TA(TC("Pair_Syn"), TC("Text_Syn")))->To_Core(),
                       App(Con("Maybe"), {CT::Pair_Type(CT::String_Type(), CT::String_Type())})));
}

TEST(Syntax_Types, Heads_Texts_And_Deep_Types) {
  ST::Reference v = TV("m");
  // Head follows the function side of nested applications, so ((m a) b) leads back to v itself.
  EXPECT_EQ(TA(TA(v, TV("a")), TV("b"))->Head(), v);
  ST::Reference c = TC("Either");
  EXPECT_EQ(c->Head(), c);
  EXPECT_EQ(TA(TA(c, TV("a")), TV("b"))->Head(), c);

  // The left operand is itself an arrow, so its text needs parentheses; without them it would read
  // as a -> (b -> [a]).
  ST::Reference arrow = TA(TA(TC("(->)"), TA(TA(TC("(->)"), TV("a")), TV("b"))), TA(TC("[]"), TV("a")));
  EXPECT_EQ(arrow->Show(), "(a -> b) -> [a]");
  EXPECT_EQ(TA(TC("Maybe"), TA(TA(TC("(,)"), TV("a")), TA(TC("IO"), TC("()"))))->Show(), "Maybe (a, IO ())");

  // An arrow chain of 100,000 arguments lowers on an explicit stack.
  ST::Reference chain = TV("r");
  // Each pass adds one arrow in front and nests the old chain as its result, so the depth grows by
  // one per argument and recursion per level could exhaust the call stack.
  for (int i = 0; i < 100000; ++i) chain = TA(TA(TC("(->)"), TV("a")), chain);
  EXPECT_EQ(Brontel::Data_Types::Arrow_Count(chain->To_Core()), 100000);
}

TEST(Syntax_Types, Qualified_Types) {
  // This location differs from Here, which both parts carry, so the check on bare->Location can
  // pass only with the location of the whole application.
  ST::Reference t = ST::Application(Brontel::Source::Source_Location{0, 4, 8}, TC("Maybe"), TV("a"));
  SQ::Reference bare = SQ::Qualified_Type(Brontel::Core::Predicates::Predicate_Array(), t);
  EXPECT_EQ(bare->Location, t->Location);
  EXPECT_EQ(bare->Predicate_Count, 0);
  const auto* core = SQ::To_Core(*bare);
  EXPECT_TRUE(Brontel::Core::Qualified_Types::Predicates(*core).Is_Empty());
  // With no predicates the text has neither a context nor the "=>".
  EXPECT_EQ(bare->Show(), "Maybe a");

  const Brontel::Core::Predicates::Predicate_Array context(
      {Brontel::Core::Predicates::Predicate("Eq", Var("a")), Brontel::Core::Predicates::Predicate("Show", Var("a"))});
  SQ::Reference q = SQ::Qualified_Type(context, t);
  EXPECT_EQ(q->Predicate_Count, 2);
  EXPECT_EQ(SQ::Predicates(*q), context);
  // The predicate array starts at index 1, not 0.
  EXPECT_EQ(SQ::Predicates(*q).First(), 1);
  EXPECT_EQ(Brontel::Core::Qualified_Types::Predicates(*SQ::To_Core(*q)), context);
  EXPECT_EQ(q->Show(), "(Eq a,Show a) => Maybe a");
  // The context is valid, so the null type alone is the cause of the refusal.
  EXPECT_THROW(SQ::Qualified_Type(context, nullptr), Kelm::Constraint_Error);
}

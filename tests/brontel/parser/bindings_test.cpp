// Tests of the bindings parser: how left-hand sides are classified, signatures, guards and where blocks, pattern
// bindings turned into equations, and the errors that end a binding.
#include "brontel/parser/bindings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brontel/parser/lexical.hpp"
#include "tests/brontel/parser/parse_support.hpp"

namespace P = Brontel::Parser;
namespace PB = Brontel::Parser::Bindings;
namespace X = Brontel::Parser::Lexical;
namespace Src = Brontel::Source;
using namespace Parse_Support;

namespace {

struct Case {
  const char* Text;
  const char* Group;  // the group's items; "raised" when the binding gave up
  std::vector<std::string> Messages = {};
};

class Bindings : public Parse_Test {
 protected:
  // The group filled by PARSE from TEXT, fresh names made readable.
  template <class Parser>
  std::string Fill(std::string_view text, Parser parse) {
    Open(text);
    group_ = New_Recording();
    try {
      parse(*group_);
    } catch (const P::Parse_Error&) {
      EXPECT_TRUE(group_->Items.empty()) << text << ": a binding that gave up added " << group_->Show();
      return "raised";
    }
    return Readable(group_->Show());
  }
  template <class Parser>
  void Check(const std::vector<Case>& cases, Parser parse) {
    for (const Case& c : cases) {
      Brontel::Errors::End_Collect();
      Brontel::Errors::Begin_Collect(false);
      EXPECT_EQ(Fill(c.Text, parse), c.Group) << c.Text;
      EXPECT_EQ(Messages(), c.Messages) << c.Text;
    }
  }
  void Check_Binding(const std::vector<Case>& cases) {
    Check(cases, [this](SB::Instance& group) { PB::Parse_Binding(context_, group); });
  }
  void Check_Block(const std::vector<Case>& cases) {
    Check(cases, [this](SB::Instance& group) { PB::Parse_Bindings(context_, group); });
  }

  Recording_Bindings* group_ = nullptr;
};

}  // namespace

TEST_F(Bindings, FunctionEquations) {
  Check_Binding({
      {"x = 1", "x = 1"},
      {"f x y = g y x", "f x y = g y x"},
      {"_ = e", "_ = e"},
      {"f (Just x) [] = x", "f (Just x) [] = x"},
      {"(+) x y = x", "+ x y = x"},
      {"x + y = x", "+ x y = x"},
      {"x `plus` y = x", "plus x y = x"},
      {"Just a `op` b = a", "op (Just a) b = a"},
      {"(f . g) x = f (g x)", ". f g x = f (g x)"},
      {"(x ++ y) z = z", "++ x y z = z"},
      {"(f x) y = y", "f x y = y"},
      {"f x | x = 1", "f x = let {_a True = 1; _a False = _b} in _a x |> _b"},
  });
}

TEST_F(Bindings, GuardsAndWhere) {
  // The where group scopes over every guard and body, and the chain falls
  // through to the name handed to the group.
  Check_Binding({
      {"f x y | x > y = x | otherwise = y where z = 0",
       "f x y = let {z = 0} in let {_a True = x; _a False = let {_b True = y; _b False = _c} in _b "
       "otherwise} in _a ((>) x y) |> _c"},
      {"f = z where { z = 0 ; w = 1 }", "f = let {z = 0; w = 1} in z"},
      {"(a, b) = p where p = q", "_a = let {p = q} in p; a = let {_b ((,) a b) = a} in _b _a; "
                                 "b = let {_c ((,) a b) = b} in _c _a"},
  });
}

TEST_F(Bindings, Signatures) {
  Check_Binding({
      {"f :: Int -> Int", "f :: Int -> Int"},
      {"f, g, (+) :: a", "f :: a; g :: a; + :: a"},
      {"f x :: Int", "f :: Int", {"expect a single name in type Binding"}},
      {"f, 1 :: Int", "", {"expected an identifier"}},
      {"f, g = 1", ""},  // not a signature after all: nothing, and no word of it here
  });
  Open("f, g :: Int; x = 1");
  group_ = New_Recording();
  PB::Parse_Binding(context_, *group_);
  EXPECT_EQ(group_->Items.size(), 2u);
  EXPECT_EQ(X::Current_Kind(), P::TOK_SEMI);  // the binding ends at its type
}

TEST_F(Bindings, PatternBindingsBecomeEquations) {
  // A pattern that can fail has its selector fail at the binding's place,
  // a failed match as an equation's (the leading NUL).
#define PATTERN_FAILS "error \"\\0user input:1:1: Irrefutable pattern failed\""
  const char* const cons_pair = "_a = e; x = let {_b ((:) x xs) = x; _b _ = " PATTERN_FAILS "} in _b _a; "
                                "xs = let {_c ((:) x xs) = xs; _c _ = " PATTERN_FAILS "} in _c _a";
  Check_Binding({
      {"(x : xs) = e", cons_pair},
      {"x : xs = e", cons_pair},
      {"(x, _) = e", "_a = e; x = let {_b ((,) x _) = x} in _b _a"},
      {"p@(Just y) = e", "_a = e; p = let {_b p@(Just y) = p; _b _ = " PATTERN_FAILS "} in _b _a; "
                         "y = let {_c p@(Just y) = y; _c _ = " PATTERN_FAILS "} in _c _a"},
      {"Just x = m", "_a = m; x = let {_b (Just x) = x; _b _ = " PATTERN_FAILS "} in _b _a"},
      {"a :+ b = e", "_a = e; a = let {_b ((:+) a b) = a; _b _ = " PATTERN_FAILS "} in _b _a; "
                     "b = let {_c ((:+) a b) = b; _c _ = " PATTERN_FAILS "} in _c _a"},
      {"[a, 1] = e", "_a = e; a = let {_b ((:) a ((:) 1 [])) = a; _b _ = " PATTERN_FAILS "} in _b _a"},
      {"(x : y : zs) = e",
       "_a = e; x = let {_b ((:) x ((:) y zs)) = x; _b _ = " PATTERN_FAILS "} in _b _a; "
       "y = let {_c ((:) x ((:) y zs)) = y; _c _ = " PATTERN_FAILS "} in _c _a; "
       "zs = let {_d ((:) x ((:) y zs)) = zs; _d _ = " PATTERN_FAILS "} in _d _a"},
      {"(_, _) = e", "_a = e"},
      {"\"s\" = e", "_a = e"},  // a string is a pattern of list constructors
      {"Just x | x > 0 = 1", "", {"a pattern binding cannot have guards"}},
  });
#undef PATTERN_FAILS
  // Every equation of the binding stands at its first token.
  Open("  (a, b) = e");
  group_ = New_Recording();
  PB::Parse_Binding(context_, *group_);
  ASSERT_EQ(group_->Items.size(), 3u);
  for (const auto& item : group_->Items) EXPECT_EQ(Src::Column(item.Location), 3) << item.Name;
}

TEST_F(Bindings, SelectorsAreMonomorphicAndWhereGroupsAreNot) {
  Open("(a, b) = p where p = q");
  group_ = New_Recording();
  PB::Parse_Binding(context_, *group_);
  ASSERT_EQ(group_->Items.size(), 3u);
  EXPECT_FALSE(Group_Of(group_->Items[0].Body).Monomorphic);  // t = let (where) in p
  EXPECT_TRUE(Group_Of(group_->Items[1].Body).Monomorphic);   // a = let s (a, b) = a in s t
  EXPECT_TRUE(Group_Of(group_->Items[2].Body).Monomorphic);
}

TEST_F(Bindings, ErrorsThatEndTheBinding) {
  Check_Binding({
      {"f x ;", "raised", {"expected '::', '=' or '|' at ';'"}},
      {"f x", "raised", {"expected '::', '=' or '|' at the end of the text"}},
      // One operator per infix left-hand side.
      {"x : y : zs = e", "raised", {"expected '::', '=' or '|' at ':'"}},
      {"a + b + c = e", "raised", {"expected '::', '=' or '|' at '+'"}},
      {"(1) = x", "raised", {"syntax error"}},
      {"'c' = x", "raised", {"syntax error"}},
      {"Just x y z", "raised", {"syntax error"}},
      {"x + = e", "raised", {"expected an atomic expression"}},
  });
}

TEST_F(Bindings, LazyPatternsAreRefused) {
  // "~" is no operator of a left-hand side: f ~x = e must not define (~).
  Check_Binding({
      {"~(a, b) = e", "raised", {"lazy patterns are not supported"}},
      {"f ~x = x", "raised", {"lazy patterns are not supported"}},
      {"f x ~y = x", "raised", {"lazy patterns are not supported"}},
      {"Just a ~b = a", "raised", {"lazy patterns are not supported"}},
  });
}

TEST_F(Bindings, Blocks) {
  Check_Block({
      {"{ x = 1 ; y = 2 }", "x = 1; y = 2"},
      {"{}", ""},
      {"{ ; ; }", ""},
      {"{ ; x = 1 ; ; y = 2 ; }", "x = 1; y = 2"},
      {"{ x = 1 y = 2 }", "x = 1 y", {"missing '}'"}},
      {"x = 1", "x = 1", {"expected '{'", "missing '}'"}},
  });
  Open("{ x = 1 } z");
  group_ = New_Recording();
  PB::Parse_Bindings(context_, *group_);
  EXPECT_EQ(X::Current_Text(), "z");
}

TEST_F(Bindings, AtBinding) {
  for (auto [text, expected] : std::vector<std::pair<const char*, bool>>{{"f", true},
                                                                         {"Just", true},
                                                                         {"(", true},
                                                                         {"[", true},
                                                                         {"+", true},
                                                                         {"`op`", true},
                                                                         {"1", false},
                                                                         {"\"s\"", true},  // a string's pattern binding
                                                                         {"=", false},
                                                                         {";", false}}) {
    Open(text);
    EXPECT_EQ(PB::At_Binding(), expected) << text;
  }
}

// Tests of the expression parser: fixities, infix resolution, primary and atomic forms, sections, records, lists
// and comprehensions, lambda, let, if, case, do and its desugaring, guards, and the nesting bound.
#include "brontel/parser/expressions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brontel/foundations/scopes.hpp"
#include "brontel/syntax/syntax_expressions_records.hpp"
#include "brontel/syntax/syntax_pattern_binds.hpp"
#include "brontel/parser/lexical.hpp"
#include "tests/brontel/parser/parse_support.hpp"

namespace P = Brontel::Parser;
namespace PE = Brontel::Parser::Expressions;
namespace X = Brontel::Parser::Lexical;
namespace Src = Brontel::Source;
using namespace Parse_Support;

namespace {

// A case that gives no Messages still checks them: Check compares the whole list, so an empty
// default asserts that the text parses without a single diagnostic.
struct Case {
  const char* Text;
  const char* Tree;                       // readable, fresh names renamed
  std::vector<std::string> Messages = {};  // in order
};

// The fixture turns a text into a printable tree and compares it with the tree and messages a Case
// expects. An operator that gets no entry in SetUp, such as +++, falls back to infixl 9, and
// several cases rely on that.
class Expressions : public Parse_Test {
 protected:
  void SetUp() override {
    Parse_Test::SetUp();
    // The Prelude's fixities, under the texts as written: these contexts
    // have no environment.
    PE::Set_Fixity("+", "Prelude", PE::Associativity::Left, 6);
    PE::Set_Fixity("-", "Prelude", PE::Associativity::Left, 6);
    PE::Set_Fixity("*", "Prelude", PE::Associativity::Left, 7);
    PE::Set_Fixity("==", "Prelude", PE::Associativity::None, 4);
    PE::Set_Fixity(".", "Prelude", PE::Associativity::Right, 9);
    PE::Set_Fixity("div", "Prelude", PE::Associativity::Left, 7);
    // Equal priority with opposite directions: a text that mixes these two forms a group that
    // can't be read either way, which is what the "cannot mix" cases need.
    PE::Set_Fixity("<+", "Test", PE::Associativity::Left, 6);
    PE::Set_Fixity("+>", "Test", PE::Associativity::Right, 6);
  }

  // The expression at the start of TEXT, or "raised" when the parse gave up.
  std::string Parse(std::string_view text) {
    // Only Parse_Error turns into "raised"; another exception escapes and fails the test. An error
    // the parser recovers from gives a tree as usual and shows up in Messages() alone, so a case
    // has to check both.
    Open(text);
    try {
      last_ = PE::Parse_Expression(context_);
      return Readable(last_->Show());
    } catch (const P::Parse_Error&) {
      // Cleared so that a text that raised does not leave the tree of the text before it.
      last_ = nullptr;
      return "raised";
    }
  }

  // Runs the cases as independent texts. The checks are EXPECT, so one wrong case is reported with
  // its text and the rest still run.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // A fresh list for each case: an equal diagnostic is stored only once.
      Brontel::Errors::End_Collect();
      Brontel::Errors::Begin_Collect(false);
      EXPECT_EQ(Parse(c.Text), c.Tree) << c.Text;
      // Must follow the Parse above, which is what fills the collected list.
      EXPECT_EQ(Messages(), c.Messages) << c.Text;
    }
  }

  PE::Expression last_ = nullptr;
};

// The cast is to a reference, so a node that is not an application throws std::bad_cast and fails
// the test instead of yielding a null pointer. Applications are curried: for f x y this returns
// the node of f x, and Argument_Of returns y.
const SE::Instance* Function_Of(const SE::Instance* e) { return dynamic_cast<const SE::Applications::Instance&>(*e).Left; }
const SE::Instance* Argument_Of(const SE::Instance* e) { return dynamic_cast<const SE::Applications::Instance&>(*e).Right; }
// The operator of a two-operand application op l r.
const SE::Instance* Operator_Of(const SE::Instance* e) { return Function_Of(Function_Of(e)); }

}  // namespace

// Operators are grouped by priority and, within one priority, by direction. Where a group has no
// common direction the parser reports it and still returns a tree that nests to the right, so a ==
// b == c comes out as (==) a ((==) b c) with one message.
TEST_F(Expressions, InfixResolution) {
  // In a == b + c == d the + at 6 takes b and c first, and the clash is then between the two == at
  // 4. Prefix minus takes part as an infixl 6 operator, so - a +> b clashes with the infixr 6 of
  // +>, while a <+ b + c mixes two infixl 6 operators and is fine.
  Check({
      {"a + b * c", "(+) a ((*) b c)"},
      {"a * b + c", "(+) ((*) a b) c"},
      {"a - b - c", "(-) ((-) a b) c"},
      {"a : b : c", "(:) a ((:) b c)"},
      {"f . g . h", "(.) f ((.) g h)"},
      {"a +++ b +++ c", "(+++) ((+++) a b) c"},
      // One priority group with no common direction has no reading.
      {"a <+ b +> c", "(<+) a ((+>) b c)",
       {"cannot mix '<+' [infixl 6] and '+>' [infixr 6] in one infix expression without parentheses"}},
      {"a == b == c", "(==) a ((==) b c)",
       {"cannot mix '==' [infix 4] and '==' [infix 4] in one infix expression without parentheses"}},
      {"- a +> b", "negate ((+>) a b)",
       {"cannot mix 'prefix -' [infixl 6] and '+>' [infixr 6] in one infix expression without parentheses"}},
      {"a == b + c == d", "(==) a ((==) ((+) b c) d)",
       {"cannot mix '==' [infix 4] and '==' [infix 4] in one infix expression without parentheses"}},
      {"a +> b +> c", "(+>) a ((+>) b c)"},
      {"a <+ b + c", "(+) ((<+) a b) c"},
      {"a + x `div` y", "(+) a (div x y)"},
      {"f x + g y", "(+) (f x) (g y)"},
      {"x", "x"},
  });
}

// Prefix minus on a literal becomes part of the literal; on anything else it is an application of
// negate. It binds like infixl 6: - a * b negates the product, - a + b negates a alone. After an
// operator of priority 6 or more it is reported, yet the tree is built; after == at 4 it is
// accepted. A second minus directly after the first can't start an operand, so that parse raises.
TEST_F(Expressions, PrefixMinus) {
  Check({
      {"-5", "-5"},
      {"- 2.5", "-2.5"},
      {"- x", "negate x"},
      {"- a * b", "negate ((*) a b)"},
      {"- a + b", "(+) (negate a) b"},
      {"a - b", "(-) a b"},
      {"a == - b", "(==) a (negate b)"},
      {"a * - b", "(*) a (negate b)", {"a negation can't follow '*' unless it is in parentheses"}},
      {"a + - b", "(+) a (negate b)", {"a negation can't follow '+' unless it is in parentheses"}},
      {"- - a", "raised", {"expected an expression at '-'"}},
  });
}

// A literal that is too large is replaced by 0 and the parse goes on, so the text gives a single
// message. The value 2147483648 passes only as the operand of a prefix minus: in a - 2147483648
// the minus is binary and the literal is refused. Leading zeros stay in the text and do not count
// towards the size.
TEST_F(Expressions, IntegerLiteralsBeyond32BitsAreRefusedOnce) {
  Check({
      {"2147483647", "2147483647"},
      {"- 2147483648", "-2147483648"},  // 2^31 only as the negative literal
      {"0002147483647", "0002147483647"},
      {"2147483648", "0", {"the integer literal 2147483648 is beyond 32 bits"}},
      {"99999999999 + 1", "(+) 0 1", {"the integer literal 99999999999 is beyond 32 bits"}},
      {"a - 2147483648", "(-) a 0", {"the integer literal 2147483648 is beyond 32 bits"}},
      {"f (-2147483648) 2147483648", "f (-2147483648) 0", {"the integer literal 2147483648 is beyond 32 bits"}},
  });
}

// An application written side by side takes the position of its argument, not of its function. In
// f x y the outer node is therefore at column 5 and the inner f x at column 3, while f itself is
// at column 1.
TEST_F(Expressions, LocationsOfApplications) {
  Open("f x y");
  PE::Expression e = PE::Parse_Expression(context_);
  EXPECT_EQ(Src::Column(e->Location), 5);                // y's
  EXPECT_EQ(Src::Column(Function_Of(e)->Location), 3);   // x's
  EXPECT_EQ(Src::Column(Function_Of(Function_Of(e))->Location), 1);

  Open("ab + cd");  // both applications and the operator at the left operand
  e = PE::Parse_Expression(context_);
  EXPECT_EQ(Src::Column(e->Location), 1);
  EXPECT_EQ(Src::Column(Operator_Of(e)->Location), 1);
  EXPECT_EQ(Src::File_Name(e->Location), "user input");
}

TEST_F(Expressions, OperatorNodes) {
  // A constructor operator, back-quoted constructor or qualified constructor
  // builds a constructor node; anything else a variable node.
  struct Expect {
    const char* Text;
    bool Constructor;
  };
  for (const Expect& x : {Expect{"a `Cons` b", true}, Expect{"a :+ b", true}, Expect{"a + b", false},
                          Expect{"a `div` b", false}}) {
    Open(x.Text);
    PE::Expression e = PE::Parse_Expression(context_);
    // Constructor_Name gives an empty string for a node that is not a constructor, so emptiness
    // has to be the opposite of the expected flag.
    EXPECT_EQ(SE::Constructors::Constructor_Name(*Operator_Of(e)).empty(), !x.Constructor) << x.Text;
  }
  // These calls bypass the parser. The part after the qualifier decides the kind: M.Just is a
  // constructor, but M.+ is a variable although its text begins with a capital letter.
  EXPECT_EQ(PE::Operator_Expression(Src::Source_Location(), "M.Just")->Kind(), SE::Expression_Kind::Constructor);
  EXPECT_EQ(PE::Operator_Expression(Src::Source_Location(), "M.Just")->Show(), "M.Just");
  EXPECT_EQ(PE::Operator_Expression(Src::Source_Location(), "M.+")->Kind(), SE::Expression_Kind::Variable);
  EXPECT_EQ(PE::Operator_Expression(Src::Source_Location(), ":")->Kind(), SE::Expression_Kind::Constructor);
}

// A tuple is its constructor applied to the components, with one comma fewer than components: (a,
// b, c) gives (,,) a b c. Most unclosed forms recover with what was read, as (a b does, but a
// tuple without its closing parenthesis raises. The diagnostic is recorded before the raise, so
// raised cases list it too.
TEST_F(Expressions, PrimaryForms) {
  Check({
      {"()", "()"},
      {"(,)", "(,)"},
      {"(,,)", "(,,)"},
      {"(,, x", "(,,) x", {"expected ')'"}},
      {"(+)", "(+)"},
      {"(-)", "(-)"},
      {"(x)", "x"},
      {"'a'", "'a'"},
      {"\"hi\"", "\"hi\""},
      {"(a, b)", "(,) a b"},
      {"(a, b, c)", "(,,) a b c"},
      // A tuple left open loses its declaration: it would take in the rest.
      {"(a, b", "raised", {"missing ')'"}},
      {"[ )", "[]", {"missing list"}},
      {"(a b", "a b", {"expected ')'"}},
      {"then", "raised", {"expected an expression at 'then'"}},
      {")", "raised", {"expected an expression at ')'"}},
      {"x@then", "raised", {"expected an atomic expression"}},
  });
  // Show() can't tell these two apart in kind, so the nodes are inspected directly: a
  // parenthesised : is a constructor, a parenthesised + a variable.
  Open("(:)");
  EXPECT_EQ(PE::Parse_Expression(context_)->Kind(), SE::Expression_Kind::Constructor);
  Open("(+)");
  EXPECT_EQ(PE::Parse_Expression(context_)->Kind(), SE::Expression_Kind::Variable);
}

// A section with the operand on the left is a partial application, so (1 +) is (+) 1. With the
// operand on the right it needs a lambda, since the missing argument comes first: (+ 1) is \$x ->
// (+) ($x) 1. A leading minus makes no section; (- 1) is the literal -1.
TEST_F(Expressions, Sections) {
  // An operand with an operator of the same priority is accepted only when the direction allows
  // it. (a + b +) is fine as + groups to the left, but (+ a + b) would have to read as ($x + a) +
  // b and is reported. (+> a +> b) is the mirror case and passes. In the reported cases with a
  // complete operand the section is still built.
  Check({
      {"(+ 1)", "\\$x -> (+) ($x) 1"},
      {"(1 +)", "(+) 1"},
      {"(`div` 2)", "\\$x -> div ($x) 2"},
      {"(a * b +)", "(+) ((*) a b)"},
      {"(a + b *)", "(*) ((+) a b)", {"the operand of a section with '*' must bind more tightly than it"}},
      {"(a + b +)", "(+) ((+) a b)"},
      {"(+ a * b)", "\\$x -> (+) ($x) ((*) a b)"},
      {"(+> a +> b)", "\\$x -> (+>) ($x) ((+>) a b)"},
      {"(== - a)", "\\$x -> (==) ($x) (negate a)"},
      {"(+ a + b)", "\\$x -> (+) ($x) ((+) a b)", {"the operand of a section with '+' must bind more tightly than it"}},
      {"(* a + b)", "\\$x -> (*) ($x) ((+) a b)", {"the operand of a section with '*' must bind more tightly than it"}},
      {"(+ - a)", "\\$x -> (+) ($x) (negate a)", {"a negation can't follow '+' unless it is in parentheses"}},
      {"(<+ a +> b)", "\\$x -> (<+) ($x) ((+>) a b)",
       {"cannot mix '<+' [infixl 6] and '+>' [infixr 6] in one infix expression without parentheses"}},
      {"(- 1)", "-1"},
      {"(-x)", "negate x"},
      {"(+ then", "(+)", {"syntax error in operator section"}},
      {"(+ 1", "1", {"expected ')'"}},
  });
}

// A section has one of three shapes: the bare operator, a partial application or a lambda. Each
// text is unwrapped by the kind of its root until the operator node is reached, which must be a
// constructor in all of them.
TEST_F(Expressions, SectionsOfConstructorOperatorsBuildConstructors) {
  for (const char* text : {"(: [])", "(`Cons` xs)", "(:)", "(x :)", "(`Cons`)"}) {
    Open(text);
    PE::Expression e = PE::Parse_Expression(context_);
    // Stays the whole expression for (:) and (`Cons`), where there is nothing to unwrap.
    const SE::Instance* op = e;
    if (e->Kind() == SE::Expression_Kind::Lambda)  // \$x -> op $x e
      op = Operator_Of(dynamic_cast<const SE::Lambdas::Instance&>(*e).Expr);
    else if (e->Kind() == SE::Expression_Kind::Application)  // op x
      op = Function_Of(e);
    EXPECT_EQ(op->Kind(), SE::Expression_Kind::Constructor) << text;
  }
}

// A qualifier is resolved to the module it stands for, so M.x becomes Data.Things.x. A name that
// can't be resolved is reported and kept as written. A qualified operator is accepted between
// operands, but at the start of an expression it raises.
TEST_F(Expressions, QualifiedNamesResolveThroughTheScope) {
  Test_Environment things("Data.Things");
  things.Exports = {"x", "Con"};
  auto scope = Brontel::Scopes::Create("Main");
  scope->Add_Module("M", &things);
  // The context gets a plain pointer while the local scope keeps ownership, and that scope was
  // given the address of things. Both must live through the Check below.
  context_.Scope = scope.get();
  Check({
      {"M.x", "Data.Things.x"},
      {"M.Con y", "Data.Things.Con y"},
      {"a M.+ b", "M.+ a b", {"module M does not export +"}},
      {"Q.x", "Q.x", {"no imported module is named Q"}},
      {"M.+", "raised", {"expected an expression at 'M'"}},
  });
}

// Both @ and record braces bind more tightly than application, so f x { a = 1 } updates x and not
// f x. A construction may have no fields, an update needs one. A trailing comma is accepted, but a
// lone comma raises, as do a field name that is not a variable, a missing = and a missing closing
// brace.
TEST_F(Expressions, AsPatternsAndRecords) {
  Test_Environment env("Main");
  context_.Env = &env;
  Check({
      {"x@(Just y)", "x@(Just y)"},
      {"(f x)@y", "f@y", {"expected a variable before '@'"}},
      {"Just@y", "@y", {"expected a variable before '@'"}},
      {"Point {}", "Point {}"},
      {"Point { x = 1, }", "Point {x = 1}"},
      {"r {}", "r", {"a record update needs at least one field"}},
      {"r { a = 1 } { b = 2 }", "r {a = 1} {b = 2}"},
      {"Point { , }", "raised", {"expected a field name"}},
      {"Point { X = 1 }", "raised", {"expected a field name"}},
      {"Point { + = 1 }", "raised", {"expected a field name"}},
      {"Point { x 1 }", "raised", {"expected '='"}},
      {"Point { x = 1 ", "raised", {"missing '}'"}},
  });
  Open("f x@(Just y) z");
  PE::Expression e = PE::Parse_Expression(context_);
  ASSERT_EQ(SE::Arguments(*e).Length(), 2u);
  // The argument array counts from 1, so this is x@(Just y), the first of the two arguments.
  EXPECT_EQ(SE::Arguments(*e)(1)->Kind(), SE::Expression_Kind::As_Pattern);
  Open("f x { a = 1 }");
  e = PE::Parse_Expression(context_);
  EXPECT_EQ(Argument_Of(e)->Kind(), SE::Expression_Kind::Record_Update);
  Open("Point { x = 1 }");
  e = PE::Parse_Expression(context_);
  ASSERT_EQ(e->Kind(), SE::Expression_Kind::Record_Construction);
  // The construction node keeps the environment of the context it was parsed in; the address is
  // compared, so it must be the same object.
  EXPECT_EQ(dynamic_cast<const SE::Records::Construction_Instance&>(*e).Env, &env);
}

// An annotation has no node of its own. The expression is bound to a fresh name that carries the
// type signature, and the let returns that name. Inside a tuple the annotation covers its own
// component only: (x, y :: Int) leaves x as it is.
TEST_F(Expressions, TypeAnnotations) {
  Check({
      {"x :: Int", "let {_a = x; _a :: Int} in _a"},
      {"(x :: Int)", "let {_a = x; _a :: Int} in _a"},
      {"(x, y :: Int)", "(,) x (let {_a = y; _a :: Int} in _a)"},
  });
}

// List elements become a chain of (:) that ends in [], and ranges become calls of the enumFrom
// family. After an error inside the brackets the first element stands for the whole list. [1 ; 2]
// + 3 also shows that parsing resumes behind the closing bracket, since the + 3 is still applied.
TEST_F(Expressions, Lists) {
  Check({
      {"[x]", "(:) x []"},
      {"[a, b, c]", "(:) a ((:) b ((:) c []))"},
      {"[1 ..]", "enumFrom 1"},
      {"[1, 3 ..]", "enumFromThen 1 3"},
      {"[1 .. 10]", "enumFromTo 1 10"},
      {"[1, 3 .. 9]", "enumFromThenTo 1 3 9"},
      {"[1 .. 10 )", "enumFromTo 1 10", {"missing ']'"}},
      {"[1, 3 .. 9 )", "enumFromThenTo 1 3 9", {"expected ']'"}},
      {"[1 .. )", "1", {"syntax error in list expression"}},
      {"[1, )", "1", {"expected an expression"}},
      {"[1, 2 3", "1", {"expected ',', '..', or ']'"}},
      {"[1 ; 2] + 3", "(+) 1 3", {"missing list element"}},
      {"[1 ; 2", "1", {"missing list element"}},
  });
  Open("[a, b]");  // nil stands at the closing bracket
  PE::Expression e = PE::Parse_Expression(context_);
  // The tree is (:) a ((:) b []), so two steps along the last argument lead to nil.
  EXPECT_EQ(Src::Column(Argument_Of(Argument_Of(e))->Location), 6);
}

// Qualifiers are translated from left to right, each wrapping what follows it. A generator becomes
// concatMap, a condition becomes a local function with [] for False, and a let encloses the rest.
// A generator whose pattern can fail, such as Just y, gets a second equation _ = [], so elements
// that do not match are dropped.
TEST_F(Expressions, Comprehensions) {
  Check({
      {"[x | x <- xs, even x]", "concatMap (\\x -> let {_a True = (:) x []; _a False = []} in _a (even x)) xs"},
      {"[y | Just y <- ms]", "let {_a (Just y) = (:) y []; _a _ = []} in concatMap _a ms"},
      {"[x | let y = 2, x <- [y]]", "let {y = 2} in concatMap (\\x -> (:) x []) ((:) y [])"},
      {"[(x, y) | x <- a, y <- b]", "concatMap (\\x -> concatMap (\\y -> (:) ((,) x y) []) b) a"},
      {"[x | ]", "raised", {"expected a qualifier"}},
      {"[x | x <- xs", "concatMap (\\x -> (:) x []) xs", {"missing ']'"}},
  });
}

TEST_F(Expressions, PreludeNamesOutsideThePrelude) {
  // With another current module, the names that desugaring puts in are written with their module:
  // enumFrom becomes Prelude.enumFrom and True becomes Prelude.True. Names from the text itself
  // stay as they were.
  Brontel::Prelude_Names::Set_Current_Module("Main");
  Check({
      {"[1 ..]", "Prelude.enumFrom 1"},
      {"- x", "Prelude.negate x"},
      {"do { a; b }", "Prelude.>> a b"},
      {"if c then a else b", "let {_a Prelude.True = a; _a Prelude.False = b} in _a c"},
  });
}

// Parameters that are plain variables give nested lambdas; as soon as one is a pattern, all of
// them become the arguments of one local function. Since parameters are read up to the arrow, \x e
// takes e as a second parameter and has no body left, hence its two messages. In \x do { e } the
// keyword ends the parameters, so the body survives.
TEST_F(Expressions, LambdaLetIf) {
  Check({
      {"\\x y -> e", "\\x -> \\y -> e"},
      {"\\(Just x) -> x", "let {_a (Just x) = x} in _a"},
      {"\\x (a, b) -> a", "let {_a x ((,) a b) = a} in _a"},
      {"\\ -> e", "\\_ -> e", {"missing lambda variable"}},
      {"\\x do { e }", "\\x -> e", {"missing ->"}},
      {"\\x e", "raised", {"missing ->", "expected an expression at the end of the text"}},
      {"\\x -> a + b", "\\x -> (+) a b"},
      {"let { x = 1 } in x", "let {x = 1} in x"},
      {"let { x = 1 } x", "let {x = 1} in x", {"expected 'in' or a binding at 'x'"}},
      {"let x = 1 in x + 1", "let {x = 1} in (+) x 1"},
      {"if c then a else b", "let {_a True = a; _a False = b} in _a c"},
      {"if c else b", "let {_a True = True; _a False = False} in _a c", {"missing 'then'"}},
      {"if c then a", "let {_a True = a; _a False = False} in _a c", {"missing 'else'"}},
  });
  // Two conditionals take two fresh names.
  EXPECT_EQ(Parse("(if a then b else c, if d then e else f)"),
            "(,) (let {_a True = b; _a False = c} in _a a) (let {_b True = e; _b False = f} in _b d)");
}

// The alternatives become equations of one fresh function that is applied to the scrutinee. Guards
// become a chain of functions over True and False, where each False leads to the next guard and
// the last one to a fall-through name. Guards joined by a comma are a conjunction: p | a, b tests
// b only when a is True, and is False otherwise.
TEST_F(Expressions, CaseAlternativesAndGuards) {
  // A where belongs to the whole alternative, so its let stands outside the guard chain and z is
  // visible in every guard and body. Using = for -> or leaving out of is reported and parsed on; a
  // case without alternatives becomes undefined.
  Check({
      {"case x of { Just y | y > 0 -> 1 ; _ -> 0 }",
       "let {_a (Just y) = let {_b True = 1; _b False = _c} in _b ((>) y 0); _a _ = 0} in _a x"},
      {"case n of { -1 -> a ; _ -> b }", "let {_a (-1) = a; _a _ = b} in _a n"},
      {"case v of { x : xs -> x }", "let {_a ((:) x xs) = x} in _a v"},
      {"case v of { p | a, b -> e }",
       "let {_a p = let {_b True = e; _b False = _c} in _b (let {_d True = b; _d False = False} in _d a)} in _a v"},
      {"case v of { p | a -> 1 | b -> 2 | c -> 3 }",
       "let {_a p = let {_b True = 1; _b False = let {_c True = 2; _c False = let {_d True = 3; "
       "_d False = _e} in _d c} in _c b} in _b a} in _a v"},
      {"case v of { p | a -> 1 | b -> z where { z = 0 } }",
       "let {_a p = let {z = 0} in let {_b True = 1; _b False = let {_c True = z; _c False = _d} in _c b} "
       "in _b a} in _a v"},
      {"case v of { Just x = x }", "let {_a (Just x) = x} in _a v", {"missing '->'"}},
      {"case do { v } { x -> 1 }", "let {_a x = 1} in _a v", {"missing 'of'"}},
      {"case v of {}", "undefined", {"a case needs at least one alternative"}},
      // An alternative after another without a ';' ends the parse: the rest
      // would only be reported for what follows from it.
      {"case a of { x -> case x of { y -> 1 } z -> 2 }", "raised", {"missing ';' before this alt"}},
  });
}

TEST_F(Expressions, LocalFunctionsAreMonomorphicAndGuardsFallThrough) {
  // The local functions of case, lambdas with patterns, conditionals and
  // comprehensions are monomorphic; let, where and annotation groups are not.
  struct Expect {
    const char* Text;
    bool Monomorphic;
  };
  for (const Expect& x : {Expect{"case x of { y -> y }", true}, Expect{"\\(Just x) -> x", true},
                          Expect{"if c then a else b", true}, Expect{"[y | Just y <- ms]", true},
                          Expect{"let { x = 1 } in x", false}, Expect{"x :: Int", false}}) {
    Open(x.Text);
    EXPECT_EQ(Group_Of(PE::Parse_Expression(context_)).Monomorphic, x.Monomorphic) << x.Text;
  }
  Open("case v of { p -> z where { z = 0 } }");
  const SB::Group& alternatives = Group_Of(PE::Parse_Expression(context_));
  // The case group around it is monomorphic, but the where group inside the alternative must not
  // inherit that.
  EXPECT_FALSE(Group_Of(alternatives.Bindings.at(0).Equations.at(0).Expr).Monomorphic);

  // A guarded alternative falls through to the name its chain ends in; the
  // next alternative has no guards and falls through to nothing.
  Open("case x of { Just y | y -> 1 ; _ -> 0 }");
  const SB::Group& group = Group_Of(PE::Parse_Expression(context_));
  // Both alternatives are equations of a single binding, not two bindings.
  ASSERT_EQ(group.Bindings.size(), 1u);
  const auto& equations = group.Bindings[0].Equations;
  ASSERT_EQ(equations.size(), 2u);
  const SB::Group& chain = Group_Of(equations[0].Expr);  // _b True = 1; _b False = fall
  ASSERT_EQ(chain.Bindings.at(0).Equations.size(), 2u);
  EXPECT_FALSE(equations[0].Fallthrough.empty());
  // The printed trees show no binding for this name, as with _c in the first case test above. The
  // Fallthrough field of the equation is what ties it to the next alternative, so the two must
  // agree.
  EXPECT_EQ(chain.Bindings[0].Equations[1].Expr->Show(), equations[0].Fallthrough);
  EXPECT_EQ(equations[1].Fallthrough, "");
}

// Statements nest to the right: x <- m becomes >>= with a lambda over the rest, a plain statement
// becomes >>, and a let encloses the rest. Empty statements are skipped. A bind whose pattern can
// fail is not turned into a lambda but keeps a Pattern_Bind node.
TEST_F(Expressions, DoBlocks) {
  Check({
      {"do { x <- getLine; let { n = length x }; print n; return () }",
       "(>>=) getLine (\\x -> let {n = length x} in (>>) (print n) (return ()))"},
      {"do { f x }", "f x"},
      {"do { let { x = 1 } in f x }", "let {x = 1} in f x"},
      {"do { Just y <- m; f y }", "Just y <- m; f y"},
      {"do { a ; ; b }", "(>>) a b"},
      {"do { a b }", "a b"},
      {"do { a do { b } } x", "raised", {"missing ';' before this statement"}},
  });
  Open("do { Just y <- m; f y }");
  PE::Expression e = PE::Parse_Expression(context_);
  ASSERT_EQ(e->Kind(), SE::Expression_Kind::Pattern_Bind);
  // The node carries the operator for success and the function for failure itself, so both can be
  // checked here although Show() prints only the bind.
  const auto& bind = dynamic_cast<const SE::Pattern_Binds::Instance&>(*e);
  EXPECT_EQ(bind.Bind->Show(), "(>>=)");
  EXPECT_EQ(bind.Fail->Show(), "fail");
}

// Here then and else start in the column of if, so the layout rule puts a virtual semicolon before
// each of them. The parser has to drop it, or the conditional would end after its condition.
TEST_F(Expressions, ThenAndElseMayBeginLinesOfADoBlock) {
  EXPECT_EQ(Parse("do\n  if c\n  then a\n  else b\n"), "let {_a True = a; _a False = b} in _a c");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  Open("; x");  // a semicolon before anything else stays
  // The token after the semicolon is x and not then, so the call must leave the current token
  // alone.
  PE::Skip_Semicolon_Before(P::TOK_THEN);
  EXPECT_EQ(X::Current_Kind(), P::TOK_SEMI);
}

// A block that ends in a let gets () as its body, and an empty block becomes () altogether, so
// there is a tree to go on with after the error.
TEST_F(Expressions, DoBlocksWithoutAFinalExpressionAreErrors) {
  Check({
      {"do { let { x = 1 } }", "let {x = 1} in ()", {"the last statement of a do block must be an expression"}},
      {"do { a; let { x = 1 } }", "(>>) a (let {x = 1} in ())",
       {"the last statement of a do block must be an expression"}},
      {"do { }", "()", {"a do block must have at least one statement"}},
  });
  // The error stands at the block.
  Open("f (do { })");
  (void)PE::Parse_Expression(context_);
  const auto diagnostics = Brontel::Errors::Diagnostics();
  ASSERT_FALSE(diagnostics.empty());
  // Column 4 is the do keyword in f (do { }), not the closing brace where the lack of a statement
  // becomes apparent.
  EXPECT_EQ(diagnostics.back().Position.Column, 4);
}

TEST_F(Expressions, ABindingAsTheLastStatementWarnsThroughTheDiagnostics) {
  // The capture has to enclose the parse: it proves that the warning goes to the collected
  // diagnostics and is not printed as well.
  testing::internal::CaptureStdout();
  const std::string tree = Parse("do { a; x <- m }");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The bound name is dropped and the right side of the binding serves as the final expression.
  EXPECT_EQ(tree, "(>>) a m");
  const auto diagnostics = Brontel::Errors::Diagnostics();
  ASSERT_EQ(diagnostics.size(), 2u);
  EXPECT_TRUE(diagnostics[0].Is_Warning);
  EXPECT_EQ(diagnostics[0].Message, "binding cannot be the last expression");
  EXPECT_EQ(diagnostics[0].Position.Column, 9);  // the statement's
  EXPECT_EQ(diagnostics[0].Position.File, "user input");
  EXPECT_FALSE(diagnostics[1].Is_Warning);
  EXPECT_EQ(diagnostics[1].Message, "the last statement of a do block must be an expression");
}

// A lazy pattern raises wherever a pattern can stand: in lambdas, alternatives, binds, generators
// and let bindings. There is no recovery, and the refusal is the single message.
TEST_F(Expressions, LazyPatternsAreRefused) {
  Check({
      {"\\ ~(a, b) -> a", "raised", {"lazy patterns are not supported"}},
      {"\\x ~y -> x", "raised", {"lazy patterns are not supported"}},
      {"case v of { ~(a, b) -> a }", "raised", {"lazy patterns are not supported"}},
      {"case v of { x -> 1 ; ~y -> 2 }", "raised", {"lazy patterns are not supported"}},
      {"do { ~(a, b) <- m ; f a }", "raised", {"lazy patterns are not supported"}},
      {"[a | ~(a, b) <- xs]", "raised", {"lazy patterns are not supported"}},
      {"let { ~(a, b) = e } in a", "raised", {"lazy patterns are not supported"}},
  });
}

// The parser recurses on nesting, so input this deep has to end in a Parse_Error before the native
// stack runs out. The forms differ because each goes down through other parse functions.
TEST_F(Expressions, DeepNestingEndsWithADiagnostic) {
  for (const std::string& open : {std::string("("), std::string("["), std::string("\\x -> "), std::string("x@"),
                                  std::string("let { y = 1 } in "), std::string("if a then b else ")}) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += open;
    text += "x";
    EXPECT_EQ(Parse(text), "raised") << open;
    // The list is not restarted between the forms, so only its last entry is compared; further
    // down the size is compared with before for the same reason.
    EXPECT_EQ(Messages().back(), "nested too deeply") << open;
  }
  // Below the bound the nesting is parsed.
  const std::size_t before = Messages().size();
  const int depth = PE::Maximum_Nesting - 10;
  const std::string text = std::string(depth, '(') + "x" + std::string(depth, ')');
  EXPECT_EQ(Parse(text), "x");
  EXPECT_EQ(Messages().size(), before);
}

TEST_F(Expressions, EveryFormParsesAtTheDeepestNestingTheBoundAdmits) {
  // Each form at the greatest depth that still parses: the native stack
  // holds it, and that depth is not absurdly small for any form.
  struct Form {
    const char* Open;
    const char* Close;
    const char* Prefix = "";
    const char* Suffix = "";
  };
  // Tells only whether the parse raised. A text with recovered errors counts as parsed, which is
  // why Messages() is checked separately at the end of the loop.
  auto parses = [this](const std::string& text) {
    Open(text);
    try {
      (void)PE::Parse_Expression(context_);
      return true;
    } catch (const P::Parse_Error&) {
      return false;
    }
  };
  for (const Form& f : {Form{"(", ")"}, Form{"[", "]"}, Form{"\\x -> ", ""}, Form{"x@", ""},
                        Form{"let { y = ", " } in y"}, Form{"let { f y | y = ", " where { z = 0 } } in f"},
                        Form{"case x of { y -> ", " }"}, Form{"case x of { y | y -> ", " }"}, Form{"do { ", " }"},
                        Form{"do { y <- ", " ; z }"}, Form{"if a then ", " else b"}, Form{"f (", ") y"},
                        Form{"[y | y <- ", "]"}, Form{"(y, ", ")"}, Form{"R { f = ", " }"},
                        Form{"[", "]", "x :: "}, Form{"Either (", ") a", "(x :: ", ")"}}) {
    // Builds Prefix, then depth times Open, x, depth times Close, then Suffix. For the form f (
    // with ) y, a depth of 2 gives f (f (x) y) y.
    auto nested = [&f](int depth) {
      std::string text = f.Prefix;
      for (int i = 0; i < depth; ++i) text += f.Open;
      text += "x";
      for (int i = 0; i < depth; ++i) text += f.Close;
      return text + f.Suffix;
    };
    // Every form nests at least one level per step, so the bound's depth
    // raises; the deepest depth that parses is found by halving.
    int deepest = 0;
    // The search keeps two facts: depth deepest parses and depth raises does not. The end values
    // are assumed, not tried. While they are more than 1 apart the middle lies strictly between
    // them, so the gap shrinks until raises is deepest + 1.
    int raises = PE::Maximum_Nesting + 1;
    while (raises - deepest > 1) {
      const int middle = (deepest + raises) / 2;
      (parses(nested(middle)) ? deepest : raises) = middle;
    }
    // Fails for a form that uses up more than about three levels of the bound per step.
    EXPECT_GE(deepest, PE::Maximum_Nesting / 3) << f.Prefix << f.Open;
    // The search has left the messages of its failed attempts behind. From here the list must hold
    // nothing after the deepest parse and exactly one message after the next depth.
    Brontel::Errors::End_Collect();
    Brontel::Errors::Begin_Collect(false);
    EXPECT_TRUE(parses(nested(deepest))) << f.Prefix << f.Open;
    EXPECT_EQ(Messages(), std::vector<std::string>{}) << f.Prefix << f.Open;
    EXPECT_FALSE(parses(nested(deepest + 1))) << f.Prefix << f.Open;
    EXPECT_EQ(Messages(), std::vector<std::string>{"nested too deeply"}) << f.Prefix << f.Open;
  }
}

// Length must not count as nesting: operands, elements, statements and qualifiers may go on for
// 20000 items without reaching the bound.
TEST_F(Expressions, LongFlatFormsNeedNoNesting) {
  std::string sum = "x";
  std::string list = "[x";
  std::string block = "do { x";
  for (int i = 0; i < 20000; ++i) {
    sum += " + x";
    list += ", x";
    block += "; x";
  }
  // Dropping the first character removes the opening bracket of the list, so the last text is a
  // comprehension with some 20000 conditions x.
  for (const std::string& text : {sum, list + "]", block + " }", "[x | " + std::string(list.substr(1)) + " ]"}) {
    Open(text);
    EXPECT_NO_THROW((void)PE::Parse_Expression(context_));
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// The fixity table.

TEST_F(Expressions, DefaultFixities) {
  // An operator without an entry is infixl 9, and the empty module shows that the value is a
  // default and not a declaration. The colon has a default of its own, infixr 5, which an entry in
  // the table overrides.
  EXPECT_EQ(PE::Get_Fixity("never.declared"), (PE::Fixity{PE::Associativity::Left, 9, ""}));
  EXPECT_EQ(PE::Get_Fixity(":"), (PE::Fixity{PE::Associativity::Right, 5, ""}));
  PE::Set_Fixity(":", "Prelude", PE::Associativity::Left, 3);
  EXPECT_EQ(PE::Get_Fixity(":"), (PE::Fixity{PE::Associativity::Left, 3, "Prelude"}));
  EXPECT_EQ(Parse("a : b : c"), "(:) ((:) a b) c");
  // Removes the entry again, so that the colon falls back to infixr 5.
  PE::Fixity_Table().erase(":");
}

// A declaration is stored under the module's name, a dot and the operator, so M.+++ and N.+++ are
// separate entries. Declaring the same operator twice in a module warns, and the later fixity
// replaces the earlier.
TEST_F(Expressions, DeclaredFixitiesAreKeyedByModule) {
  Test_Environment m("M");
  P::Parse_Context in_m;
  in_m.Env = &m;
  Open("x");
  const std::int32_t errors_before = Brontel::Errors::Error_Count();
  PE::Declare_Fixity(in_m, "+++", PE::Associativity::Left, 6);
  PE::Declare_Fixity(in_m, "+++", PE::Associativity::Right, 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"warning: redefinition of operator +++"});
  EXPECT_EQ(Brontel::Errors::Error_Count(), errors_before);  // a warning, not an error
  EXPECT_EQ(PE::Get_Fixity("M.+++"), (PE::Fixity{PE::Associativity::Right, 2, "M"}));
  EXPECT_FALSE(PE::Fixity_Table().contains("+++"));
  EXPECT_EQ(PE::Fixity_Key(in_m, "+++"), "M.+++");

  // The same text in another module is another entry.
  Test_Environment n("N");
  P::Parse_Context in_n;
  in_n.Env = &n;
  PE::Declare_Fixity(in_n, "+++", PE::Associativity::Left, 8);
  EXPECT_EQ(PE::Fixity_Priority(in_m, "+++"), 2);
  EXPECT_EQ(PE::Fixity_Priority(in_n, "+++"), 8);

  // An imported operator is looked up under its origin; ":" as it is.
  n.Origins["<$>"] = "Prelude.<$>";
  EXPECT_EQ(PE::Fixity_Key(in_n, "<$>"), "Prelude.<$>");
  EXPECT_EQ(PE::Fixity_Key(in_n, ":"), ":");
  // Without an environment the text is the key.
  EXPECT_EQ(PE::Fixity_Key(P::Parse_Context(), "+++"), "+++");
}

// The qualifier P stands for module Q, which exports <?>, so the key is Q.<?>. With no scope to
// resolve the qualifier, as in the last check, the text stays the key.
TEST_F(Expressions, QualifiedOperatorKeys) {
  Test_Environment q("Q");
  q.Exports = {"<?>"};
  Test_Environment main("Main");
  auto scope = Brontel::Scopes::Create("Main");
  scope->Add_Module("P", &q);
  P::Parse_Context context;
  context.Env = &main;
  context.Scope = scope.get();
  EXPECT_EQ(PE::Fixity_Key(context, "P.<?>"), "Q.<?>");
  PE::Set_Fixity("P.<?>", "", PE::Associativity::Left, 1);  // a key as written wins
  EXPECT_EQ(PE::Fixity_Key(context, "P.<?>"), "P.<?>");
  EXPECT_EQ(PE::Fixity_Key(P::Parse_Context{&main, nullptr}, "P.<!>"), "P.<!>");
}

// The fixity is looked up while an expression is parsed. Before the declaration <?> is infixl 9
// and groups to the left; the same text parsed afterwards groups to the right.
TEST_F(Expressions, AFixityDeclarationAffectsOnlyLaterExpressions) {
  Test_Environment m("Later");
  context_.Env = &m;
  EXPECT_EQ(Parse("a <?> b <?> c"), "(<?>) ((<?>) a b) c");
  PE::Declare_Fixity(context_, "<?>", PE::Associativity::Right, 4);
  EXPECT_EQ(Parse("a <?> b <?> c"), "(<?>) a ((<?>) b c)");
  EXPECT_EQ(Parse("a <?> b + c"), "(<?>) a ((+) b c)");  // + has no entry under Later.+: Left 9
}

TEST_F(Expressions, IterationListsEveryEntryOnce) {
  PE::Set_Fixity("T.<<>>", "T", PE::Associativity::None, 3);
  PE::Set_Fixity("T.<<>>", "T", PE::Associativity::None, 3);  // an image loaded twice
  const PE::Fixity_Definition_Array all = PE::Iterate_Fixities();
  EXPECT_EQ(all.First(), 1);
  // Together with the count below this shows that the array repeats nothing: setting the same key
  // twice replaces the entry, so T.<<>> must turn up once.
  EXPECT_EQ(all.Length(), PE::Fixity_Table().size());
  int found = 0;
  for (const PE::Fixity_Definition& d : all.Elements())
    if (d.Name == "T.<<>>") {
      ++found;
      EXPECT_EQ(d.Module, "T");
      EXPECT_EQ(d.Associativity, PE::Associativity::None);
      EXPECT_EQ(d.Priority, 3);
    }
  EXPECT_EQ(found, 1);
}

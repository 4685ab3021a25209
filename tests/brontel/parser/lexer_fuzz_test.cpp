// Fuzz test of the lexer, the layout rule and the token interface over random and mutated Haskell texts.
// BRONTEL_PARSER_FUZZ_CASES sets the number of cases (default 10,000), BRONTEL_PARSER_FUZZ_SEED the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/parser/lexer.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/parser.hpp"

namespace P = Brontel::Parser;
namespace L = Brontel::Parser::Lexer;
namespace X = Brontel::Parser::Lexical;

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number is read as
// 0, and with 0 cases the loop does not run at all.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// Starting points for Mutated_Text. They bring together layout blocks, nested comments, string
// gaps, escapes, qualified operators and tabs, so that a small change lands in the middle of such
// a construct.
const char* const Corpus[] = {
    "module Main (main, T(..), module M) where\n\nimport qualified Data.List as L\nimport M hiding (f)\n\n"
    "data T = A | B Int deriving (Eq, Show)\n\nmain :: IO ()\nmain = do\n  let x = 1\n      y = 0x1F + 0o17\n"
    "  print (x + y)\n  case x of\n    1 -> putStrLn \"one\\n\\tgap\\\n       \\end\"\n    _ -> return ()\n",
    "f x | x > 0 = g x where g y = y * 2.5e-3\n     | otherwise = L.foldr (+) 0 [1..10]\n-- comment\n"
    "{- nested {- comment -} -}\nh = \\a b -> a `div` b\nk = M.N.Con M.+ `M.f` ' ' '\\'' '\\x41'\n",
    "class Eq a => C a where\n\tm :: a -> a\n\tm = id\ninstance C Int where { m x = x ; }\n"
    "infixl 6 <+>\nx <+> y = let { a = x } in a\nz = if True then 1 else 2\n",
    "xs = [ (a, b) | a <- [1, 3 .. 9], let b = a ^ 2, even b ]\nr = R { f1 = 1, f2 = \"\\SOH\\&\\DEL\" }\n"
    "foreign import vorn \"prim\" p :: Int -> Int\nq = do { a <- m ; b } >>= \\_ -> False..\n",
};

// Whole tokens stand beside beginnings that lack their rest, such as {- or 0x or a single quote.
// Pieces are joined without separators, so neighbours can merge into tokens that are not listed
// here.
const char* const Fragments[] = {
    "module", "where", "let",  "in",   "do",  "of",   "case", "if",   "then", "else", "data", "import", " = ",
    "->",     "<-",    "=>",   "::",   "|",   "\\",   "..",   ".",    "(",    ")",    "[",    "]",      "{",
    "}",      ";",     ",",    "`",    "x",   "Foo",  "M.",   "M.+",  ".+",   "0x",   "0o7",  "1e",     "2.5",
    "1e+3",   "007",   "'",    "\"",   "\\",  "\\&",  "\\^",  "\\SO", "\\12", "--",   "-->",  "{-",     "-}",
    "{-#",    "\n",    "\n  ", "\n\t", " ",   "\t",   "\r",   "#",    "_",    "x'",   ":",    "@",      "~",
};

// Joins up to 119 pieces; with none the text is empty, which the lexer must also accept. Of eight
// draws, on average one is an arbitrary byte, one a run of up to 11 spaces that shifts the layout
// columns, and six are fragments.
std::string Random_Text(std::mt19937_64& random) {
  std::string text;
  const int count = static_cast<int>(random() % 120);
  for (int i = 0; i < count; ++i) {
    switch (random() % 8) {
      case 0: text.push_back(static_cast<char>(random() % 256)); break;
      case 1: text += std::string(random() % 12, ' '); break;
      default: text += Fragments[random() % std::size(Fragments)]; break;
    }
  }
  return text;
}

std::string Mutated_Text(std::mt19937_64& random) {
  std::string text = Corpus[random() % std::size(Corpus)];
  const int mutations = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < mutations; ++i) {
    // The position may equal the size, so that insertions can also happen at the very end.
    // Changing or deleting a byte needs an existing one, hence the checks in those two cases.
    std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 6) {
      case 0:  // flip a byte
        if (at < text.size()) text[at] = static_cast<char>(random() % 256);
        break;
      case 1:  // delete a run
        if (at < text.size()) text.erase(at, random() % 16);
        break;
      case 2:  // insert a fragment
        text.insert(at, Fragments[random() % std::size(Fragments)]);
        break;
      case 3: {  // duplicate a slice elsewhere
        // An earlier mutation may have emptied the text, and the remainder by its size would then
        // divide by zero.
        if (text.empty()) break;
        std::size_t from = random() % text.size();
        std::string slice = text.substr(from, random() % 40);
        text.insert(at, slice);
        break;
      }
      case 4:  // cut the text short
        text.resize(at);
        break;
      default:  // shift a line
        text.insert(at, std::string(random() % 9, random() % 2 ? ' ' : '\t'));
        break;
    }
  }
  return text;
}

// What every scan must satisfy.
void Check_Scan(const std::string& text) {
  // The fatal checks leave this function only, so the caller has to ask HasFatalFailure()
  // afterwards. The check for an empty list comes first because back() needs an element.
  L::Token_Vectors tokens;
  L::Diagnostic_Vectors diagnostics;
  L::Scan(text, tokens, diagnostics);
  ASSERT_FALSE(tokens.empty());
  ASSERT_EQ(tokens.back().Kind, P::TOK_END_OF_FILE);
  std::int32_t line = 1;
  // Leaves out the last token, so the kind check inside also proves that end of file occurs
  // nowhere but at the end.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const L::Token& t = tokens[i];
    ASSERT_GT(t.Kind, P::TOK_END_OF_FILE);
    ASSERT_LT(t.Kind, P::Token_Kind_Count);
    ASSERT_GE(t.Line, line);
    ASSERT_GE(t.Column, 1);
    ASSERT_GE(t.Indent, t.Column);
    line = t.Line;
    if (t.Kind == P::TOK_CHARACTER_LITERAL || t.Kind == P::TOK_BAD_CHARACTER) {
      // The text is the decoded character and not its spelling: '\x41' has one byte here.
      ASSERT_EQ(t.Text.size(), 1u);
    }
    if (t.Kind == P::TOK_IDENTIFIER) {
      ASSERT_FALSE(t.Text.empty());
    }
  }
  ASSERT_GE(tokens.back().Line, line);
  for (const L::Diagnostic& d : diagnostics) {
    ASSERT_GE(d.Line, 1);
    ASSERT_GE(d.Column, 1);
    ASSERT_FALSE(d.Message.empty());
  }
}

// Reads the current session as a careless parser would, then drains it; the
// end of the text must be reached within a bound, with every virtual token a
// brace or semicolon.
void Drive_Session(std::mt19937_64& random, std::size_t raw_tokens) {
  // The count grows with the text and can exceed its tokens, so some runs keep calling the
  // operations after the end has been reached.
  const int operations = static_cast<int>(random() % (4 * raw_tokens + 40));
  for (int i = 0; i < operations; ++i) {
    const auto kind = static_cast<P::Token_Kind>(1 + random() % (P::Token_Kind_Count - 1));
    switch (random() % 16) {
      case 0: X::Expect(kind, X::Token_Kind_Array{P::TOK_SEMI, P::TOK_RIGHT_BRACE}); break;
      case 1: X::Expect_Left_Brace(); break;
      case 2: X::Close_Block(); break;
      case 3: X::Skip_To_Recovery(); break;
      case 4: X::Skip_Past(X::Token_Kind_Array{kind}, X::Token_Kind_Array{P::TOK_SEMI}); break;
      case 5: X::Close_Implicit_Block(); break;
      case 6: (void)X::Kind_At(1 + random() % 12); (void)X::Text_At(random() % 12); break;
      case 7:
        // Here and in the next cases a parse function is called only if its At test accepts the
        // current token.
        if (P::At_Name()) (void)P::Parse_Name();
        break;
      case 8:
        if (P::At_Identifier()) (void)P::Parse_Qualified_Name();
        break;
      case 9:
        if (P::At_Prefix_Name()) (void)P::Parse_Module_Name();
        break;
      case 10:
        if (P::At_Qualified_Operator()) (void)P::Parse_Qualified_Operator();
        break;
      case 11:
        (void)P::At_Constructor();
        (void)P::At_Variable();
        (void)P::Current_Location();
        (void)X::Current_Character();
        break;
      default: X::Advance(); break;
    }
  }
  // Layout adds virtual tokens to the raw ones, so the limit is generous: 50 raw tokens allow 1500
  // steps. A stream that keeps producing braces fails here instead of looping forever.
  const std::size_t bound = 10 * raw_tokens + 1000;
  for (std::size_t steps = 0;; ++steps) {
    ASSERT_LT(steps, bound) << "the stream does not end";
    // Virtual tokens are checked first, so the loop ends only at a real end of file, after the
    // virtual tokens before it have been read.
    if (X::Current_Is_Virtual()) {
      const P::Token_Kind kind = X::Current_Kind();
      ASSERT_TRUE(kind == P::TOK_LEFT_BRACE || kind == P::TOK_RIGHT_BRACE || kind == P::TOK_SEMI);
      ASSERT_TRUE(X::Current_Text().empty());
    } else if (X::Current_Kind() == P::TOK_END_OF_FILE) {
      break;
    }
    X::Advance();
  }
  // Looking ahead beyond the end must keep giving end of file.
  ASSERT_EQ(X::Kind_At(5), P::TOK_END_OF_FILE);
}

}  // namespace

TEST(Lexer_Fuzz, RandomAndMutatedTexts) {
  // The supplied texts go with the test's own compilation state.
  Brontel::Compilation::State state;
  const Brontel::Compilation::Activation active(state);
  const std::uint64_t cases = Setting("BRONTEL_PARSER_FUZZ_CASES", 10000);
  const std::uint64_t seed = Setting("BRONTEL_PARSER_FUZZ_SEED", 19);
  // One generator serves all cases, and each case draws from it after the ones before. To repeat
  // case n, run with the same seed and at least n + 1 cases.
  std::mt19937_64 random(seed);
  for (std::uint64_t n = 0; n < cases; ++n) {
    const std::string text = random() % 2 ? Random_Text(random) : Mutated_Text(random);
    SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(seed));
    Check_Scan(text);
    if (HasFatalFailure()) return;
    Brontel::Errors::Begin_Collect(false);
    L::Token_Vectors tokens;
    L::Diagnostic_Vectors diagnostics;
    L::Scan(text, tokens, diagnostics);
    // The text has to be supplied before Open_Source can find it under its supplied: name.
    Brontel::Sources::Supply("Fuzz", text, "");
    X::Open_Source("supplied:Fuzz.hs");
    X::Open_Text(text);  // a session over the same text on top; both are read
    Drive_Session(random, tokens.size());
    // Closing the text session makes the supplied source current again, and the second drive reads
    // that one from its start.
    X::Close_Source();
    // Skipped after a failure, but the closing calls around it still run, so that both sessions
    // and the collection are ended.
    if (!HasFatalFailure()) Drive_Session(random, tokens.size());
    X::Close_Source();
    Brontel::Errors::End_Collect();
    ASSERT_EQ(X::Current_Session(), nullptr);
    if (HasFatalFailure()) return;
  }
}

// Fuzz test of parsing expressions and types from text over random and mutated texts: every parse ends with a
// result or Parse_Error, closes its session and leaves the nesting count as it found it.
// BRONTEL_PARSER_FUZZ_CASES sets the number of cases (default 10,000), BRONTEL_PARSER_FUZZ_SEED the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/scopes.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/parser_text.hpp"
#include "tests/brontel/parser/parse_support.hpp"

namespace P = Brontel::Parser;
namespace PE = Brontel::Parser::Expressions;
namespace X = Brontel::Parser::Lexical;

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number is not
// rejected: strtoull returns 0 for it, which as a number of cases means that none is run.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// Starting points for Mutated_Text. A few edits leave most of such a text intact, so the parser
// gets deep into cases, blocks, comprehensions, records and types before it meets the damage.
const char* const Corpus[] = {
    "\\x (Just y) -> case x of { Just z | z > y, even z -> z ; n@(_ : _) -> - 1 ; _ -> y `div` 2 }",
    "do { x <- getLine ; let { n = length x } ; Just y <- m ; if n > 0 then print n else return () ; f $ g . h }",
    "[ (a, b) | a <- [1, 3 .. 9], let b = a ^ 2, even b, Just c <- [Nothing] ] ++ [x | x <- [1 ..]] ++ [1 .. 10]",
    "let { f x | x == 0 = 1 | otherwise = x * f (x - 1) where { g = 2 } ; (p, q) = (1, 2) ; h :: Int -> Int } in f 5",
    "R { f1 = 1, f2 = \"s\\n\" } { f1 = 2 } : (+ 1) : (1 +) : (`elem` xs) : (M.+ 1) : (:) : (,,) : (x :: Maybe a)",
    "(Eq a, Show b) => (a -> b) -> [Maybe (a, b)] -> M.T (->) () (,) [] b",
    "f x y = - 5 + (- x) * y == z && a M.<> b || c `M.f` d ; infixr 5 +++",
};

// Pieces for random texts and for insertions. Unclosed openers such as (((( build up nesting, and
// line breaks with and without indentation are included.
const char* const Fragments[] = {
    "let",  "in",  "do", "of",  "case", "if", "then", "else", "where", " = ", "->",   "<-", "=>", "::", "|",
    "\\",   "..",  ".",  "(",   ")",    "[",  "]",    "{",    "}",     ";",   ",",    "`",  "x",  "Foo", "M.",
    "M.+",  "-",   "+",  "1",   "2.5",  "'c'", "\"s\"", "\n", "\n  ", " ",  "_",    ":",  "@",  "~",  "Eq a =>",
    "Int",  "(+)", "()", "[]",  "(,)",  "x@", "{ a = 1 }", "((((", "[[[[", "\\x -> ",
};

std::string Random_Text(std::mt19937_64& random) {
  std::string text;
  // Between 0 and 59 pieces, so the empty text occurs as well.
  const int count = static_cast<int>(random() % 60);
  for (int i = 0; i < count; ++i) {
    // About one piece in ten is a raw byte of any value, including zero and those above 127.
    if (random() % 10 == 0)
      text.push_back(static_cast<char>(random() % 256));
    else
      text += Fragments[random() % std::size(Fragments)];
    // The blank keeps neighbouring pieces from running together, so x followed by Foo stays two
    // names.
    text += ' ';
  }
  return text;
}

std::string Mutated_Text(std::mt19937_64& random) {
  std::string text = Corpus[random() % std::size(Corpus)];
  const int mutations = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < mutations; ++i) {
    // The position may equal the length, which is valid for inserting and truncating. Overwriting
    // and erasing need an existing character and therefore test for it first.
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 5) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(random() % 256);
        break;
      case 1:
        if (at < text.size()) text.erase(at, random() % 12);
        break;
      case 2:
        text.insert(at, std::string(" ") + Fragments[random() % std::size(Fragments)] + " ");
        break;
      case 3: {
        // An earlier truncation may have emptied the text, and the remainder by a size of zero
        // below would be undefined.
        if (text.empty()) break;
        const std::size_t from = random() % text.size();
        // Copies up to 39 characters of the text to another place, which repeats or unbalances
        // brackets and keywords. substr makes a separate copy, so the ranges may overlap.
        text.insert(at, text.substr(from, random() % 40));
        break;
      }
      default:
        // Cuts off everything from the position on, possibly the whole text; later rounds can
        // insert into it again.
        text.resize(at);
        break;
    }
  }
  return text;
}

// Parses TEXT with PARSE; only Parse_Error may leave it, and the session
// over the text must be gone either way.
template <class Parse>
void Check_Parse(const std::string& text, Parse parse) {
  // An exception of another type is not caught here and so fails the test.
  try {
    parse(text);
  } catch (const P::Parse_Error&) {
  }
  // A fatal failure only returns from this function, so the caller has to ask for it before it
  // goes on.
  ASSERT_EQ(X::Current_Session(), nullptr);
}

}  // namespace

// One generator supplies every choice, so a seed fixes the whole run. To repeat case n, use the
// same seed and run at least n + 1 cases, since each case depends on the draws before it.
TEST(Expressions_Fuzz, RandomAndMutatedTexts) {
  const std::uint64_t cases = Setting("BRONTEL_PARSER_FUZZ_CASES", 10000);
  const std::uint64_t seed = Setting("BRONTEL_PARSER_FUZZ_SEED", 23);
  std::mt19937_64 random(seed);
  Parse_Support::Test_Environment env("Main");
  env.Classes = {{"Eq", "Eq"}};
  env.Type_Constructors = {{"Int", "Int"}};
  // The exports match the qualified names in the corpus, M.+, M.<>, M.f and M.T, so that these can
  // be resolved.
  Parse_Support::Test_Environment m("M");
  m.Exports = {"+", "<>", "f", "T"};
  auto scope = Brontel::Scopes::Create("Main");
  // The scope receives the address of m, which is declared earlier and therefore outlives it.
  scope->Add_Module("M", &m);
  // The first context keeps its defaults and the second has an environment and a scope, so texts
  // are parsed both with and without names to look up.
  P::Parse_Context contexts[2];
  contexts[1].Env = &env;
  contexts[1].Scope = scope.get();
  PE::Set_Fixity("Main.+", "Main", PE::Associativity::Left, 6);
  PE::Set_Fixity("Main.*", "Main", PE::Associativity::Left, 7);
  PE::Set_Fixity("Main.==", "Main", PE::Associativity::None, 4);

  Brontel::Errors::Begin_Collect(false);
  for (std::uint64_t n = 0; n < cases; ++n) {
    const std::string text = random() % 2 ? Random_Text(random) : Mutated_Text(random);
    SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(seed));
    const P::Parse_Context& context = contexts[random() % 2];
    // The same text goes to both parsers, so types reach the expression parser and expressions the
    // type parser.
    Check_Parse(text, [&](const std::string& t) { (void)P::Parse_Expression(context, t); });
    Check_Parse(text, [&](const std::string& t) { (void)P::Parse_Type(context, t); });
    // Goes no further after a session was left open, since the following cases would fail for that
    // reason alone.
    if (HasFatalFailure()) break;
    if (n % 500 == 0) {  // keep the list of diagnostics small
      Brontel::Errors::End_Collect();
      Brontel::Errors::Begin_Collect(false);
    }
  }
  // However the parses ended, the nesting count is back where it began: a
  // text nested just below the bound still parses.
  const int depth = PE::Maximum_Nesting - 5;
  EXPECT_NO_THROW((void)P::Parse_Expression(contexts[0], std::string(depth, '(') + "x" + std::string(depth, ')')));
  Brontel::Errors::End_Collect();
  // The table is shared by the whole program, so the entries made here would otherwise affect
  // tests that run later.
  PE::Fixity_Table().clear();
}

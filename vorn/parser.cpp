// The term text parser: a scanner over the text with a recursive descent of
// applications and terms. Positions count from 1, as the messages show them.
#include "vorn/parser.hpp"

#include <cstdint>
#include <string>

#include "vorn/compiler.hpp"

namespace Vorn::Parser {

using Terms::Term;

namespace {

constexpr std::size_t Max_Name_Length = 200;
// Brackets and lambdas nest by recursion; a text nested deeper than this is
// refused rather than left to overflow the native stack.
constexpr int Max_Nesting = 1000;

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  Term Parse_Text(const Definition_Procedure& define) {
    current_ = ' ';
    position_ = 0;
    Skip_Blanks();
    if (current_ == '!') {
      Advance();
      std::string name = Read_Name();
      Term term = Compiler::Compile(Parse_Application());
      if (define) define(name, term);
      return Terms::New_Primitive(Nil);
    }
    return Parse_Application();
  }

 private:
  // Position is past the last index, or on a carriage return that ends the text.
  bool At_End() const {
    return position_ > text_.size() || (position_ == text_.size() && text_.back() == '\r');
  }

  void Advance() {
    position_ += 1;
    current_ = position_ <= text_.size() ? text_[position_ - 1] : ' ';
  }

  void Skip_Blanks() {
    while (!At_End() && current_ == ' ') Advance();
  }

  static bool Is_Name_Character(char c) {
    return c != ' ' && c != '(' && c != ')' && c != '.' && c != '\\';
  }

  std::string Read_Name() {
    std::string name;
    while (!At_End() && Is_Name_Character(current_)) {
      if (name.size() == Max_Name_Length)
        throw Kelm::Constraint_Error("name longer than 200 characters at position " + std::to_string(position_));
      name += current_;
      Advance();
    }
    return name;
  }

  [[noreturn]] void Fail(const char* ending) const {
    throw Parse_Error("Position " + std::to_string(position_) + ending);
  }

  Term Parse_Application() {
    Skip_Blanks();
    if (At_End()) Fail(": expected expression");
    Term result = Parse_Term();
    for (;;) {
      Skip_Blanks();
      if (At_End() || current_ == ')') return result;
      result = Terms::New_Apply(result, Parse_Term());
    }
  }

  Term Parse_Term() {
    if (current_ == '(' || current_ == '\\') {
      if (nesting_ == Max_Nesting)
        throw Kelm::Constraint_Error("term nested deeper than 1000 levels at position " + std::to_string(position_));
      nesting_ += 1;
      Term t = Parse_Nested();
      nesting_ -= 1;
      return t;
    }
    return Classify(Read_Name());
  }

  // A bracketed application or a lambda, Current being "(" or the backslash.
  Term Parse_Nested() {
    if (current_ == '(') {
      Advance();
      Term inner = Parse_Application();
      if (current_ != ')') Fail(": expected ')'");
      Advance();
      return inner;
    }
    Advance();
    std::string variable = Read_Name();
    Skip_Blanks();
    if (current_ == '.') Advance();
    Term body = Parse_Application();
    return Terms::New_Lambda(variable, body);
  }

  Term Classify(const std::string& token) const {
    bool digits = true;
    for (char c : token) digits = digits && c >= '0' && c <= '9';
    if (digits) {
      if (token.empty()) throw Kelm::Constraint_Error("empty token at position " + std::to_string(position_));
      std::int64_t value = 0;
      for (char c : token) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) throw Kelm::Constraint_Error("integer out of range: " + token);
      }
      return Terms::New_Integer(static_cast<std::int32_t>(value));
    }
    if (token.size() == 1) {
      switch (token[0]) {
        case 'I': return Comb(Combinator::Comb_I);
        case 'S': return Comb(Combinator::Comb_S);
        case 'K': return Comb(Combinator::Comb_K);
        case 'B': return Comb(Combinator::Comb_B);
        case 'C': return Comb(Combinator::Comb_C);
        case 'Y': return Comb(Combinator::Comb_Y);
        default: break;
      }
    }
    if (token == "B*") return Comb(Combinator::Comb_B_Star);
    if (token == "C'") return Comb(Combinator::Comb_C_Prime);
    return Terms::New_Symbol(token);
  }

  static Term Comb(Combinator c) { return Terms::New_Primitive(Combinator_Object(c)); }

  std::string_view text_;
  std::size_t position_ = 0;
  char current_ = ' ';
  int nesting_ = 0;
};

}  // namespace

Term Parse(std::string_view text, const Definition_Procedure& define) {
  if (text.empty()) throw Kelm::Constraint_Error("empty term text");
  Scanner scanner(text);
  return scanner.Parse_Text(define);
}

}  // namespace Vorn::Parser

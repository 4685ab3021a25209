// The term text parser: a scanner over the text and the grammar of
// applications and terms, read with an explicit stack of open brackets and
// lambdas. Positions count from 1, as the messages show them.
#include "vorn/parser.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "vorn/compiler.hpp"

namespace Vorn::Parser {

using Terms::Term;

namespace {

constexpr std::size_t Max_Name_Length = 200;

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

  // An application and every application nested in it by brackets and
  // lambdas, with an explicit stack of the ones still open instead of
  // recursion: each open one has its terms so far (applied to the left) and
  // what closes it.
  Term Parse_Application() {
    enum class Closer { Outermost, Bracket, Lambda };
    struct Open {
      Closer closer;
      Term so_far;
      std::string variable;
    };
    std::vector<Open> open;
    open.push_back({Closer::Outermost, nullptr, {}});
    for (;;) {
      Skip_Blanks();
      Open& inner = open.back();
      if (inner.so_far == nullptr) {
        if (At_End()) Fail(": expected expression");
      } else if (At_End() || current_ == ')') {
        // The innermost application ends; it becomes a term of the one around it.
        Open done = std::move(open.back());
        open.pop_back();
        Term t = done.so_far;
        switch (done.closer) {
          case Closer::Outermost:
            return t;
          case Closer::Bracket:
            if (current_ != ')') Fail(": expected ')'");
            Advance();
            break;
          case Closer::Lambda:
            t = Terms::New_Lambda(done.variable, t);
            break;
        }
        Add_Term(open.back(), t);
        continue;
      }
      if (current_ == '(') {
        Advance();
        open.push_back({Closer::Bracket, nullptr, {}});
      } else if (current_ == '\\') {
        Advance();
        std::string variable = Read_Name();
        Skip_Blanks();
        if (current_ == '.') Advance();
        open.push_back({Closer::Lambda, nullptr, std::move(variable)});
      } else {
        Add_Term(open.back(), Classify(Read_Name()));
      }
    }
  }

  template <typename Open>
  static void Add_Term(Open& application, Term t) {
    application.so_far = application.so_far == nullptr ? t : Terms::New_Apply(application.so_far, t);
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
};

}  // namespace

Term Parse(std::string_view text, const Definition_Procedure& define) {
  if (text.empty()) throw Kelm::Constraint_Error("empty term text");
  Scanner scanner(text);
  return scanner.Parse_Text(define);
}

}  // namespace Vorn::Parser

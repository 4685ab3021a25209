// The lexer: one pass over 8-bit text, recording what is wrong beside the tokens.
#include "brontel/parser/lexer.hpp"

#include <limits>

#include "brontel/parser/escapes.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Parser {

namespace {

// Turns 8-bit text into a vector of tokens ending in an end-of-file token, and names token kinds
// for messages. Scan empties both output vectors and runs one Scanner, whose loop skips white
// space and comments, records where a token starts, then picks a scanning method by the first
// character. Those methods share one position that moves a character at a time. Problems go to the
// diagnostics while scanning carries on, so a faulty literal still yields a token. The tables here
// are indexed by token kind and must follow the order of the enumeration.
constexpr std::string_view Kind_Images[Token_Kind_Count] = {
    "TOK_NONE",
    "TOK_END_OF_FILE",
    "TOK_BAD_CHARACTER",
    "TOK_IDENTIFIER",
    "TOK_STRING_LITERAL",
    "TOK_CHARACTER_LITERAL",
    "TOK_INTEGER_LITERAL",
    "TOK_FLOAT_LITERAL",
    "TOK_ELSE",
    "TOK_IF",
    "TOK_THEN",
    "TOK_CASE",
    "TOK_OF",
    "TOK_DO",
    "TOK_TYPE",
    "TOK_CLASS",
    "TOK_WHERE",
    "TOK_INSTANCE",
    "TOK_DATA",
    "TOK_DERIVING",
    "TOK_IMPORT",
    "TOK_IN",
    "TOK_INFIX",
    "TOK_INFIXL",
    "TOK_INFIXR",
    "TOK_LET",
    "TOK_MODULE",
    "TOK_NEWTYPE",
    "TOK_FOREIGN",
    "TOK_EQUAL",
    "TOK_LAMBDA",
    "TOK_DOT_DOT",
    "TOK_VERTICAL_BAR",
    "TOK_RIGHT_ARROW",
    "TOK_LEFT_ARROW",
    "TOK_DOUBLE_RIGHT_ARROW",
    "TOK_COLON_COLON",
    "TOK_LEFT_PAREN",
    "TOK_RIGHT_PAREN",
    "TOK_COMMA",
    "TOK_SEMI",
    "TOK_LEFT_BRACKET",
    "TOK_RIGHT_BRACKET",
    "TOK_BACK_TICK",
    "TOK_LEFT_BRACE",
    "TOK_RIGHT_BRACE",
};

// Both literal kinds for numbers read "a number". The array size is fixed, so an entry too many
// fails to compile, but one too few leaves an empty spelling at the end without any error.
constexpr std::string_view Kind_Spellings[Token_Kind_Count] = {
    "no token",
    "the end of the text",
    "a character that is not Haskell",
    "a name",
    "a string",
    "a character",
    "a number",
    "a number",
    "'else'",
    "'if'",
    "'then'",
    "'case'",
    "'of'",
    "'do'",
    "'type'",
    "'class'",
    "'where'",
    "'instance'",
    "'data'",
    "'deriving'",
    "'import'",
    "'in'",
    "'infix'",
    "'infixl'",
    "'infixr'",
    "'let'",
    "'module'",
    "'newtype'",
    "'foreign'",
    "'='",
    "'\\'",
    "'..'",
    "'|'",
    "'->'",
    "'<-'",
    "'=>'",
    "'::'",
    "'('",
    "')'",
    "','",
    "';'",
    "'['",
    "']'",
    "'`'",
    "'{'",
    "'}'",
};

}  // namespace

std::string_view Spelling(Token_Kind kind) {
  // The enumeration is stored in a byte, so a cast can produce values from 46 to 255; the check
  // keeps those from indexing past the table.
  Kelm::Require(kind < Token_Kind_Count, "Spelling of a value that is no token kind");
  return Kind_Spellings[kind];
}

std::string_view Image(Token_Kind kind) {
  Kelm::Require(kind < Token_Kind_Count, "Image of a value that is no token kind");
  return Kind_Images[kind];
}

}  // namespace Brontel::Parser

namespace Brontel::Parser::Lexer {

namespace {

// The reserved texts of TOK_ELSE .. TOK_COLON_COLON, in kind order.
constexpr std::string_view Reserved_Texts[] = {
    // keywords
    "else", "if", "then", "case", "of", "do", "type", "class", "where", "instance", "data", "deriving", "import",
    "in", "infix", "infixl", "infixr", "let", "module", "newtype", "foreign",
    // reserved operators
    "=", "\\", "..", "|", "->", "<-", "=>", "::",
};
// Checks the count only (29 texts for kinds 8 to 36). Two swapped entries would still compile and
// give each word the other's kind.
static_assert(std::size(Reserved_Texts) == TOK_COLON_COLON - TOK_ELSE + 1);

// Codes 9 to 13 run from tab to carriage return, so the carriage return of a CR LF line end is
// plain white space; only the line feed starts a new line.
bool Is_White(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The apostrophe counts only after the first character: foldl' is one name, while an apostrophe at
// the start of a token opens a character literal.
bool Is_Name_Part(char c) { return Is_Letter(c) || Is_Digit(c) || c == '_' || c == '#' || c == '\''; }

int Hex_Value(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 16 is no digit in either base used here, so a caller's single test "less than the base"
  // rejects both non-digits and digits too high for the base.
  return 16;
}

// Positions are counted in 64 bits and stored in 32; past the maximum they stick there rather than
// wrap to negative values. Only the upper end is checked, as the counts never go below zero.
std::int32_t Clamped(std::int64_t value) {
  return value > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(value);
}

// The index in the list is the distance from TOK_ELSE: "then" is at index 2 and gives TOK_ELSE +
// 2, which is TOK_THEN. A text that matches no entry in full is an ordinary identifier.
Token_Kind Keyword_Kind(std::string_view text) {
  for (int i = 0; i < static_cast<int>(std::size(Reserved_Texts)); ++i) {
    if (Reserved_Texts[i] == text) return static_cast<Token_Kind>(TOK_ELSE + i);
  }
  return TOK_IDENTIFIER;
}

// Holds a view of the text and references to the caller's vectors, so all three must outlive it.
// Every move goes through Next_Character, which keeps line, column and indent in step with the
// position.
class Scanner {
 public:
  Scanner(std::string_view text, Token_Vectors& tokens, Diagnostic_Vectors& diagnostics)
      : text_(text), tokens_(tokens), diagnostics_(diagnostics) {
    // A UTF-8 byte order mark, read as three Latin-1 bytes, is no part of the
    // text; the line starts after it, so the first token is at column 1.
    if (text_.starts_with("\xEF\xBB\xBF")) position_ = line_start_ = 3;
  }

  void Run() {
    for (;;) {
      // Comments must go before the dispatch below, or "{-" would be read as a left brace and "--"
      // as an operator.
      Skip_White_Space();
      if (At_End()) break;
      Start_Token();
      char c = Current();
      switch (c) {
        case '"': Scan_String_Literal(); continue;
        case '\'': Scan_Character_Literal(); continue;
        case '(': Single(TOK_LEFT_PAREN); continue;
        case ')': Single(TOK_RIGHT_PAREN); continue;
        case ',': Single(TOK_COMMA); continue;
        case ';': Single(TOK_SEMI); continue;
        case '[': Single(TOK_LEFT_BRACKET); continue;
        case ']': Single(TOK_RIGHT_BRACKET); continue;
        case '`': Single(TOK_BACK_TICK); continue;
        case '{': Single(TOK_LEFT_BRACE); continue;
        case '}': Single(TOK_RIGHT_BRACE); continue;
        default: break;
      }
      if (Is_Digit(c)) {
        Scan_Number();
      } else if (Is_Symbol(c) || Is_Name_Start(c)) {
        Scan_Name();
      } else {
        // Consumes one byte, so the loop always progresses. A character of two UTF-8 bytes outside
        // a literal or comment gives two such tokens, and no diagnostic is added here.
        Single(TOK_BAD_CHARACTER);
      }
    }
    std::int64_t line = line_ + (position_ > line_start_ ? 1 : 0);
    tokens_.push_back(Token{TOK_END_OF_FILE, std::string(), Clamped(line), 0, 0});
  }

 private:
  bool At_End() const { return position_ >= text_.size(); }
  bool Has(std::size_t offset) const { return position_ + offset < text_.size(); }
  char Current() const { return text_[position_]; }
  char At(std::size_t offset) const { return text_[position_ + offset]; }

  // Moves one character on; the tab-expanded column follows every move, so
  // that a token's indent costs nothing however long its line is.
  void Next_Character() {
    char c = text_[position_++];
    if (c == '\n') {
      ++line_;
      line_start_ = position_;
      indent_ = 1;
    } else if (c == '\t') {
      // Moves to the next of the stops 1, 9, 17: from indent 4 it is 4 - 3 + 8 = 9, and from 9 it
      // is 9 - 0 + 8 = 17.
      indent_ = indent_ - ((indent_ - 1) % 8) + 8;
    } else {
      ++indent_;
    }
  }

  // Freezes the position that Add_Token and Lexical_Error use later, so a token or message is
  // placed at its first character even when a string runs over several lines.
  void Start_Token() {
    start_ = position_;
    token_line_ = Clamped(line_);
    token_column_ = Clamped(static_cast<std::int64_t>(position_ - line_start_) + 1);
    token_indent_ = Clamped(indent_);
  }

  void Add_Token(Token_Kind kind, std::string text) {
    tokens_.push_back(Token{kind, std::move(text), token_line_, token_column_, token_indent_});
  }

  void Lexical_Error(std::string message) {
    diagnostics_.push_back(Diagnostic{token_line_, token_column_, std::move(message)});
  }

  void Single(Token_Kind kind) {
    Next_Character();
    Add_Token(kind, std::string(text_.substr(start_, 1)));
  }

  void Skip_White_Space() {
    while (!At_End()) {
      unsigned char c = static_cast<unsigned char>(Current());
      if (Is_White(c)) {
        Next_Character();
      } else if (At_Line_Comment()) {
        while (!At_End() && Current() != '\n') Next_Character();
      } else if (c == '{' && Has(1) && At(1) == '-') {
        Skip_Block_Comment();
      } else {
        return;
      }
    }
  }

  // Two or more dashes not followed by another symbol character; --> and
  // --| are operators.
  bool At_Line_Comment() const {
    if (!(Current() == '-' && Has(1) && At(1) == '-')) return false;
    std::size_t i = position_ + 2;
    while (i < text_.size() && text_[i] == '-') ++i;
    // The whole run of dashes is passed first, so "---" is a comment while "--->" is an operator.
    return i >= text_.size() || !Is_Symbol(text_[i]);
  }

  void Skip_Block_Comment() {
    // Makes an unterminated comment report its opening, not the end of the text.
    Start_Token();
    std::int64_t depth = 0;
    for (;;) {
      if (At_End()) {
        Lexical_Error("unterminated block comment");
        return;
      }
      if (Current() == '{' && Has(1) && At(1) == '-') {
        // Both characters are consumed together, so in "{-}" the dash cannot also serve as part of
        // a closing "-}". The opening pair passes through here too, raising the depth from 0 to 1.
        Next_Character();
        Next_Character();
        ++depth;
      } else if (Current() == '-' && Has(1) && At(1) == '}') {
        Next_Character();
        Next_Character();
        if (depth == 1) return;
        --depth;
      } else {
        Next_Character();
      }
    }
  }

  void Scan_Name() {
    if (Is_Symbol(Current())) {
      while (!At_End() && Is_Symbol(Current())) Next_Character();
    } else {
      Next_Character();
      while (!At_End() && Is_Name_Part(Current())) Next_Character();
    }
    // The longest run is compared as a whole: "=" is reserved, but "==" and "..." are identifiers.
    std::string_view text = text_.substr(start_, position_ - start_);
    Add_Token(Keyword_Kind(text), std::string(text));
  }

  void Skip_Digits() {
    while (!At_End() && Is_Digit(Current())) Next_Character();
  }

  void Scan_Number() {
    // The prefix counts only with a valid digit after it; "0xg" becomes the integer 0 followed by
    // the name xg.
    if (Current() == '0' && Has(2) && (At(1) == 'x' || At(1) == 'X') && Hex_Value(At(2)) < 16) {
      Next_Character();
      Next_Character();
      Scan_Based_Integer(16);
      return;
    }
    if (Current() == '0' && Has(2) && (At(1) == 'o' || At(1) == 'O') && Hex_Value(At(2)) < 8) {
      Next_Character();
      Next_Character();
      Scan_Based_Integer(8);
      return;
    }
    Skip_Digits();
    std::string integer(text_.substr(start_, position_ - start_));
    std::string value = integer;
    bool floating = false;
    // A digit must follow the point, so "1..5" gives 1, the operator ".." and 5.
    if (!At_End() && Current() == '.' && Has(1) && Is_Digit(At(1))) {
      Next_Character();
      std::size_t fraction = position_;
      Skip_Digits();
      value += '.';
      value += text_.substr(fraction, position_ - fraction);
      floating = true;
    } else {
      // Gives a float without a fraction a uniform text: "2e+7" becomes "2.0E+7". Without an
      // exponent this value is dropped and the integer is kept as written, leading zeros included.
      value += ".0";
    }
    // Looks past an optional sign for a digit before consuming anything, so "1e" stays the integer
    // 1 followed by the name e.
    if (!At_End() && (Current() == 'e' || Current() == 'E') && Has(1) &&
        (Is_Digit(At(1)) || ((At(1) == '+' || At(1) == '-') && Has(2) && Is_Digit(At(2))))) {
      Next_Character();
      std::size_t exponent = position_;
      if (Current() == '+' || Current() == '-') Next_Character();
      Skip_Digits();
      value += 'E';
      value += text_.substr(exponent, position_ - exponent);
      floating = true;
    }
    if (floating) {
      Add_Token(TOK_FLOAT_LITERAL, std::move(value));
    } else {
      Add_Token(TOK_INTEGER_LITERAL, std::move(integer));
    }
  }

  void Scan_Based_Integer(int base) {
    constexpr std::int64_t Bound = std::int64_t{1} << 59;
    std::int64_t value = 0;
    bool too_large = false;
    while (!At_End() && Hex_Value(Current()) < base) {
      // Tested before multiplying, so the sum cannot overflow: the largest value let through in
      // base 16 gives (2^59 - 1) * 16 + 15 = 2^63 - 1. Further digits are still consumed, keeping
      // the literal one token.
      if (value >= Bound) {
        too_large = true;
      } else {
        value = value * base + Hex_Value(Current());
      }
      Next_Character();
    }
    if (too_large) {
      Lexical_Error("integer literal is too large");
      value = 0;
    }
    Add_Token(TOK_INTEGER_LITERAL, std::to_string(value));
  }

  // Finds the end of an escape without decoding it; the rest of a longer
  // escape is passed by the literal's own loop.
  void Skip_Escape(bool in_string) {
    Next_Character();
    if (At_End()) return;
    // Leaves the line feed for the literal's loop, which stops there and reports the literal as
    // unterminated.
    if (Current() == '\n' && !in_string) return;
    if (Current() == '^') {
      Next_Character();
      if (!At_End() && Current() != '\n') Next_Character();
      return;
    }
    if (in_string && Is_White(static_cast<unsigned char>(Current()))) {
      while (!At_End() && Is_White(static_cast<unsigned char>(Current()))) Next_Character();
      // Consumes the backslash that closes a string gap; otherwise it would be taken for a new
      // escape and could hide the closing quote.
      if (!At_End() && Current() == '\\') Next_Character();
      return;
    }
    Next_Character();
  }

  void Scan_Character_Literal() {
    Next_Character();
    std::size_t content = position_;
    bool terminated = false;
    while (!At_End() && Current() != '\n') {
      if (Current() == '\'') {
        terminated = true;
        break;
      }
      if (Current() == '\\') {
        Skip_Escape(false);
      } else {
        Next_Character();
      }
    }
    // Stands in when the closing quote is missing, so the token's text is one character long in
    // every case.
    char value = ' ';
    if (terminated) {
      std::string_view written = text_.substr(content, position_ - content);
      Next_Character();
      std::string error;
      value = Escapes::Decode_Character(written, error);
      if (!error.empty()) Lexical_Error(std::move(error));
    } else {
      Lexical_Error("unterminated character literal");
    }
    Add_Token(TOK_CHARACTER_LITERAL, std::string(1, value));
  }

  void Scan_String_Literal() {
    Next_Character();
    std::size_t content = position_;
    bool terminated = false;
    while (!At_End() && Current() != '\n') {
      if (Current() == '"') {
        terminated = true;
        break;
      }
      if (Current() == '\\') {
        Skip_Escape(true);
      } else {
        Next_Character();
      }
    }
    // Taken before the closing quote is consumed, so the view holds only the content.
    std::string_view written = text_.substr(content, position_ - content);
    if (terminated) {
      Next_Character();
    } else {
      Lexical_Error("unterminated string literal");
    }
    std::string value, error;
    Escapes::Decode_String(written, value, error);
    // An unterminated string is still decoded for its token, but only the missing quote is
    // reported.
    if (terminated && !error.empty()) Lexical_Error(std::move(error));
    Add_Token(TOK_STRING_LITERAL, std::move(value));
  }

  std::string_view text_;
  Token_Vectors& tokens_;
  Diagnostic_Vectors& diagnostics_;
  std::size_t position_ = 0;
  std::size_t start_ = 0;
  std::size_t line_start_ = 0;
  std::int64_t line_ = 1;
  std::int64_t indent_ = 1;  // of the current position
  std::int32_t token_line_ = 1;
  std::int32_t token_column_ = 1;
  std::int32_t token_indent_ = 1;
};

}  // namespace

bool Is_Symbol(char ch) {
  switch (ch) {
    case '!': case '$': case '%': case '&': case '*': case '+': case '-': case '.': case '/': case ':':
    case '<': case '=': case '>': case '?': case '@': case '\\': case '^': case '|': case '~':
      return true;
    default:
      return false;
  }
}

bool Is_Letter(char ch) {
  // Plain char may be signed; the conversion makes bytes above 127 compare as large values outside
  // both ranges.
  unsigned char c = static_cast<unsigned char>(ch);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Is_Digit(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  return c >= '0' && c <= '9';
}

bool Is_Name_Start(char c) { return Is_Letter(c) || c == '_' || c == '#'; }

void Scan(std::string_view text, Token_Vectors& tokens, Diagnostic_Vectors& diagnostics) {
  // Runs before the text is read, so the text must not be a view into a string held by either
  // vector.
  tokens.clear();
  diagnostics.clear();
  Scanner(text, tokens, diagnostics).Run();
}

}  // namespace Brontel::Parser::Lexer

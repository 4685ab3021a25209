// Tokens and the lexer: the whole text of a source or of a typed line as a vector of tokens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brontel::Parser {

// The 46 token kinds, in this order; a kind is stored in one byte. Kinds
// TOK_ELSE to TOK_FOREIGN are the keywords, TOK_EQUAL to TOK_COLON_COLON the
// reserved operators.
enum Token_Kind : std::uint8_t {
  TOK_NONE,
  TOK_END_OF_FILE,
  TOK_BAD_CHARACTER,
  TOK_IDENTIFIER,
  TOK_STRING_LITERAL,
  TOK_CHARACTER_LITERAL,
  TOK_INTEGER_LITERAL,
  TOK_FLOAT_LITERAL,
  TOK_ELSE,
  TOK_IF,
  TOK_THEN,
  TOK_CASE,
  TOK_OF,
  TOK_DO,
  TOK_TYPE,
  TOK_CLASS,
  TOK_WHERE,
  TOK_INSTANCE,
  TOK_DATA,
  TOK_DERIVING,
  TOK_IMPORT,
  TOK_IN,
  TOK_INFIX,
  TOK_INFIXL,
  TOK_INFIXR,
  TOK_LET,
  TOK_MODULE,
  TOK_NEWTYPE,
  TOK_FOREIGN,
  TOK_EQUAL,
  TOK_LAMBDA,
  TOK_DOT_DOT,
  TOK_VERTICAL_BAR,
  TOK_RIGHT_ARROW,
  TOK_LEFT_ARROW,
  TOK_DOUBLE_RIGHT_ARROW,
  TOK_COLON_COLON,
  TOK_LEFT_PAREN,
  TOK_RIGHT_PAREN,
  TOK_COMMA,
  TOK_SEMI,
  TOK_LEFT_BRACKET,
  TOK_RIGHT_BRACKET,
  TOK_BACK_TICK,
  TOK_LEFT_BRACE,
  TOK_RIGHT_BRACE,
};

inline constexpr int Token_Kind_Count = 46;

// The literal's name as messages spell it, such as "TOK_RIGHT_PAREN".
// Precondition: a kind of the enumeration.
std::string_view Image(Token_Kind kind);
// The kind as a message to the user spells it: the text of a keyword or a
// punctuation mark in quotes ("'->'", "')'"), else what it is ("a name",
// "the end of the text"). Precondition: a kind of the enumeration.
std::string_view Spelling(Token_Kind kind);

}  // namespace Brontel::Parser

namespace Brontel::Parser::Lexer {

struct Token {
  Token_Kind Kind = TOK_NONE;
  // The characters as written; for a string the decoded value without the
  // quotes, for a character the one decoded character, for a based integer
  // the decimal digits of its value, for a float its normalised text.
  std::string Text;
  std::int32_t Line = 0;    // of the first character, from 1
  std::int32_t Column = 0;  // from 1, a tab counting one
  std::int32_t Indent = 0;  // the column with tabs expanded to stops 1, 9, 17, ...
  friend bool operator==(const Token&, const Token&) = default;
};

// Tokens in text order; token N of the text is element N - 1.
using Token_Vectors = std::vector<Token>;

struct Diagnostic {
  std::int32_t Line = 0;
  std::int32_t Column = 0;
  std::string Message;
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

using Diagnostic_Vectors = std::vector<Diagnostic>;

// Character classes, ASCII only: a character above 127 belongs to none.
bool Is_Symbol(char c);  // ! $ % & * + - . / : < = > ? @ \ ^ | ~
bool Is_Letter(char c);
bool Is_Digit(char c);
bool Is_Name_Start(char c);  // a letter, _ or #

// Every token of the text in order, then exactly one TOK_END_OF_FILE; the
// lexer diagnostics in the order found. Both vectors are cleared first. Every
// character ends up in a token, white space or a comment, but for a byte
// order mark (EF BB BF) at the start, which is skipped; nothing is raised.
void Scan(std::string_view text, Token_Vectors& tokens, Diagnostic_Vectors& diagnostics);

}  // namespace Brontel::Parser::Lexer

// Lexing sessions and the token interface: how every parser reads tokens, under the layout rule.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/parser/lexer.hpp"

namespace Brontel::Parser::Lexical {

// The open blocks of a layout state, innermost last: 0 for a block opened by
// an explicit brace, n > 0 for an implicit block whose items begin at indent
// n. A stack is a node of its session's Context_Nodes, 0 being the empty
// stack; nodes are never changed once made, so copying a state (every output
// keeps the state from before it) costs nothing whatever the depth.
using Context_Stack = std::size_t;

struct Context_Node {
  std::int32_t Indent = 0;
  Context_Stack Outer = 0;
};

using Context_Nodes = std::vector<Context_Node>;  // element 0 stands for the empty stack

struct Layout_State {
  std::size_t Next_Raw = 1;         // index in Tokens (from 1) of the next raw token to read
  Context_Stack Contexts = 0;       // the open blocks
  bool Open_Pending = false;        // an implicit block opens before the next raw token
  bool Close_Pending = false;       // a virtual closing brace follows at once (an empty block)
  bool Line_Due = false;            // the next raw token begins a line not yet compared with the block
  friend bool operator==(const Layout_State&, const Layout_State&) = default;
};

struct Layout_Output {
  Lexer::Token Info;
  bool Virtual = false;  // a brace or semicolon made by the layout rule
  Layout_State Before;   // the state at the start of the step that made this output
};

// Element 0 is the current token.
using Output_Vectors = std::deque<Layout_Output>;

struct Lexing_Session {
  std::string File_Name;  // under which the session's diagnostics are reported
  Lexer::Token_Vectors Tokens;
  Layout_State State;
  Output_Vectors Buffer;
  Context_Nodes Nodes{Context_Node{}};
};

// A set of token kinds.
class Token_Kind_Array {
 public:
  Token_Kind_Array() = default;
  Token_Kind_Array(std::initializer_list<Token_Kind> kinds) {
    for (Token_Kind k : kinds) Append(k);
  }
  void Append(Token_Kind kind) { kinds_.set(kind); }
  bool Contains(Token_Kind kind) const { return kinds_.test(kind); }
  friend Token_Kind_Array operator|(Token_Kind_Array a, const Token_Kind_Array& b) {
    a.kinds_ |= b.kinds_;
    return a;
  }

 private:
  std::bitset<Token_Kind_Count> kinds_;
};

// The layout rule (one session's stream).

// The innermost block of a stack, 0 when it is empty.
std::int32_t Innermost(const Lexing_Session& session, Context_Stack contexts);
// The blocks of a stack, outermost first.
std::vector<std::int32_t> Context_Values(const Lexing_Session& session, Context_Stack contexts);
// Makes exactly one output and appends it to the session's buffer.
void Next_Layout_Token(Lexing_Session& session);
// The parse-error rule: ends the innermost implicit block of the current
// session just before the current token, whose look-ahead is then made
// again. False, changing nothing, when the innermost block is explicit, none
// is open or no session is open.
bool Close_Implicit_Block();

// Sessions. Every operation below works on the innermost open session.

// A session over a module source: named by the source's display name, and an
// implicit block unless the source begins with module or an explicit brace.
// The lexer's diagnostics are reported at once. Failures to read pass on.
void Open_Source(std::string_view path);
// A session named "user input" over a text given directly (not a block).
void Open_Text(std::string_view text);
// Removes the current session; nothing when none is open.
void Close_Source();
// The current session, null when none is open (for tools and tests).
Lexing_Session* Current_Session();

// The current token; without a session TOK_END_OF_FILE, "", 0 and False.
Token_Kind Current_Kind();
std::string Current_Text();  // empty for a virtual token
std::int32_t Current_Line();
std::int32_t Current_Column();
std::int32_t Current_Indent();
// The character of a one-character TOK_CHARACTER_LITERAL, else NUL. Its
// code is that of the byte: read it as an unsigned char (0 to 255).
char Current_Character();
bool Current_Is_Virtual();
// The current token as a message names what was found there: a name or an
// operator as written, in quotes; a layout brace or semicolon as the block
// edge or line start it stands for; else the Spelling of its kind.
std::string Current_Description();
std::string Current_File_Name();

// Look-ahead by outputs from the current one; virtual tokens count. Every
// offset past the end of the text gives the end-of-file token.
// Precondition of Kind_At: an offset of 1 or more.
Token_Kind Kind_At(std::size_t offset);
std::string Text_At(std::size_t offset);
std::int32_t Line_At(std::size_t offset);
std::int32_t Column_At(std::size_t offset);

// Consumes the current token; never moves past the end of the text.
void Advance();
// Consumes a token of the kind; otherwise reports "missing " and the kind's
// name, skips to the kind or a recovery kind, and consumes the kind if it is
// there.
void Expect(Token_Kind kind, const Token_Kind_Array& recovery);
void Expect(Token_Kind kind, Token_Kind recovery);
// Consumes a left brace (explicit or virtual), else reports "expected '{'".
void Expect_Left_Brace();
// Closes the innermost block at the current token; see the layout rule.
void Close_Block();
// Skips to the end of the text or a token of one of the kinds.
void Skip_To(const Token_Kind_Array& kinds);
// Skips to a semicolon or closing brace of this block (counting braces), or
// to the end of the text; the stopping token is not consumed.
void Skip_To_Recovery();
// Skips to one of both sets and consumes a token of Skip_Over.
void Skip_Past(const Token_Kind_Array& stop_at, const Token_Kind_Array& skip_over);

// Diagnostics at the current token (a virtual token is placed at the raw
// token after it); without a session with no file, line 0 and column 0.
void Error(std::string_view message);
void Warning(std::string_view message);

}  // namespace Brontel::Parser::Lexical

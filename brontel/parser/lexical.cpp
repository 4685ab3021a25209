// Lexing sessions: the stack of texts being read and the token interface the parsers use.
#include "brontel/parser/lexical.hpp"

#include <algorithm>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/sources.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Parser::Lexical {

namespace {

using Session_Vectors = std::vector<std::unique_ptr<Lexing_Session>>;

Session_Vectors& Sessions() { return Compilation::Current_Part<Session_Vectors>(); }

bool Is_End(const Layout_Output& output) { return !output.Virtual && output.Info.Kind == TOK_END_OF_FILE; }

// The output at the offset, made on demand; the last one (the end of the
// text) for every offset past it. Precondition: a session is open.
const Layout_Output& Output_At(std::size_t offset) {
  Lexing_Session& session = *Sessions().back();
  while (session.Buffer.size() <= offset) {
    if (!session.Buffer.empty() && Is_End(session.Buffer.back())) break;
    Next_Layout_Token(session);
  }
  return session.Buffer[std::min(offset, session.Buffer.size() - 1)];
}

void Push_Session(std::string_view file_name, std::string_view text, bool implicit_top) {
  auto session = std::make_unique<Lexing_Session>();
  session->File_Name = std::string(file_name);
  Lexer::Diagnostic_Vectors diagnostics;
  Lexer::Scan(text, session->Tokens, diagnostics);
  const Token_Kind first = session->Tokens.front().Kind;
  session->State.Open_Pending = implicit_top && first != TOK_MODULE && first != TOK_LEFT_BRACE;
  for (const Lexer::Diagnostic& d : diagnostics) {
    Errors::Error(session->File_Name, d.Line, d.Column, d.Message, false);
  }
  Sessions().push_back(std::move(session));
}

// Where a diagnostic at the end of the text is shown: just after the last
// token, so that "1 +" reports line and column of the place an expression
// was wanted, not a line past the text without a column. A literal's text
// is its value, not its spelling, so there the token's own column stands.
void End_Position(const Lexing_Session& session, std::int32_t& line, std::int32_t& column) {
  if (session.Tokens.size() < 2) return;
  const Lexer::Token& last = session.Tokens[session.Tokens.size() - 2];
  line = last.Line;
  column = last.Column;
  switch (last.Kind) {
    case TOK_STRING_LITERAL:
    case TOK_CHARACTER_LITERAL:
    case TOK_INTEGER_LITERAL:
    case TOK_FLOAT_LITERAL:
      return;
    default:
      column += static_cast<std::int32_t>(last.Text.size());
  }
}

void Report(std::string_view message, bool is_warning) {
  if (Sessions().empty()) {
    Errors::Error("", 0, 0, message, is_warning);
    return;
  }
  std::int32_t line = Current_Line();
  std::int32_t column = Current_Column();
  // Only outputs at the end of the text have column 0.
  if (column == 0) End_Position(*Sessions().back(), line, column);
  Errors::Error(Current_File_Name(), line, column, message, is_warning);
}

}  // namespace

void Open_Source(std::string_view path) {
  // Both read before anything is pushed, so a failure leaves the stack as it was.
  std::string file_name = Sources::Origin_Name(path);
  std::string text = Sources::Read_Text(path);
  Push_Session(file_name, text, true);
}

void Open_Text(std::string_view text) { Push_Session("user input", text, false); }

void Close_Source() {
  if (!Sessions().empty()) Sessions().pop_back();
}

Lexing_Session* Current_Session() { return Sessions().empty() ? nullptr : Sessions().back().get(); }

Token_Kind Current_Kind() { return Sessions().empty() ? TOK_END_OF_FILE : Output_At(0).Info.Kind; }

std::string Current_Text() { return Sessions().empty() ? std::string() : Output_At(0).Info.Text; }

std::int32_t Current_Line() { return Sessions().empty() ? 0 : Output_At(0).Info.Line; }

std::int32_t Current_Column() { return Sessions().empty() ? 0 : Output_At(0).Info.Column; }

std::int32_t Current_Indent() { return Sessions().empty() ? 0 : Output_At(0).Info.Indent; }

char Current_Character() {
  if (Sessions().empty()) return '\0';
  const Lexer::Token& token = Output_At(0).Info;
  return token.Kind == TOK_CHARACTER_LITERAL && token.Text.size() == 1 ? token.Text[0] : '\0';
}

bool Current_Is_Virtual() { return !Sessions().empty() && Output_At(0).Virtual; }

std::string Current_Description() {
  const Token_Kind kind = Current_Kind();
  if (Current_Is_Virtual()) {
    if (kind == TOK_RIGHT_BRACE) return "the end of a block (by indentation)";
    if (kind == TOK_SEMI) return "the start of a line of the block";
    if (kind == TOK_LEFT_BRACE) return "the start of a block";
  }
  if (kind == TOK_IDENTIFIER) return "'" + Current_Text() + "'";
  return std::string(Spelling(kind));
}

std::string Current_File_Name() { return Sessions().empty() ? std::string() : Sessions().back()->File_Name; }

Token_Kind Kind_At(std::size_t offset) {
  Kelm::Require(offset >= 1, "Kind_At with offset 0");
  return Sessions().empty() ? TOK_END_OF_FILE : Output_At(offset).Info.Kind;
}

std::string Text_At(std::size_t offset) { return Sessions().empty() ? std::string() : Output_At(offset).Info.Text; }

std::int32_t Line_At(std::size_t offset) { return Sessions().empty() ? 0 : Output_At(offset).Info.Line; }

std::int32_t Column_At(std::size_t offset) { return Sessions().empty() ? 0 : Output_At(offset).Info.Column; }

void Advance() {
  if (Sessions().empty()) return;
  if (Is_End(Output_At(0))) return;
  Sessions().back()->Buffer.pop_front();
}

void Skip_To(const Token_Kind_Array& kinds) {
  for (;;) {
    Token_Kind kind = Current_Kind();
    if (kind == TOK_END_OF_FILE || kinds.Contains(kind)) return;
    Advance();
  }
}

void Expect(Token_Kind kind, const Token_Kind_Array& recovery) {
  if (Current_Kind() == kind) {
    Advance();
    return;
  }
  Error("missing " + std::string(Spelling(kind)));
  Token_Kind_Array stops = recovery;
  stops.Append(kind);
  Skip_To(stops);
  if (Current_Kind() == kind) Advance();
}

void Expect(Token_Kind kind, Token_Kind recovery) { Expect(kind, Token_Kind_Array{recovery}); }

void Expect_Left_Brace() {
  if (Current_Kind() == TOK_LEFT_BRACE) {
    Advance();
  } else {
    Error("expected '{'");
  }
}

void Skip_To_Recovery() {
  std::int64_t depth = 0;
  for (;;) {
    Token_Kind kind = Current_Kind();
    if (kind == TOK_END_OF_FILE) return;
    if (kind == TOK_SEMI && depth == 0) return;
    if (kind == TOK_LEFT_BRACE) ++depth;
    if (kind == TOK_RIGHT_BRACE) {
      if (depth == 0) return;
      --depth;
    }
    Advance();
  }
}

void Skip_Past(const Token_Kind_Array& stop_at, const Token_Kind_Array& skip_over) {
  Skip_To(stop_at | skip_over);
  if (skip_over.Contains(Current_Kind())) Advance();
}

void Close_Block() {
  if (Current_Kind() == TOK_RIGHT_BRACE) {
    // An implicit block still open inside the braced one ends first.
    if (!Current_Is_Virtual()) Close_Implicit_Block();
    Advance();
    return;
  }
  if (Close_Implicit_Block()) {
    Advance();
    return;
  }
  Error("missing '}'");
  for (;;) {
    Skip_To_Recovery();
    if (Current_Kind() != TOK_SEMI) break;
    Advance();
  }
  if (Current_Kind() == TOK_RIGHT_BRACE) Advance();
}

void Error(std::string_view message) { Report(message, false); }

void Warning(std::string_view message) { Report(message, true); }

}  // namespace Brontel::Parser::Lexical

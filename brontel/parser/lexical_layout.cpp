// The layout rule: virtual braces and semicolons from indentation, one output per step.
#include "brontel/parser/lexical.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel::Parser::Lexical {

namespace {

// Turns raw tokens and their indentation into the token stream the parser reads. Each call of
// Next_Layout_Token appends one output to the session's buffer: the raw token, or a virtual brace
// or semicolon that goes before it. Open blocks form a linked stack of nodes: index 0 is the empty
// stack, and indent 0 marks an explicit brace. Popping only moves an index and leaves the nodes in
// place, so Close_Implicit_Block can return to the state saved with an output.
Context_Stack Push(Lexing_Session& session, Context_Stack contexts, std::int32_t indent) {
  session.Nodes.push_back(Context_Node{indent, contexts});
  return session.Nodes.size() - 1;
}

Context_Stack Pop(const Lexing_Session& session, Context_Stack contexts) {
  Kelm::Require(contexts != 0, "layout context stack underflow");
  return session.Nodes[contexts].Outer;
}

// An output placed at the raw token the step began at (the end-of-file token
// at the end: its line, column 0, indent 0).
void Emit_Virtual(Lexing_Session& session, Token_Kind kind, const Layout_State& before) {
  const Lexer::Token& raw = session.Tokens[before.Next_Raw - 1];
  session.Buffer.push_back(Layout_Output{Lexer::Token{kind, std::string(), raw.Line, raw.Column, raw.Indent}, true, before});
}

bool Opens_Block(Token_Kind kind) { return kind == TOK_OF || kind == TOK_DO || kind == TOK_WHERE || kind == TOK_LET; }

}  // namespace

std::int32_t Innermost(const Lexing_Session& session, Context_Stack contexts) {
  return session.Nodes[contexts].Indent;
}

std::vector<std::int32_t> Context_Values(const Lexing_Session& session, Context_Stack contexts) {
  std::vector<std::int32_t> values;
  for (Context_Stack c = contexts; c != 0; c = session.Nodes[c].Outer) values.push_back(session.Nodes[c].Indent);
  return std::vector<std::int32_t>(values.rbegin(), values.rend());
}

void Next_Layout_Token(Lexing_Session& session) {
  Layout_State& state = session.State;
  // Copied before anything changes, so that the output carries the state from which this step can
  // be run again.
  const Layout_State before = state;
  Kelm::Require(state.Next_Raw >= 1 && state.Next_Raw <= session.Tokens.size(), "layout read past the tokens");
  const Lexer::Token& raw = session.Tokens[state.Next_Raw - 1];
  const bool raw_is_end = raw.Kind == TOK_END_OF_FILE;

  if (state.Open_Pending) {
    state.Open_Pending = false;
    std::int32_t n = raw_is_end ? 0 : raw.Indent;
    // With the enclosing block at 3, a token at 5 after 'of' opens a block at 5. A token at 3
    // yields '{', then '}', then ';', over three steps.
    if (n > Innermost(session, state.Contexts)) {
      state.Contexts = Push(session, state.Contexts, n);
      // The block's first token sits exactly at its indent, so a comparison still due would put a
      // semicolon before it.
      state.Line_Due = false;
    } else {
      // Not indented past the enclosing block, or the text has ended: an
      // empty block, after which the token is compared again.
      state.Close_Pending = true;
      state.Line_Due = !raw_is_end;
    }
    Emit_Virtual(session, TOK_LEFT_BRACE, before);
    return;
  }
  if (state.Close_Pending) {
    state.Close_Pending = false;
    Emit_Virtual(session, TOK_RIGHT_BRACE, before);
    return;
  }
  if (state.Line_Due) {
    std::int32_t n = Innermost(session, state.Contexts);
    // Inside explicit braces, or outside any block, line starts produce nothing.
    if (state.Contexts != 0 && n != 0) {
      if (raw.Indent == n) {
        state.Line_Due = false;
        Emit_Virtual(session, TOK_SEMI, before);
        return;
      }
      // With blocks at 5 and 9, a token at 5 first gives '}' for 9 and then, on the next step, ';'
      // for 5.
      if (raw.Indent < n) {
        // Line_Due stays, so the next step compares the token with the next
        // block out.
        state.Contexts = Pop(session, state.Contexts);
        Emit_Virtual(session, TOK_RIGHT_BRACE, before);
        return;
      }
    }
    state.Line_Due = false;
  }
  if (raw_is_end) {
    // Implicit blocks close one per step, innermost first. Next_Raw never moves past the end
    // token, so further steps return it again.
    if (state.Contexts != 0 && Innermost(session, state.Contexts) != 0) {
      state.Contexts = Pop(session, state.Contexts);
      Emit_Virtual(session, TOK_RIGHT_BRACE, before);
    } else {
      session.Buffer.push_back(Layout_Output{raw, false, before});
    }
    return;
  }
  if (raw.Kind == TOK_LEFT_BRACE) {
    state.Contexts = Push(session, state.Contexts, 0);
  } else if (raw.Kind == TOK_RIGHT_BRACE && state.Contexts != 0 && Innermost(session, state.Contexts) == 0) {
    state.Contexts = Pop(session, state.Contexts);
  }
  session.Buffer.push_back(Layout_Output{raw, false, before});
  ++state.Next_Raw;
  const Lexer::Token& next = session.Tokens[state.Next_Raw - 1];
  state.Line_Due = next.Kind != TOK_END_OF_FILE && next.Line != raw.Line;
  // When an opener such as 'of' ends its line, both flags are set; the pending open is handled
  // first and settles Line_Due anew.
  state.Open_Pending = Opens_Block(raw.Kind) && next.Kind != TOK_LEFT_BRACE;
}

// Ends a block that indentation leaves open, as in "let x = 1 in x" on one line: the buffered 'in'
// is replaced by '}' and read again afterwards. Returns false when the innermost block is explicit
// or there is none.
bool Close_Implicit_Block() {
  Lexing_Session* session = Current_Session();
  if (session == nullptr) return false;
  if (session->Buffer.empty()) Next_Layout_Token(*session);
  // A copy, because clearing the buffer below would destroy the original while its position is
  // still needed.
  const Layout_Output current = session->Buffer.front();
  Layout_State state = current.Before;
  if (state.Contexts == 0 || Innermost(*session, state.Contexts) == 0) return false;
  state.Contexts = Pop(*session, state.Contexts);
  // Going back to the state before the front output discards later outputs too, since they were
  // made with the block still open.
  session->State = state;
  session->Buffer.clear();
  const Lexer::Token& at = current.Info;
  session->Buffer.push_back(
      Layout_Output{Lexer::Token{TOK_RIGHT_BRACE, std::string(), at.Line, at.Column, at.Indent}, true, state});
  return true;
}

}  // namespace Brontel::Parser::Lexical

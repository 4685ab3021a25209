// Parsing from text: a lexing session over the text around one call of the expression or types parser.
#include "brontel/parser/parser_text.hpp"

#include <vector>

#include "brontel/foundations/errors.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Parser {

namespace {

// Closes the session over the text however the parse ends.
class Text_Session {
 public:
  explicit Text_Session(std::string_view text) { Lexical::Open_Text(text); }
  ~Text_Session() { Close(); }
  Text_Session(const Text_Session&) = delete;
  Text_Session& operator=(const Text_Session&) = delete;
  // Runs twice on the error path, once from the catch handler and once from the destructor; open_
  // makes the second call do nothing, so each session calls Close_Source once.
  void Close() {
    if (open_) Lexical::Close_Source();
    open_ = false;
  }

 private:
  bool open_ = true;
};

}  // namespace

Syntax::Expressions::Reference Parse_Expression(const Parse_Context& context, std::string_view text) {
  // Taken before the session opens, so that every error counted from then on makes the final
  // comparison fail.
  const std::int32_t errors_before = Errors::Error_Count();
  const std::string message = "syntax error: " + std::string(text);
  Syntax::Expressions::Reference e = nullptr;
  {
    Text_Session session(text);
    try {
      e = Expressions::Parse_Expression(context);
      // A line is one expression: what is left after it is an error there,
      // never dropped in silence.
      if (Lexical::Current_Kind() != TOK_END_OF_FILE) Lexical::Error("unexpected text after the expression");
    } catch (const Parse_Error&) {
      // The destructor would run only while the raise unwinds, so the session is closed by hand to
      // have it closed before Raise_Reported_Parse_Error starts.
      session.Close();
      Raise_Reported_Parse_Error(message, errors_before);
    }
  }
  // Lexical::Error can return normally and leave a usable-looking expression in e. Comparing the
  // counts catches that case: with 3 errors before and 4 now, the call raises although e is set.
  if (e == nullptr || Errors::Error_Count() != errors_before) Raise_Reported_Parse_Error(message, errors_before);
  return e;
}

Core::Types::Reference Parse_Type(const Parse_Context& context, std::string_view text) {
  const std::int32_t errors_before = Errors::Error_Count();
  const std::string message = "not a type: " + std::string(text);
  Syntax::Types::Reference t = nullptr;
  {
    Text_Session session(text);
    try {
      t = Types::Parse_Type(context);
      if (Lexical::Current_Kind() != TOK_END_OF_FILE) Lexical::Error("unexpected text after the type");
    } catch (const Parse_Error&) {
      session.Close();
      Raise_Reported_Parse_Error(message, errors_before);
    }
  }
  if (t == nullptr || Errors::Error_Count() != errors_before) Raise_Reported_Parse_Error(message, errors_before);
  // Converted after the session has closed, and only for a type read without any error, so To_Core
  // does not see the result of a recovered parse.
  return t->To_Core();
}

void Set_Fixity(std::string_view name, std::string_view module, std::int32_t associativity, std::int32_t priority) {
  if (associativity < 0 || associativity > 2)
    throw Kelm::Constraint_Error("fixity associativity " + std::to_string(associativity) + " out of range");
  if (priority < 0 || priority > 9)
    throw Kelm::Constraint_Error("fixity priority " + std::to_string(priority) + " out of range");
  // The cast relies on the enumerators being numbered as in Fixity_Definition: 0 left, 1 right, 2
  // none. Iterate_Fixities casts back by the same numbering, so renumbering the enumeration would
  // change both.
  Expressions::Set_Fixity(name, module, static_cast<Expressions::Associativity>(associativity), priority);
}

std::int32_t Fixity_Priority(const Parse_Context& context, std::string_view op) {
  return Expressions::Fixity_Priority(context, op);
}

Fixity_Definition_Array Iterate_Fixities() {
  // Kept in a local so that the array outlives the loop over its Elements().
  const Expressions::Fixity_Definition_Array entries = Expressions::Iterate_Fixities();
  std::vector<Fixity_Definition> definitions;
  definitions.reserve(entries.Length());
  for (const Expressions::Fixity_Definition& d : entries.Elements())
    definitions.push_back(Fixity_Definition{d.Name, d.Module, static_cast<std::int32_t>(d.Associativity), d.Priority});
  return Fixity_Definition_Array(std::move(definitions));
}

}  // namespace Brontel::Parser

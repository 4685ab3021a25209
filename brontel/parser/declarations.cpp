// The declaration sequence: each top-level declaration recognised by its first token and handed to the
// parser of its kind, with recovery to the next declaration; the module's one binding group, whose lowering
// failures become diagnostics.
#include "brontel/parser/declarations.hpp"

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "brontel/core/core_predicates.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/parser/bindings.hpp"
#include "brontel/parser/declarations_forms.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/syntax/syntax_bindings.hpp"

namespace Brontel::Parser::Declarations {

namespace {

namespace SB = Syntax::Bindings;

bool At_End_Of_Declaration() {
  const Token_Kind k = Lexical::Current_Kind();
  return k == TOK_SEMI || k == TOK_RIGHT_BRACE || k == TOK_END_OF_FILE;
}

// The layout blocks open at the current token; 0 without a session.
Lexical::Context_Stack Current_Blocks() {
  Lexical::Current_Kind();  // makes the current output
  const Lexical::Lexing_Session* session = Lexical::Current_Session();
  return session == nullptr || session->Buffer.empty() ? 0 : session->Buffer.front().Before.Contexts;
}

// After a syntax error anywhere inside a top-level declaration (in a let,
// where or do block it opened, say): the next semicolon or closing brace of
// the block of the top-level declarations, TOP, whatever blocks the error
// left open, so that the declarations after it are read as usual.
void Skip_To_Next_Declaration(Lexical::Context_Stack top) {
  for (;;) {
    const Token_Kind k = Lexical::Current_Kind();
    if (k == TOK_END_OF_FILE) return;
    if ((k == TOK_SEMI || k == TOK_RIGHT_BRACE) && Current_Blocks() == top) return;
    Lexical::Advance();
  }
}

// An operator that a binding may define: not a constructor's, nor the @ of
// an as-pattern or the ~ of a lazy one.
bool Is_Operator_Variable(Token_Kind kind, const std::string& text) {
  return kind == TOK_IDENTIFIER && !text.empty() && Is_Symbolic_Name(text) && text[0] != ':' && text != "@" &&
         text != "~";
}

// The variable a binding at the current token defines, read from its first
// tokens without consuming them: f in "f x y", <+> in "x <+> y" and "(<+>)",
// g in "x `g` y"; empty for a pattern binding and forms not told so early.
std::string Defined_Name() {
  const Token_Kind kind = Lexical::Current_Kind();
  const std::string text = Lexical::Current_Text();
  if (kind == TOK_LEFT_PAREN) {
    if (Is_Operator_Variable(Lexical::Kind_At(1), Lexical::Text_At(1)) && Lexical::Kind_At(2) == TOK_RIGHT_PAREN)
      return Lexical::Text_At(1);
    return {};
  }
  if (kind != TOK_IDENTIFIER || text.empty() || !Is_Alphanumeric_Name(text) || Is_Constructor_Name(text) ||
      text == "_")
    return {};
  if (Is_Operator_Variable(Lexical::Kind_At(1), Lexical::Text_At(1))) return Lexical::Text_At(1);
  if (Lexical::Kind_At(1) == TOK_BACK_TICK && Lexical::Kind_At(2) == TOK_IDENTIFIER) {
    const std::string infix = Lexical::Text_At(2);
    return Is_Alphanumeric_Name(infix) && !Is_Constructor_Name(infix) ? infix : std::string();
  }
  if (Lexical::Kind_At(1) == TOK_IDENTIFIER && Is_Symbolic_Name(Lexical::Text_At(1))) return {};
  return text;
}

// The module's top-level group, noting where each name was first declared,
// so that a failure to lower the equations of a name is reported there.
class Located_Group final : public SB::Instance {
 public:
  explicit Located_Group(SB::Instance& group) : SB::Instance(Source::Source_Location{}), group_(group) {}

  void Add_Equation(const Source::Source_Location& location, std::string_view name, const SB::Pattern_Array& patterns,
                    const Syntax::Expressions::Instance* expression, std::string_view fallthrough) override {
    if (held_) {
      waiting_.push_back([this, location, name = std::string(name), patterns, expression,
                          fallthrough = std::string(fallthrough)] {
        Add_Equation(location, name, patterns, expression, fallthrough);
      });
      return;
    }
    Note(name, location);
    Defined.emplace(name);
    group_.Add_Equation(location, name, patterns, expression, fallthrough);
  }
  void Add_Equation(const Source::Source_Location& location, const SB::Function_Head& head,
                    const Syntax::Expressions::Instance* expression, std::string_view fallthrough) override {
    if (held_) {
      waiting_.push_back([this, location, head, expression, fallthrough = std::string(fallthrough)] {
        Add_Equation(location, head, expression, fallthrough);
      });
      return;
    }
    Note(head.Name, location);
    Defined.emplace(head.Name);
    group_.Add_Equation(location, head, expression, fallthrough);
  }
  // While held, the equations wait; released, they are added, or dropped
  // with the declaration that reported an error.
  void Hold() { held_ = true; }
  void Release(bool keep) {
    held_ = false;
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    if (keep)
      for (const std::function<void()>& add : waiting) add();
  }
  bool Has_Binding(std::string_view name) const override { return group_.Has_Binding(name); }
  void Add_Type_Binding(const Source::Source_Location& location, std::string_view name,
                        const Syntax::Qualified_Types::Instance* type) override {
    Note(name, location);
    group_.Add_Type_Binding(location, name, type);
  }
  const Core::Binding_Groups::Instance* To_Core() const override { return group_.To_Core(); }
  std::string Show() const override { return group_.Show(); }

  std::vector<Name_Location> Locations;
  // The names given an equation (a signature alone does not count).
  std::unordered_set<std::string> Defined;

 private:
  void Note(std::string_view name, const Source::Source_Location& location) {
    if (!group_.Has_Binding(name)) Locations.push_back(Name_Location{std::string(name), location});
  }
  SB::Instance& group_;
  bool held_ = false;
  std::vector<std::function<void()>> waiting_;
};

void Add_Group(const Parse_Context& context, const Located_Group& group, const Source::Source_Location& location) {
  Environment_Of(context).Add_Binding_Group(Lower_Group(group, location, group.Locations));
}

// A name whose only equation was lost to a syntax error still stands, as
// "x = x", for what its signature and its uses need: the error reported is
// the one made, not the unbound names and the lone signature it would leave.
// The module has errors, so the stand-in is never run.
void Add_Stand_Ins(Located_Group& group, const std::vector<Name_Location>& lost) {
  for (const Name_Location& n : lost) {
    if (group.Defined.count(n.Name) != 0) continue;
    group.Add_Equation(n.Location, n.Name, SB::Pattern_Array(), Syntax::Expressions::Variable(n.Location, n.Name), "");
  }
}

}  // namespace

Selector_Source_Vectors& Selector_Sources() { return Compilation::Current_Part<Selector_Source_Vectors>(); }

Environment::Abstraction& Environment_Of(const Parse_Context& context) {
  Kelm::Require(context.Env != nullptr, "a declaration parsed without a module environment");
  return *context.Env;
}

bool Is_Declared_Twice(const Parse_Context& context, std::string_view name, Environment::Entity_Kind kind,
                       const Source::Source_Location& location) {
  if (!Environment_Of(context).Has_Own_Entity(Names::To_Name(name), kind)) return false;
  Error_At(location, "multiple declarations of " + std::string(name));
  return true;
}

const Core::Binding_Groups::Instance* Lower_Group(const SB::Instance& group, const Source::Source_Location& location,
                                                  const std::vector<Name_Location>& name_locations) {
  try {
    return group.To_Core();
  } catch (const Kelm::Exception& failure) {
    const std::string message = failure.what();
    static constexpr std::string_view Prefix = "problem in binding for ";
    Source::Source_Location at = location;
    if (std::string_view(message).ends_with(": no value for type binding")) {
      // The message begins with the declaration's own place.
      Errors::Error("", 0, 0, message);
      return SB::New_Bindings(SB::Context::Binding_Context, Core::Predicates::Predicate_Array(), false)->To_Core();
    }
    if (message.compare(0, Prefix.size(), Prefix) == 0) {
      // The name ends where a reason after ": " begins (no name has a blank).
      const std::string name = message.substr(Prefix.size(), message.find(": ", Prefix.size()) - Prefix.size());
      for (const Name_Location& n : name_locations)
        if (n.Name == name) {
          at = n.Location;
          break;
        }
    }
    Error_At(at, message);
    return SB::New_Bindings(SB::Context::Binding_Context, Core::Predicates::Predicate_Array(), false)->To_Core();
  }
}

bool At_Declaration() {
  if (At_Variable() || At_Constructor()) return true;
  switch (Lexical::Current_Kind()) {
    case TOK_CLASS:
    case TOK_DATA:
    case TOK_FOREIGN:
    case TOK_IMPORT:
    case TOK_INFIX:
    case TOK_INFIXL:
    case TOK_INFIXR:
    case TOK_INSTANCE:
    case TOK_NEWTYPE:
    case TOK_TYPE:
    case TOK_LEFT_BRACKET:
    case TOK_LEFT_PAREN:
    case TOK_STRING_LITERAL:  // a pattern binding of a string
      return true;
    default:
      return false;
  }
}

void Parse_Declaration(Parse_Context& context) {
  SB::Instance& top = *SB::New_Bindings(SB::Context::Binding_Context, Core::Predicates::Predicate_Array(), false);
  Located_Group group(top);
  const Source::Source_Location start = Current_Location();
  const std::size_t first = Selector_Sources().size() + 1;
  Pending_Export_Vectors pending;
  std::vector<Name_Location> lost;
  Declare_Fixities_Ahead(context);
  const Lexical::Context_Stack blocks = Current_Blocks();
  try {
    while (true) {
      const Token_Kind k = Lexical::Current_Kind();
      if (k == TOK_SEMI) {
        Lexical::Advance();
        continue;
      }
      if (k == TOK_RIGHT_BRACE || k == TOK_END_OF_FILE) break;
      const Source::Source_Location at = Current_Location();
      const std::string defined = Bindings::At_Binding() ? Defined_Name() : std::string();
      try {
        if (!At_Declaration()) {
          Lexical::Error("expected a declaration");
          Lexical::Skip_To_Recovery();
        } else if (k == TOK_IDENTIFIER && Lexical::Current_Text() == "default" && Lexical::Kind_At(1) == TOK_LEFT_PAREN) {
          // default is reserved at the top level: a declaration of the types
          // to default to, which this implementation does not take.
          Lexical::Error("default declarations are not supported");
          Lexical::Skip_To_Recovery();
        } else if (Bindings::At_Binding()) {
          // A binding that reported an error is lost as one that raised
          // one: what its broken body would be reported for follows from it.
          const std::int32_t errors_before = Errors::Error_Count();
          group.Hold();
          try {
            Bindings::Parse_Binding(context, group);
          } catch (...) {
            group.Release(false);
            throw;
          }
          const bool clean = Errors::Error_Count() == errors_before;
          group.Release(clean);
          if (!clean) {
            if (!defined.empty()) lost.push_back(Name_Location{defined, at});
            if (!At_End_Of_Declaration()) Lexical::Skip_To_Recovery();
            continue;
          }
        } else {
          switch (k) {
            case TOK_FOREIGN: {
              const Source::Source_Location location = Current_Location();
              Lexical::Advance();
              if (Lexical::Current_Kind() == TOK_IMPORT) {
                Lexical::Advance();
                Parse_Foreign_Import(context, location);
              } else if (Lexical::Current_Kind() == TOK_IDENTIFIER && Lexical::Current_Text() == "export") {
                Lexical::Advance();
                Parse_Foreign_Export(context, location, group, pending);
              } else {
                Lexical::Error("expected import or export after foreign");
                Lexical::Skip_To_Recovery();
              }
              break;
            }
            case TOK_IMPORT:
              Lexical::Error("import declarations must precede other declarations");
              Lexical::Skip_To_Recovery();
              break;
            case TOK_INFIXL:
            case TOK_INFIXR:
            case TOK_INFIX:
              Parse_Fixity_Declaration(context);
              break;
            case TOK_DATA:
              Parse_Data_Declaration(context, false);
              break;
            case TOK_NEWTYPE:
              Parse_Data_Declaration(context, true);
              break;
            case TOK_TYPE:
              Parse_Type_Synonym(context);
              break;
            case TOK_CLASS:
              Parse_Class_Declaration(context);
              break;
            case TOK_INSTANCE:
              Parse_Instance_Declaration(context);
              break;
            default:
              // At_Declaration admits nothing else that is not a binding.
              Lexical::Error("expected a declaration");
              Lexical::Skip_To_Recovery();
              break;
          }
        }
      } catch (const Parse_Error&) {
        // Reported where it was raised; one declaration is lost, not the
        // rest of the module.
        if (!defined.empty()) lost.push_back(Name_Location{defined, at});
        Skip_To_Next_Declaration(blocks);
        continue;
      }
      if (!At_End_Of_Declaration()) {
        Lexical::Error("unexpected text at the end of a declaration");
        Lexical::Skip_To_Recovery();
      }
    }
  } catch (const Parse_Error&) {
    Make_Selectors(group, first);
    Add_Stand_Ins(group, lost);
    Add_Group(context, group, start);
    throw;
  } catch (...) {
    // The record types of this call are never another call's.
    Selector_Sources().resize(first - 1);
    throw;
  }
  Make_Selectors(group, first);
  Check_Pending_Exports(context, pending);
  Add_Stand_Ins(group, lost);
  Add_Group(context, group, start);
}

}  // namespace Brontel::Parser::Declarations

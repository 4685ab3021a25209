// Compiling, evaluating and typing one expression in the current module:
// each runs in a frame that sets the current module and a scratch level of
// the type pool and puts both back however it ends.
#include "brontel/core/core_expressions_inference.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_inference_defaulting.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_type_classes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "brontel/foundations/core_types_type_pool.hpp"
#include "brontel/foundations/core_tyvars.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/parser/parser_text.hpp"
#include "brontel/session/handles.hpp"
#include "brontel/syntax/syntax.hpp"

namespace Brontel::Handles {

namespace {

namespace Inf = Brontel::Core::Inference;

Environment::Reference Env_Of(const Instance& h) {
  if (h.Env == nullptr) throw Kelm::Constraint_Error("null access: the handle has no module environment");
  return h.Env;
}

// Runs the work with the current module set to the handle's module, in a
// scratch level of the type pool and with the parse context made for the
// module; everything is put back also when the work raises.
template <typename Work>
auto In_Frame(Instance& h, Work&& work) {
  const Environment::Reference env = Env_Of(h);
  const std::string saved = Prelude_Names::Current_Module();
  Core::Types::Enter_Scratch();
  struct Restore {
    std::string module;
    ~Restore() {
      Prelude_Names::Set_Current_Module(module);
      Core::Types::Leave_Scratch();
    }
  } restore{saved};
  Parser::Create_Context(*h.Context, env);
  Prelude_Names::Set_Current_Module(env->Name());
  return work(*env);
}

// What cannot be defaulted is reported at the expression, as its parse errors are.
void Default_All(Inf::Inference_Context& context, const Core::Tyvars::Tyvar_Array& fixed,
                 Core::Expressions::Instance& place) {
  Inf::Defaulting::Default_Group(context, context.Predicates(), fixed);
  Inf::Defaulting::Default(context, context.Predicates(), fixed, nullptr, &place);
}

void Compile_Worker(Instance& h, Environment::Abstraction& env, Syntax::Expressions::Reference expression,
                    std::string_view text, bool as_io) {
  if (as_io) {
    const Source::Source_Location& where = expression->Location;
    expression = Syntax::Expressions::Apply(
        where, Syntax::Expressions::Variable(where, Prelude_Names::Prelude_Name("runIO")), expression);
  }
  Core::Expressions::Instance* core = expression->To_Core();
  Inf::Inference_Context context = Inf::Initial_Context(env.Type_Env());
  Syntax::Prune_Allocator();
  context.Set_Classes(&env);
  Core::Expressions::Inference::Infer(context, *core);
  if (context.Success()) Default_All(context, Core::Tyvars::Tyvar_Array(), *core);
  if (!context.Success()) throw Compile_Error(context.Error_Message());
  if (context.Rejected()) throw Compile_Error("rejected: " + std::string(text));
  context.Update_Types(*core);
  Calculus::Term term = Core::Expressions::To_Calculus(*core, context, env);
  // Free names become the names under which the module links them.
  term = Calculus::Rename_Free(term, [&env](std::string_view name) { return env.Global_Value_Name(name); });
  Calculus::Push(h.Vorn_Handle, Simplified(term), [&h](std::string_view name) { return Link(h, name); });
}

// The parser's syntax errors reach the handle's callers as compile errors
// with the same message.
template <typename Parse>
auto Parsed(Parse&& parse) {
  try {
    return parse();
  } catch (const Parser::Parse_Error& e) {
    throw Compile_Error(e.Message());
  }
}

std::string Type_Of_Worker(Environment::Abstraction& env, Syntax::Expressions::Reference expression) {
  Core::Expressions::Instance* core = expression->To_Core();
  Inf::Inference_Context context = Inf::Initial_Context(env.Type_Env());
  context.Set_Classes(&env);
  Core::Expressions::Inference::Infer(context, *core);
  if (context.Success()) {
    const Core::Types::Reference type = context.Type_Of(*core)->Apply(context.Current_Substitution());
    Default_All(context, type->Tyvars(), *core);
  }
  if (!context.Success()) return context.Error_Message();
  const Core::Predicates::Predicate_Array deferred = context.Predicates();
  const Core::Type_Classes::Reduce_Result reduced = Core::Type_Classes::Reduce(env, deferred);
  const Core::Qualified_Types::Instance* qualified =
      Core::Qualified_Types::Qualified_Type(reduced.Success ? reduced.Predicates : deferred, context.Checked_Type_Of(*core));
  const auto* general = dynamic_cast<const Core::Qualified_Types::Instance*>(Core::Tyvars::Replace_All(*qualified));
  if (general == nullptr) throw Kelm::Program_Error("a qualified type replaced into another kind of object");
  return general->Show();
}

}  // namespace

void Compile(Instance& h, std::string_view text, bool as_io) {
  const Active active(h);
  In_Frame(h, [&](Environment::Abstraction& env) {
    const Syntax::Expressions::Reference expression =
        Parsed([&] { return Parser::Parse_Expression(*h.Context, text); });
    Compile_Worker(h, env, expression, text, as_io);
  });
}

void Evaluate(Instance& h, std::string_view text, bool as_io) {
  const Active active(h);
  Begin_Evaluation(h);
  Compile(h, text, as_io);
  Vorn::Handles::Evaluate(h.Vorn_Handle);
}

namespace {

// The module's source, and the line of its header, where a missing entry is
// reported; empty and 0 when they are not known.
std::string Entry_Source(const Instance& h) {
  Loader_Abstraction* loader = Loader(h);
  return loader != nullptr ? loader->Module_Source(Env_Of(h)) : std::string();
}

std::int32_t Entry_Header_Line(const Instance& h) {
  const std::string path = Entry_Source(h);
  if (path.empty()) return 0;
  try {
    return Sources::Header_Line_Of(Sources::Read_Text(path));
  } catch (const Kelm::Exception&) {
    // The source has gone since it was loaded: the file alone.
    return 0;
  }
}

// A program's entry must be an IO action of its module: said so in those
// words, not through the Prelude's runIO it is given to.
void Check_Entry(Instance& h, std::string_view name) {
  enum class Entry { Missing, Action, Other };
  const Entry entry = In_Frame(h, [&](Environment::Abstraction& env) {
    const Core::Schemes::Instance* scheme = Core::Type_Env::Find(env.Type_Env(), Names::To_Name(name));
    if (scheme == nullptr) return Entry::Missing;
    // Types compare constructors by name; the Prelude's is IO.
    Core::Types::Reference t = scheme->Instantiate()->QT;
    while (t->Is_Application()) t = t->Left();
    return t->Is_Constructor() && Names::To_String(t->Constructor().Id()) == "IO" ? Entry::Action : Entry::Other;
  });
  if (entry == Entry::Action) return;
  const std::string message =
      entry == Entry::Missing ? "the IO action " + std::string(name) + " is not defined in module " + Env_Of(h)->Name()
                              : std::string(name) + " has type " + Type_Of(h, name) + ", but must be an IO action";
  Errors::Error(Entry_Source(h), Entry_Header_Line(h), 0, message);
  throw Compile_Error(message);
}

}  // namespace

void Run_Program(Instance& h, std::string_view text) {
  const Active active(h);
  Begin_Evaluation(h);
  Check_Entry(h, text);
  // The entry is run as entry >> return (): whatever its own result, a chain
  // of actions run to its end gives (), and anything else means the machine
  // stopped in the middle of it.
  In_Frame(h, [&](Environment::Abstraction& env) {
    namespace SE = Syntax::Expressions;
    const SE::Reference entry = Parsed([&] { return Parser::Parse_Expression(*h.Context, text); });
    const Source::Source_Location& where = entry->Location;
    const SE::Reference then = SE::Variable(where, Prelude_Names::Prelude_Name(">>"));
    const SE::Reference unit =
        SE::Apply(where, SE::Variable(where, Prelude_Names::Prelude_Name("return")), SE::Constructor(where, "()"));
    Compile_Worker(h, env, SE::Apply(where, SE::Apply(where, then, entry), unit), text, true);
  });
  Vorn::Handles::Unbind_All(h.Vorn_Handle);
  Vorn::Handles::Evaluate(h.Vorn_Handle);
  const Vorn::Object result = Vorn::Handles::Pop(h.Vorn_Handle);
  Vorn::Handles::Push(h.Vorn_Handle, result);
  // () is the identity combinator.
  if (!Vorn::Is_Combinator(result) || Vorn::To_Combinator(result) != Vorn::Comb_I) {
    h.Failure = Brontel::Error_Kind::Internal_Error;
    throw Runtime_Error("internal failure: " + std::string(text) + " stopped before its last action");
  }
}

std::string Type_Of(Instance& h, std::string_view text) {
  const Active active(h);
  return In_Frame(h, [&](Environment::Abstraction& env) {
    const Syntax::Expressions::Reference expression =
        Parsed([&] { return Parser::Parse_Expression(*h.Context, text); });
    return Type_Of_Worker(env, expression);
  });
}

bool Export_Has_Type(Instance& h, std::string_view name, std::string_view type_text) {
  const Active active(h);
  return In_Frame(h, [&](Environment::Abstraction& env) {
    Kelm::Require(env.Contains_Foreign_Export(name), "Export_Has_Type of a name the module does not export");
    const Core::Types::Reference type = Parsed([&] { return Parser::Parse_Type(*h.Context, type_text); });
    return Core::Types::Equal(type, env.Foreign_Export_Signature(name));
  });
}

void Compile_Syntax(Instance& h, Syntax::Expressions::Reference expression, std::string_view text, bool as_io) {
  const Active active(h);
  In_Frame(h, [&](Environment::Abstraction& env) { Compile_Worker(h, env, expression, text, as_io); });
}

void Evaluate_Syntax(Instance& h, Syntax::Expressions::Reference expression, std::string_view text, bool as_io) {
  const Active active(h);
  Begin_Evaluation(h);
  Compile_Syntax(h, expression, text, as_io);
  Vorn::Handles::Evaluate(h.Vorn_Handle);
}

std::string Type_Of_Syntax(Instance& h, Syntax::Expressions::Reference expression) {
  const Active active(h);
  return In_Frame(h, [&](Environment::Abstraction& env) { return Type_Of_Worker(env, expression); });
}

}  // namespace Brontel::Handles

// Translation of one Core binding: its body, a lambda over its variable, or the match compiler over its alternatives.
#include "brontel/core/core_bindings_translation.hpp"

#include <memory>
#include <string>

#include "brontel/core/core_alts_compiler.hpp"
#include "brontel/core/core_translation_tasks.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Core::Bindings {

namespace Calc = Calculus;

// The lambda binds the binding's own name, so a mention of it that is free in the term becomes the
// parameter through which the fixed point feeds the value back. A binding f with term t gives Y
// (\f. t), in which f is no longer free.
Calc::Term Fix(const Instance& binding, Calc::Term term) {
  return Calc::Apply(Calc::Fixed_Point(), Calc::Lambda(binding.Name(), term));
}

std::string Failure_Text(const Instance& binding) {
  if (binding.Alts_Value.empty()) throw Kelm::Constraint_Error("binding without alternatives");
  std::string text = Source::Show(binding.Alts_Value.front()->Expr()->Location()) + ": Non-exhaustive patterns";
  // A reported name of 0 means that none was set, and the binding's own name stands in. A name
  // that is empty or starts with '_' is left out below, so f ends the text with "patterns in f"
  // and _x with "patterns".
  const std::string name =
      Names::To_String(binding.Reported_Name_Value != 0 ? binding.Reported_Name_Value : binding.Name());
  if (!name.empty() && name.front() != '_') text += " in " + name;
  return text;
}

Calc::Term To_Calculus(const Instance& binding, Core::Inference::Inference_Context& ctx, Environment::Abstraction& e,
                    bool recursive) {
  Translation::Machine m;
  Translation::Schedule_Binding(m, binding, ctx, e, recursive);
  return m.Run();
}

}  // namespace Brontel::Core::Bindings

namespace Brontel::Core::Translation {

namespace Calc = Calculus;

// Only queues a task that holds b, ctx and e by reference, so all three must live until the
// machine has run it.
void Schedule_Binding(Machine& m, const Bindings::Instance& b, Context& ctx, Environment_Reference e, bool recursive) {
  m.Push([&b, &ctx, &e, recursive](Machine& m) {
    if (b.Alts_Value.empty()) throw Kelm::Constraint_Error("binding without alternatives");
    const Alts::Instance& first = *b.Alts_Value.front();
    const bool tie = recursive && m.Is_Self_Referring(b);
    if (!first.Has_Pat()) {
      // Pushed before the expression is scheduled because it pops the term that the expression
      // leaves behind. The variable case below relies on the same order.
      m.Push([&b, tie](Machine& m) {
        const Calc::Term t = m.Pop_Value();
        m.Push_Value(tie ? Bindings::Fix(b, t) : t);
      });
      Schedule_Expression(m, *first.Expr(), ctx, e);
      return;
    }
    const Patterns::Instance& pattern = *first.Pat();
    if (pattern.Is_Variable()) {
      // A parameter with the binding's own name hides it, so mentions in the body mean the
      // parameter and there is no recursion to tie.
      const bool fix = tie && !Patterns::Binds(pattern, b.Name());
      m.Push([&b, &pattern, fix](Machine& m) {
        const Names::Name v = pattern.Is_Wildcard() ? Names::New_Name() : pattern.Variable_Name();
        const Calc::Term t = Calc::Lambda(v, m.Pop_Value());
        m.Push_Value(fix ? Bindings::Fix(b, t) : t);
      });
      Schedule_Expression(m, *first.Expr(), ctx, e);
      return;
    }
    // Shared with the task pushed below, whose copy keeps the builder alive after this task
    // returns, while the compile still works on it by reference.
    auto builder = std::make_shared<Alts::Compiler::Builder>();
    Alts::Compiler::Set_Context(*builder, ctx, e);
    Alts::Compiler::Set_Failure(*builder, Bindings::Failure_Text(b));
    if (tie) Alts::Compiler::Add_Name(*builder, b.Name());
    Alts::Compiler::Start(*builder, b.Alts());
    // The caller's context learns of what the alternatives deferred as if
    // they had been translated in it (the builder's context starts with none).
    m.Push([builder, &ctx](Machine&) {
      const Predicates::Predicate_Array deferred = Alts::Compiler::Predicates_From(*builder, 1);
      if (!deferred.Is_Empty()) ctx.Add_Predicates(deferred);
    });
    Schedule_Compile(m, *builder);
  });
}

}  // namespace Brontel::Core::Translation

// Class dictionaries: naming, instance resolution on an explicit stack, and the breadth-first superclass search.
#include "brontel/core/core_expressions_dictionaries.hpp"

#include <unordered_set>

#include "brontel/core/core_qualifiers.hpp"
#include "brontel/core/core_type_instances.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Expressions {

namespace {

namespace Calc = Calculus;
using Predicates::Predicate_Array;

// Dictionary parameters and instance dictionaries are both found by this text alone, so a
// definition and its uses must spell the predicate in the same way.
std::string Bracketed(const Predicates::Instance& p) { return "<" + p.Show() + ">"; }

// One step of Dictionary: either a finished term, or an instance dictionary
// still to be applied to the dictionaries of its context.
struct Step {
  Calc::Term Head;
  std::vector<Predicates::Instance> Context;
  // False only together with a non-empty Context, so a frame made from an unfinished step starts
  // with at least one predicate to prove.
  bool Finished;
};

// Resolves one level only and leaves the context to the caller. The first match in the
// environment's order wins, and later instances are not tried.
Step Resolve(const Type_Classes::Class_Environment& e, const Predicates::Instance& p) {
  const Type_Classes::Instance_Array instances = e.Get_Instances(p.Class_Name);
  if (Types::In_Head_Normal_Form(p.For_Type)) return {Calc::Reference_Named(Bracketed(p)), {}, true};
  for (const Type_Instances::Instance* instance : instances.Elements()) {
    const Types::Match_Result m = Type_Classes::Match_Predicate(instance->Predicate, p);
    if (!m.Success) continue;
    // Matching Show [Int] against an instance Show [a] with context Show a binds a to Int, so what
    // remains to be proved is Show Int.
    const Qualifiers::Instance* context = instance->Qualifier->Apply(m.Subst);
    // Named after the instance's own predicate and not after p: Show [Int] and Show [Bool] both
    // refer to <Show [a]>, applied to different arguments.
    const Calc::Term head = Calc::Reference_Named(Bracketed(instance->Predicate));
    if (context->Predicates.empty()) return {head, {}, true};
    return {head, context->Predicates, false};
  }
  return {Calc::Reference_Named(Bracketed(p)), {}, true};
}

struct Frame {
  Calc::Term Head;
  std::vector<Predicates::Instance> Context;
  // Index of the next context predicate to take. It moves on before that predicate is resolved, so
  // a frame waiting for a nested one already points past it.
  std::size_t Next;
};

}  // namespace

std::string Method_Accessor_Name(std::string_view class_name, std::string_view method) {
  return "$method:" + std::string(class_name) + ":" + std::string(method);
}

std::string Super_Accessor_Name(std::string_view class_name, std::string_view superclass) {
  return "$super:" + std::string(class_name) + ":" + std::string(superclass);
}

std::string Instance_Method_Name(const Predicates::Instance& p, std::string_view method) {
  return Bracketed(p) + ":" + std::string(method);
}

std::string Instance_Method_Name(const Type_Classes::Class_Environment& e, const Predicates::Instance& p,
                                 std::string_view method) {
  if (Types::In_Head_Normal_Form(p.For_Type)) return {};
  // The instance Resolve takes, which is the one whose dictionary holds the method.
  for (const Type_Instances::Instance* instance : e.Get_Instances(p.Class_Name).Elements()) {
    const Types::Match_Result m = Type_Classes::Match_Predicate(instance->Predicate, p);
    if (!m.Success) continue;
    // Stops here instead of trying later instances: Resolve would take this one, and its
    // dictionary needs arguments.
    if (!instance->Qualifier->Predicates.empty()) return {};
    return Instance_Method_Name(instance->Predicate, method);
  }
  return {};
}

std::string Dictionary_Name(const Core::Inference::Inference_Context& ctx, const Predicates::Instance& p) {
  // Applying the substitution first gives predicates that have become equal one name: once a is
  // bound to b, Show a and Show b are both <Show b>.
  const Types::Reference t = p.For_Type->Apply(ctx.Substitution());
  return Bracketed(Predicates::Predicate(p.Class_Name, t));
}

// With an instance Show [a] needing Show a, and Show Int without context, Show [[Int]] opens a
// frame for the outer list and one for the inner. The inner ends as <Show [a]> <Show Int>, which
// then becomes the argument of the outer <Show [a]>.
Calc::Term Dictionary(const Type_Classes::Class_Environment& e, const Predicates::Instance& p) {
  Step first = Resolve(e, p);
  if (first.Finished) return first.Head;
  // Instance contexts nest as deep as the predicate's type; the frames of the
  // instances whose context is still being resolved.
  std::vector<Frame> frames;
  frames.push_back({first.Head, std::move(first.Context), 0});
  for (;;) {
    // Valid only until the next push or pop on frames, so it is fetched anew on each round and the
    // finished term is copied out before the pop.
    Frame& top = frames.back();
    if (top.Next == top.Context.size()) {
      const Calc::Term done = top.Head;
      frames.pop_back();
      if (frames.empty()) return done;
      frames.back().Head = Calc::Apply(frames.back().Head, done);
      continue;
    }
    const Predicates::Instance q = top.Context[top.Next++];
    if (frames.size() >= static_cast<std::size_t>(Type_Classes::Max_Instance_Depth)) {
      // The argument is still supplied, by name, so that those after it keep their positions.
      top.Head = Calc::Apply(top.Head, Calc::Reference_Named(Bracketed(q)));
      continue;
    }
    Step next = Resolve(e, q);
    if (next.Finished)
      top.Head = Calc::Apply(top.Head, next.Head);
    else
      frames.push_back({next.Head, std::move(next.Context), 0});
  }
}

Selection_Vectors Superclass_Selections(const Predicate_Array& ps, const Core::Inference::Inference_Context& ctx,
                                        const Type_Classes::Class_Environment& e) {
  struct Pending {
    Predicates::Instance P;
    Calc::Term Expr;
  };
  std::unordered_set<std::string> seen;
  std::vector<Pending> pending;
  Selection_Vectors result;
  for (const Predicates::Instance& p : ps.Elements()) {
    std::string name = Dictionary_Name(ctx, p);
    // All parameters are marked before the walk begins, so a superclass that is itself a parameter
    // is never selected: with Ord a and Eq a given, <Eq a> stays the parameter.
    seen.insert(name);
    pending.push_back({p, Calc::Reference_Named(name)});
  }
  // Appending while walking makes the walk breadth first.
  for (std::size_t k = 0; k < pending.size(); ++k) {
    // Copied, since push_back below may move the elements of pending.
    const Predicates::Instance p = pending[k].P;
    const Calc::Term x = pending[k].Expr;
    const Type_Classes::Instance* c = e.Get_Class(p.Class_Name);
    Kelm::Require(c != nullptr, "superclass selection met a class the environment does not have");
    const std::string class_text = Names::To_String(p.Class_Name);
    for (const Names::Name s : Type_Classes::Superclass_Names(*c).Elements()) {
      const Predicates::Instance sp = Predicates::Predicate(s, p.For_Type);
      std::string n = Dictionary_Name(ctx, sp);
      // The first path to a dictionary is kept, which breadth-first order makes a shortest one.
      // This also ends the walk when superclasses meet again.
      if (!seen.insert(n).second) continue;
      // Each level wraps the term that reached it: from the parameter <Ord a>, Eq is $super:Ord:Eq
      // applied to <Ord a>.
      const Calc::Term y = Calc::Apply(Calc::Reference_Named(Super_Accessor_Name(class_text, Names::To_String(s))), x);
      pending.push_back({sp, y});
      result.push_back({std::move(n), y});
    }
  }
  return result;
}

Calc::Term Superclass_Dictionary(Calc::Term t, const Predicate_Array& ps, const Core::Inference::Inference_Context& ctx,
                              const Type_Classes::Class_Environment& e) {
  // The selected terms are built from accessors and parameters alone, so no binding depends on
  // another selection being in scope.
  for (const Selection& s : Superclass_Selections(ps, ctx, e))
    if (Calc::Occurs_Free(t, s.Name)) t = Calc::Apply(Calc::Lambda_Named(s.Name, t), s.Expr);
  return t;
}

// False for a predicate that is itself among Ps, as parameters are not selections.
bool Is_Selectable(const Predicates::Instance& p, const Predicate_Array& ps, const Core::Inference::Inference_Context& ctx,
                   const Type_Classes::Class_Environment& e) {
  if (ps.Is_Empty()) return false;
  const std::string name = Dictionary_Name(ctx, p);
  for (const Selection& s : Superclass_Selections(ps, ctx, e))
    if (s.Name == name) return true;
  return false;
}

Calc::Term Selector(std::int64_t i, std::int64_t n) {
  Kelm::Require(i >= 1 && n >= 1 && i <= n, "selector index out of range");
  std::vector<Names::Name> xs;
  xs.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) xs.push_back(Names::New_Name());
  Calc::Term t = Calc::Reference(xs[static_cast<std::size_t>(i - 1)]);
  // Wraps from the inside out, so that the first name ends up outermost: i = 2 and n = 3 give \x1.
  // \x2. \x3. x2.
  for (std::int64_t k = n; k >= 1; --k) t = Calc::Lambda(xs[static_cast<std::size_t>(k - 1)], t);
  return t;
}

}  // namespace Brontel::Core::Expressions

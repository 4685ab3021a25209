// Translation of Core expressions, binding terms and recursive groups, run as tasks on an explicit stack.
#include "brontel/core/core_expressions_translation.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>

#include "brontel/core/core_bindings_translation.hpp"
#include "brontel/core/core_translation_tasks.hpp"
#include "brontel/foundations/source.hpp"

namespace Brontel::Core::Translation {

namespace Calc = Calculus;
using Expressions::Expression_Tag;
using Predicates::Predicate_Array;

// Translates expressions, bindings and recursive groups into calculus terms with two stacks in
// place of recursion: one of tasks still to run, one of finished terms. A composite node pushes
// the task that combines its parts first and the tasks of the parts after it, so the parts run
// earlier and leave their terms for the combining task to pop. The tasks of a run share the
// inference context, whose list of deferred predicates grows as variables and literals are
// translated. A binding notes the length of that list before its own translation and afterwards
// sorts out what was added. The helpers at the end build and take apart the pair trees that hold
// recursive groups.
Calc::Term Machine::Pop_Value() {
  Kelm::Require(!Values.empty(), "translation value stack empty");
  const Calc::Term t = Values.back();
  Values.pop_back();
  return t;
}

// The result keeps the order of pushing, deepest first: with a b c d on the stack and n = 2 it is
// c d, and a b stay. Schedule_Recursive_Group relies on this to line up terms with members.
std::vector<Calc::Term> Machine::Pop_Values(std::size_t n) {
  Kelm::Require(Values.size() >= n, "translation value stack too short");
  std::vector<Calc::Term> out(Values.end() - static_cast<std::ptrdiff_t>(n), Values.end());
  Values.resize(Values.size() - n);
  return out;
}

Calc::Term Machine::Run() {
  while (!Tasks.empty()) {
    // The task leaves the stack before it runs, since it may push further tasks onto the same
    // stack.
    Task task = std::move(Tasks.back());
    Tasks.pop_back();
    try {
      task(*this);
    } catch (const Expressions::Translation_Error&) {
      // Already reported where it arose, so the open nodes must not report it again.
      throw;
    } catch (const std::exception& failure) {
      // Each node whose translation the failure interrupts reports it, the
      // innermost first, as a recursive translation would on its way out.
      const std::string message = failure.what();
      for (auto node = Open_Nodes.rbegin(); node != Open_Nodes.rend(); ++node) Source::Error_At(**node, message);
      throw;
    }
  }
  // Each scheduled piece of work has to leave one term in exchange for the ones it pops, and each
  // opened node has to be closed, or this check fails.
  Kelm::Require(Values.size() == 1 && Open_Nodes.empty(), "translation left an unbalanced stack");
  if (Sites.empty()) return Values.back();
  return Lift_Case_Sites(Values.back(), Sites);
}

namespace {

Calc::Term Literal_Term(Expressions::Instance& x, Context& ctx, Environment_Reference e) {
  const Calc::Term t = x.Literal_Value.To_Calculus();
  // A literal that is not an integer, or has no qualified type or no predicates, stands for itself
  // and defers nothing.
  if (!x.Literal_Value.Is_Integer() || !x.Has_QT()) return t;
  const Predicate_Array ps = Qualified_Types::Predicates(*x.QT());
  if (ps.Is_Empty()) return t;
  // Only the first predicate selects the conversion, but all of them are deferred below.
  const Predicates::Instance& p = ps(1);
  // The substitution is applied first, so that a type variable meanwhile fixed to Int also takes
  // the short way. At Int the literal stays bare and its predicates are not deferred.
  if (Types::Equal(p.For_Type->Apply(ctx.Substitution()), Types::Int_Type())) return t;
  ctx.Add_Predicates(ps);
  // A known instance method is applied directly, as method 3; otherwise the accessor takes the
  // dictionary first, as (accessor dictionary) 3.
  const std::string direct = Expressions::Instance_Method_Name(e, p, "fromInteger");
  if (!direct.empty()) return Calc::Apply(Calc::Reference_Named(direct), t);
  const Calc::Term from_integer =
      Calc::Reference_Named(Expressions::Method_Accessor_Name(Names::To_String(p.Class_Name), "fromInteger"));
  return Calc::Apply(Calc::Apply(from_integer, Expressions::Dictionary(e, p)), t);
}

// The name of the method X names as the instance that proves P defines it
// (Instance_Method_Name), when X names a method of P's class and P's
// dictionary is known here; empty otherwise. The name might instead be a
// let's around X, or a top-level binding of the module that hides the
// class's method.
std::string Direct_Method(const Machine& m, const Expressions::Instance& x, const Predicates::Instance& p,
                          Environment_Reference e) {
  // An enclosing let may bind the method's name, and that binding must win. Expand_Let keeps these
  // names registered while the let is translated.
  if (m.Is_Let_Bound(x.Var_Id)) return {};
  const Type_Classes::Instance* c = e.Get_Class(p.Class_Name);
  if (c == nullptr || c->Bindings == nullptr) return {};
  bool method = false;
  for (const Names::Name n : Type_Classes::Methods(*c).Elements()) method = method || n == x.Var_Id;
  if (!method) return {};
  // A method's global name is its class's module's, as the class's is.
  const std::string class_text = Names::To_String(c->Class_Id);
  const std::string class_global = e.Global_Name(class_text, Environment::Namespace::Type_Names);
  // The global name must be a nonempty module prefix, a dot and the class's text. For class C with
  // global name M.C the prefix kept is "M.", dot included, so a method m qualifies only if its own
  // global name is M.m.
  if (class_global.size() <= class_text.size() + 1 || !class_global.ends_with("." + class_text)) return {};
  const std::string method_text = Names::To_String(x.Var_Id);
  const std::string module = class_global.substr(0, class_global.size() - class_text.size());
  if (e.Global_Value_Name(method_text) != module + method_text) return {};
  return Expressions::Instance_Method_Name(e, p, method_text);
}

// Applies the variable to one dictionary for each predicate, in order: with predicates p1 and p2,
// x becomes (x d1) d2. Finish_Binding_Term abstracts over its parameters in the same order, and
// the two must agree.
Calc::Term Variable_Term(const Machine& m, Expressions::Instance& x, Context& ctx, Environment_Reference e) {
  Calc::Term r = Calc::Reference(x.Var_Id);
  if (!x.Has_QT()) return r;
  const Predicate_Array ps = Qualified_Types::Predicates(*x.QT());
  const auto& predicates = ps.Elements();
  auto p = predicates.begin();
  if (p != predicates.end()) {
    const std::string direct = Direct_Method(m, x, *p, e);
    if (!direct.empty()) {
      r = Calc::Reference_Named(direct);
      // The direct name already stands for the method taken from the first predicate's dictionary,
      // so only the remaining predicates still pass theirs.
      ++p;
    }
  }
  for (; p != predicates.end(); ++p) r = Calc::Apply(r, Expressions::Dictionary(e, *p));
  // The predicate resolved directly is deferred too, as it was part of what the variable needed.
  ctx.Add_Predicates(ps);
  return r;
}

Calc::Term Constructor_Term(Expressions::Instance& x, Environment_Reference e) {
  if (!e.Has_Entity(x.Con_Id, Environment::Entity_Kind::Constructor))
    throw Kelm::Assertion_Error("the environment has no constructor " + Names::To_String(x.Con_Id));
  return e.Constructor_Definition(x.Con_Id);
}

// Schedules the let: its body, then its components from the last to the
// first, each wrapped around what came before, so the first ends outermost.
void Expand_Let(Machine& m, Expressions::Instance& x, Context& ctx, Environment_Reference e) {
  Kelm::Require(x.Let_Bindings != nullptr, "a let without a binding group");
  const Binding_Groups::Instance& g = *x.Let_Bindings;
  const std::int64_t count = Binding_Groups::Component_Count(g);
  const Names::Name_Array names = Binding_Groups::Varids(g);
  // The names are registered before any task of the let runs, so Direct_Method sees them in the
  // body and in all bindings alike.
  for (const Names::Name n : names.Elements()) m.Bind_Let_Name(n);
  // Pushed first and therefore run last: the names go out of scope and the node opened in Expand
  // closes once the whole let is built.
  m.Push([names](Machine& m) {
    for (const Names::Name n : names.Elements()) m.Unbind_Let_Name(n);
    m.Close();
  });
  // For components 1 and 2 the tasks run as body, term 2, wrap 2, term 1, wrap 1, which gives
  // (\b1. (\b2. body) t2) t1. Component 2 thus lies within the scope of b1.
  for (std::int64_t k = 1; k <= count; ++k) {
    const Bindings::Binding_Array component = Binding_Groups::Component(g, k);
    if (component.Length() == 1) {
      const Bindings::Instance& b = *component(component.First());
      m.Push([&b](Machine& m) {
        // The binding's term was pushed after the body, so it comes off first.
        const Calc::Term bound = m.Pop_Value();
        const Calc::Term body = m.Pop_Value();
        m.Push_Value(Calc::Apply(Calc::Lambda(b.Name(), body), bound));
      });
      Schedule_Binding_Term(m, g, b, true, ctx, e);
    } else {
      m.Push([component](Machine& m) {
        const Calc::Term group = m.Pop_Value();
        const Calc::Term body = m.Pop_Value();
        // The group's term is bound to one new name, and every member is selected from that name,
        // so the term itself is not repeated for each member.
        const Names::Name w = Names::New_Name();
        m.Push_Value(Calc::Apply(Calc::Lambda(w, Expressions::Bind_Components(component, w, body)), group));
      });
      Schedule_Recursive_Group(m, g, k, ctx, e);
    }
  }
  Schedule_Expression(m, *x.Let_Body, ctx, e);
}

void Expand(Machine& m, Expressions::Instance& x, Context& ctx, Environment_Reference e) {
  // Opened before any part is translated, so that Run can report a failure inside at this node.
  // Leaves close at once, composite nodes in their combining task, the let in its cleanup task.
  m.Open(x);
  switch (x.Tag) {
    case Expression_Tag::ELIT:
      m.Push_Value(Literal_Term(x, ctx, e));
      m.Close();
      return;
    case Expression_Tag::EVAR:
      m.Push_Value(Variable_Term(m, x, ctx, e));
      m.Close();
      return;
    case Expression_Tag::ECON:
      m.Push_Value(Constructor_Term(x, e));
      m.Close();
      return;
    case Expression_Tag::EAPP:
      // The right side is translated first.
      m.Push([](Machine& m) {
        // The left side ran last, so its term is on top; swapping the two pops would apply the
        // argument to the function.
        const Calc::Term left = m.Pop_Value();
        const Calc::Term right = m.Pop_Value();
        m.Push_Value(Calc::Apply(left, right));
        m.Close();
      });
      Schedule_Expression(m, *x.Left, ctx, e);
      Schedule_Expression(m, *x.Right, ctx, e);
      return;
    case Expression_Tag::ELAM: {
      const Names::Name v = x.LVar;
      m.Push([v](Machine& m) {
        m.Push_Value(Calc::Lambda(v, m.Pop_Value()));
        m.Close();
      });
      Schedule_Expression(m, *x.LBody, ctx, e);
      return;
    }
    case Expression_Tag::ELET:
      Expand_Let(m, x, ctx, e);
      return;
  }
  throw Kelm::Program_Error("unknown expression tag");
}

// Predicates are matched by the dictionary name they get in this context, not by comparing the
// predicates themselves.
std::unordered_set<std::string> Parameter_Names(const Predicate_Array& ps, const Context& ctx) {
  std::unordered_set<std::string> names;
  for (const Predicates::Instance& p : ps.Elements()) names.insert(Expressions::Dictionary_Name(ctx, p));
  return names;
}

// Steps 3 to 7 of a binding term, around the binding's own term T.
Calc::Term Finish_Binding_Term(Machine& m, Calc::Term t, const Binding_Groups::Instance& g, const Bindings::Instance& b,
                            bool single, const Predicate_Array& ps, std::int64_t mark, Context& ctx,
                            Environment_Reference e) {
  const bool declared = Bindings::Has_Scheme(b);
  if (!single && !declared && !ps.Is_Empty()) {
    // The members of a recursive implicit component share the dictionaries:
    // inside T each member stands for itself applied to them.
    const Bindings::Binding_Array members = Binding_Groups::Implicit_Component(g, b.Name());
    Calc::Term abstraction = t;
    // Wrapped from the last member to the first, so the first is outermost and meets the first
    // application below. For members f and g and one dictionary d the result is (\f. \g. t) (f d)
    // (g d).
    for (auto c = members.Elements().rbegin(); c != members.Elements().rend(); ++c)
      abstraction = Calc::Lambda((*c)->Name(), abstraction);
    t = abstraction;
    for (const Bindings::Instance* c : members.Elements()) {
      Calc::Term applied = Calc::Reference(c->Name());
      for (const Predicates::Instance& p : ps.Elements())
        applied = Calc::Apply(applied, Calc::Reference_Named(Expressions::Dictionary_Name(ctx, p)));
      t = Calc::Apply(t, applied);
    }
  }
  // Has to come before the parameters are abstracted, so that the lambdas of the next loop enclose
  // whatever this adds around the term.
  t = Expressions::Superclass_Dictionary(t, ps, ctx, e);
  const auto& params = ps.Elements();
  // From last to first, so the first predicate's parameter is outermost: \d1. \d2. t, matching the
  // order in which Variable_Term passes dictionaries.
  for (auto p = params.rbegin(); p != params.rend(); ++p)
    t = Calc::Lambda_Named(Expressions::Dictionary_Name(ctx, *p), t);
  // The fixed point goes around the dictionary lambdas, so a self-reference inside stands for the
  // function that still expects its dictionaries. An undeclared single binding is instead marked
  // by the flag Schedule_Binding_Term passes on.
  if (single && declared && m.Is_Self_Referring(b)) t = Bindings::Fix(b, t);
  // Without dictionaries of its own the term keeps every predicate deferred
  // since the mark, in order: nothing to sort out (a chain of lets would
  // otherwise name every predicate its inner lets deferred, at each level).
  if (ps.Is_Empty()) return t;
  // What stays deferred is what the term still needs from an enclosing scope.
  const std::unordered_set<std::string> own = Parameter_Names(ps, ctx);
  // The mark is a count and positions start at 1: with 3 predicates present before the term, its
  // own begin at position 4.
  const Predicate_Array deferred = ctx.Deferred_Predicates_From(mark + 1);
  std::vector<Predicates::Instance> kept;
  for (const Predicates::Instance& q : deferred.Elements()) {
    if (own.count(Expressions::Dictionary_Name(ctx, q)) != 0) continue;
    if (Expressions::Is_Selectable(q, ps, ctx, e)) continue;
    kept.push_back(q);
  }
  // Keeps exactly the predicates from before the mark; the survivors, held in a separate list by
  // now, are appended again in their old order.
  ctx.Truncate_Predicates(mark + 1);
  ctx.Add_Predicates(Predicate_Array(std::move(kept)));
  return t;
}

}  // namespace

// The task holds references only, so the expression, context and environment must outlive the
// machine's run.
void Schedule_Expression(Machine& m, Expressions::Instance& x, Context& ctx, Environment_Reference e) {
  m.Push([&x, &ctx, &e](Machine& m) { Expand(m, x, ctx, e); });
}

void Schedule_Binding_Term(Machine& m, const Binding_Groups::Instance& g, const Bindings::Instance& b, bool single,
                           Context& ctx, Environment_Reference e) {
  m.Push([&g, &b, single, &ctx, &e](Machine& m) {
    const Predicate_Array ps = Bindings::Predicates(b);
    // Read when the task runs, not when it is scheduled. A let's body runs in between, and an
    // earlier mark would count the body's predicates as this binding's own.
    const std::int64_t mark = ctx.Predicate_Count();
    m.Push([&g, &b, single, ps, mark, &ctx, &e](Machine& m) {
      const Calc::Term t = m.Pop_Value();
      m.Push_Value(Finish_Binding_Term(m, t, g, b, single, ps, mark, ctx, e));
    });
    Schedule_Binding(m, b, ctx, e, single && !Bindings::Has_Scheme(b));
  });
}

// For members f and g the term is Y (\h. (\f. \g. tree) (select1 h) (select2 h)), so each member
// reaches the others, and itself, through the fixed point.
void Schedule_Recursive_Group(Machine& m, const Binding_Groups::Instance& g, std::int64_t n, Context& ctx,
                              Environment_Reference e) {
  m.Push([&g, n, &ctx, &e](Machine& m) {
    Kelm::Require(n >= 1, "component number below 1");
    const Bindings::Binding_Array component = Binding_Groups::Component(g, n);
    const Names::Name h = Names::New_Name();
    m.Push([component, h](Machine& m) {
      const Calc::Term tree = Expressions::Component_Tree(m.Pop_Values(component.Length()));
      m.Push_Value(Calc::Apply(Calc::Fixed_Point(), Calc::Lambda(h, Expressions::Bind_Components(component, h, tree))));
    });
    // The members' terms, first to last.
    const auto& members = component.Elements();
    // Pushed in reverse so that the first member is translated first and Pop_Values returns the
    // terms in member order.
    for (auto b = members.rbegin(); b != members.rend(); ++b) Schedule_Binding_Term(m, g, **b, false, ctx, e);
  });
}

}  // namespace Brontel::Core::Translation

namespace Brontel::Core::Expressions {

namespace Calc = Calculus;

// The machine is local and runs to its end before the return, so the references its tasks hold
// stay valid.
Calc::Term To_Calculus(Instance& x, Core::Inference::Inference_Context& ctx, Environment::Abstraction& e) {
  Translation::Machine m;
  Translation::Schedule_Expression(m, x, ctx, e);
  return m.Run();
}

Calc::Term Binding_Term(const Binding_Groups::Instance& g, const Bindings::Instance& b, bool single,
                     Core::Inference::Inference_Context& ctx, Environment::Abstraction& e) {
  Translation::Machine m;
  Translation::Schedule_Binding_Term(m, g, b, single, ctx, e);
  return m.Run();
}

namespace {

// The selector of a pair: \x y. x for the first component, \x y. y for the
// second.
Calc::Term Pair_Selector(bool second) {
  const Names::Name x = Names::New_Name();
  const Names::Name y = Names::New_Name();
  return Calc::Lambda(x, Calc::Lambda(y, Calc::Reference(second ? y : x)));
}

}  // namespace

// Walks down from the full range, one selector for each halving. For j = 4 of n = 5 the middles
// are 3 and 4, so the second half is taken, then the first: (whole second) first.
Calc::Term Select_Component(Calc::Term whole, std::size_t j, std::size_t n) {
  Kelm::Require(j >= 1 && j <= n, "component index out of range");
  std::size_t low = 1, high = n;
  while (low < high) {
    // Must be the same split as in Component_Tree; if only one of them changes, the selectors lead
    // to other members.
    const std::size_t middle = low + (high - low) / 2;
    const bool second = j > middle;
    whole = Calc::Apply(whole, Pair_Selector(second));
    if (second)
      low = middle + 1;
    else
      high = middle;
  }
  return whole;
}

Calc::Term Component_Tree(const std::vector<Calc::Term>& members) {
  Kelm::Require(!members.empty(), "a tree of no components");
  // Bottom-up on an explicit stack of ranges, the halves split as
  // Select_Component splits them.
  struct Range {
    std::size_t Low, High;
    bool Expanded;
  };
  std::vector<Range> ranges{{1, members.size(), false}};
  std::vector<Calc::Term> built;
  while (!ranges.empty()) {
    const Range r = ranges.back();
    ranges.pop_back();
    if (r.Low == r.High) {
      built.push_back(members[r.Low - 1]);
      continue;
    }
    const std::size_t middle = r.Low + (r.High - r.Low) / 2;
    if (!r.Expanded) {
      // The range goes back marked as expanded, beneath its halves, so it is met again once both
      // are built. The left half is on top and is built first.
      ranges.push_back({r.Low, r.High, true});
      ranges.push_back({middle + 1, r.High, false});
      ranges.push_back({r.Low, middle, false});
      continue;
    }
    const Calc::Term second = built.back();
    built.pop_back();
    const Names::Name k = Names::New_Name();
    // The new name keeps the pair's parameter from capturing a name in the members. Three members
    // a b c become \k. k (\l. l a b) c.
    built.back() = Calc::Lambda(k, Calc::Apply(Calc::Apply(Calc::Reference(k), built.back()), second));
  }
  return built.back();
}

Calc::Term Bind_Components(const Bindings::Binding_Array& bindings, Names::Name tuple, Calc::Term body) {
  const auto& bs = bindings.Elements();
  Calc::Term t = body;
  // Reversed so that the first binding's lambda is outermost and takes the first selection. All
  // selections lie outside the lambdas, so the tuple's name is not captured by a binding's.
  for (auto b = bs.rbegin(); b != bs.rend(); ++b) t = Calc::Lambda((*b)->Name(), t);
  for (std::size_t i = 1; i <= bs.size(); ++i) t = Calc::Apply(t, Select_Component(Calc::Reference(tuple), i, bs.size()));
  return t;
}

}  // namespace Brontel::Core::Expressions

// Type inference of expressions, alternatives and binding groups, as one walk on an explicit stack.
//
// Each frame is one activation of the recursive algorithm: an expression
// node, the entry that merges an expression's substitution, an alternative,
// a binding group, one implicit component, or one explicit binding's check.
// A frame's step either finishes it (handing its substitution to the frame
// below), or pushes a child and waits for it. An exception unwinds frames
// until one that handles it: every expression frame handles everything, an
// explicit binding's check what its alternatives and later steps raise. A
// frame that saved a type environment level restores it on every exit.
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brontel/core/core_alts_inference.hpp"
#include "brontel/core/core_binding_groups_inference.hpp"
#include "brontel/core/core_expressions_inference.hpp"
#include "brontel/core/core_inference_defaulting.hpp"
#include "brontel/core/core_patterns_inference.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_substitutions.hpp"
#include "brontel/foundations/core_tycons.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/source.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Inference_Walk {

namespace {

namespace Inf = Core::Inference;
namespace CE = Core::Expressions;
namespace Pr = Core::Predicates;
namespace Tv = Core::Tyvars;
using Inf::Inference_Context;
using Substitutions::Instance;

enum class Frame_Kind { Expression, Entry, Alt, Group, Component, Explicit };

// The working data of one implicit component, indexed from 0.
struct Component_State {
  std::vector<const Bindings::Instance*> B;
  std::vector<Types::Reference> T;
  std::vector<const Schemes::Instance*> Sc;
  const Type_Env::Instance* Env0 = nullptr;
  Instance S;
  // Count[i]: the deferred predicates before binding i; Count[n] after all.
  std::vector<std::int64_t> Count;
  std::size_t I = 0;
};

// The working data of one explicit binding's check.
struct Explicit_State {
  const Bindings::Instance* B = nullptr;
  const Qualifiers::Instance* Qs = nullptr;
  Types::Reference T = nullptr;
  const Type_Env::Instance* Env = nullptr;
  std::int64_t N0 = 0;
  Tv::Tyvar_Array Vars;
};

struct Frame {
  explicit Frame(Frame_Kind kind) : Kind(kind) {}

  Frame_Kind Kind;
  int Phase = 0;
  CE::Instance* Expr = nullptr;
  Alts::Instance* Alt = nullptr;
  const Binding_Groups::Instance* Group = nullptr;
  // An application's result variable; a lambda's argument variable.
  Types::Reference Fresh = nullptr;
  // An application's left-side substitution.
  Instance S1;
  // What the last finished child handed back.
  Instance Received;
  // A type environment level this frame saved and has not popped yet.
  bool Level_Open = false;
  // A let's mark (below) this frame made and has not closed yet.
  bool Let_Open = false;
  // The next component, explicit binding or alternative to take.
  std::size_t Index = 0;
  std::unique_ptr<Component_State> Component;
  std::unique_ptr<Explicit_State> Check;
};

Frame Expression_Frame(CE::Instance* e) {
  Frame f(Frame_Kind::Expression);
  f.Expr = e;
  return f;
}

Frame Entry_Frame(CE::Instance* e) {
  Frame f(Frame_Kind::Entry);
  f.Expr = e;
  return f;
}

Frame Alt_Frame(Alts::Instance* a) {
  Frame f(Frame_Kind::Alt);
  f.Alt = a;
  return f;
}

Frame Group_Frame(const Binding_Groups::Instance* g) {
  Frame f(Frame_Kind::Group);
  f.Group = g;
  return f;
}

Frame Component_Frame(const Bindings::Binding_Array& bindings) {
  Frame f(Frame_Kind::Component);
  f.Component = std::make_unique<Component_State>();
  f.Component->B = bindings.Elements();
  return f;
}

Frame Explicit_Frame(const Bindings::Instance* b) {
  Frame f(Frame_Kind::Explicit);
  f.Check = std::make_unique<Explicit_State>();
  f.Check->B = b;
  return f;
}

struct Outcome {
  enum class Kind { Again, Push, Done } What = Kind::Again;
  Frame Child = Frame(Frame_Kind::Expression);
  Instance Result;
};

Outcome Again() { return Outcome{}; }
Outcome Push(Frame child) { return Outcome{Outcome::Kind::Push, std::move(child), Instance()}; }
Outcome Done(Instance result = Instance()) {
  return Outcome{Outcome::Kind::Done, Frame(Frame_Kind::Expression), std::move(result)};
}

std::string Message_Of(const std::exception_ptr& ep) {
  try {
    std::rethrow_exception(ep);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string();
  }
}

const Type_Env::Instance* Require_Env(const Inference_Context& context) {
  Kelm::Require(context.Type_Env() != nullptr, "Brontel.Core.Expressions.Inference: no type environment");
  return context.Type_Env();
}

// A subexpression's recorded type; a missing one is reported first.
Types::Reference Expression_Type(Inference_Context& context, CE::Instance* x) {
  // After a failure every enclosing node finds a part untyped: that is no
  // news, and the part's text would cost its size at each level.
  if (!context.Success() && !context.Has_Type(*x)) throw Kelm::Constraint_Error("no binding for expression");
  try {
    return context.Type_Of(*x);
  } catch (const Kelm::Constraint_Error&) {
    if (context.Success()) Inf::Error_At(context, *x, "binding not found: " + x->Show());
    throw;
  }
}

void Record_Qualified(Inference_Context& context, CE::Instance* e, const Qualified_Types::Instance* qt) {
  context.Add_Predicates(Qualified_Types::Predicates(*qt));
  Inf::Set_Type(context, *e, qt->QT);
  e->Set_QT(qt);
}

void Open_Level(Inference_Context& context, Frame& f, const Type_Env::Instance* pushed) {
  if (pushed == nullptr)
    context.Save_Type_Env();
  else
    context.Push_Type_Env(pushed);
  f.Level_Open = true;
}

void Close_Level(Inference_Context& context, Frame& f) {
  if (!f.Level_Open) return;
  f.Level_Open = false;
  context.Pop_Type_Env();
}

// ---- What a let hands outward ----------------------------------------------
//
// A let's bindings are checked under the context's substitution, and extend
// it: an explicit signature, as in (x :: Int), fixes there the type of a
// variable from around the let, such as a lambda's argument. The
// applications and lambdas around the let compose substitutions of their own
// and do not look into the context's, so the let hands them what it fixed,
// as every subexpression hands what it found: the context's new bindings of
// the variables that were there before the let began. A variable made inside
// the let reaches outside only through the let's type, which is taken under
// the context's substitution, or through those bindings' types, which are.
//
// Every open let keeps the names it will hand out. The context's
// substitution only grows at its end, and each stretch of it is looked at
// once, by the innermost let open while it grew; a let that ends passes on
// to the one around it those of its names that are older than that one too.
// A deep chain of lets (a chain of guards) thus costs what each hands out,
// not the chain's length at each level.
struct Let_Mark {
  // The context's substitution was looked at up to this position.
  std::size_t Scanned = 0;
  // The last name issued when the let began: no later variable is from
  // around it.
  Names::Name Before = 0;
  // The variables from around the let that the context's substitution came
  // to bind while it was open (a name may come twice).
  std::vector<Names::Name> Old;
};

using Let_Marks = std::vector<Let_Mark>;

std::int64_t Let_Work_Count = 0;

void Take_Growth(const Inference_Context& context, Let_Mark& m) {
  const Instance& g = context.Substitution();
  for (const Substitutions::Binding& b : Substitutions::Bindings_From(g, m.Scanned)) {
    ++Let_Work_Count;
    if (b.Name <= m.Before) m.Old.push_back(b.Name);
  }
  m.Scanned = g.Size();
}

void Open_Let(Inference_Context& context, Let_Marks& lets, Frame& f) {
  if (!lets.empty()) Take_Growth(context, lets.back());
  lets.push_back(Let_Mark{context.Substitution().Size(), Names::Last_Name(), {}});
  f.Let_Open = true;
}

// The let's substitution: the context's bindings of its old variables.
Instance Close_Let(Inference_Context& context, Let_Marks& lets, Frame& f) {
  f.Let_Open = false;
  Let_Mark m = std::move(lets.back());
  lets.pop_back();
  Take_Growth(context, m);
  const Instance& g = context.Substitution();
  Substitutions::Subst_Lists found;
  found.reserve(m.Old.size());
  Let_Work_Count += static_cast<std::int64_t>(m.Old.size());
  for (const Names::Name v : m.Old) {
    const Types::Reference t = Substitutions::Lookup(g, v);
    Kelm::Require(t != nullptr, "Brontel.Core.Expressions.Inference: a let's variable left the substitution");
    found.push_back({v, t});
  }
  if (!lets.empty()) {
    Let_Mark& outer = lets.back();
    // The outer let looked last when this one began: what came since is
    // this one's, and was looked at here.
    outer.Scanned = m.Scanned;
    for (const Names::Name v : m.Old)
      if (v <= outer.Before) outer.Old.push_back(v);
  }
  return Instance(std::move(found));
}

// A let left by an exception: the let around it will look at what came
// since it last looked, this one's stretch included.
void Drop_Let(Let_Marks& lets, Frame& f) {
  if (!f.Let_Open) return;
  f.Let_Open = false;
  lets.pop_back();
}

// ---- Expressions ----------------------------------------------------------

// What a failed unification of an application's function type T1 with its
// argument's T2 says: the two whole types, rather than the innermost parts
// that differ, and the function's name when it is a variable or a
// constructor. An occurs check keeps its own words.
std::string Application_Mismatch(const CE::Instance& e, Types::Reference t1, Types::Reference t2,
                                 const std::string& detail) {
  if (detail.starts_with("occurs check")) return detail;
  const CE::Instance& f = *e.Left;
  std::string name;
  if (f.Tag == CE::Expression_Tag::EVAR) name = Names::To_String(f.Var_Id);
  if (f.Tag == CE::Expression_Tag::ECON) name = Names::To_String(f.Con_Id);
  const bool arrow =
      t1->Is_Application() && t1->Left()->Is_Application() && Types::Equal(t1->Left()->Left(), Types::Arrow_Type());
  // A function the desugaring made (of a case, an if or a guard, a pattern
  // lambda) has a name the program never wrote: what fails is the match.
  if (arrow && Names::Is_Generated_Name(name))
    return "a value of type " + t2->Show() + " is matched against patterns of type " + t1->Left()->Right()->Show();
  if (arrow)
    return (name.empty() ? std::string("the function") : name) + " takes an argument of type " +
           t1->Left()->Right()->Show() + ", but is given one of type " + t2->Show();
  if (!t1->Is_Variable())
    return (name.empty() ? std::string("a value") : name) + " of type " + t1->Show() +
           " is given an argument, but is not a function";
  return detail;
}

Outcome Step_Variable(Inference_Context& context, CE::Instance* e, Names::Name name, const char* unbound) {
  const Schemes::Instance* scheme = Type_Env::Find(Require_Env(context), name);
  if (scheme == nullptr)
    Inf::Error_At(context, *e, Inf::Unbound_Message(context, name, unbound));
  else
    Record_Qualified(context, e, scheme->Instantiate());
  return Done();
}

Outcome Step_Expression(Inference_Context& context, Let_Marks& lets, Frame& f) {
  CE::Instance* e = f.Expr;
  switch (e->Tag) {
    case CE::Expression_Tag::ELIT: {
      if (e->Literal_Value.Is_Integer()) {
        const Types::Reference a = Types::Fresh_Variable();
        Record_Qualified(context, e,
                         Qualified_Types::Qualified_Type(Pr::Predicate_Array({Pr::Predicate("Num", a)}), a));
      } else {
        Record_Qualified(context, e, e->Literal_Value.Qualified_Type());
      }
      return Done();
    }
    case CE::Expression_Tag::EVAR:
      return Step_Variable(context, e, e->Var_Id, "unbound variable: ");
    case CE::Expression_Tag::ECON:
      return Step_Variable(context, e, e->Con_Id, "unbound constructor: ");
    case CE::Expression_Tag::EAPP:
      switch (f.Phase) {
        case 0:
          f.Fresh = Types::Fresh_Variable();
          f.Phase = 1;
          return Push(Expression_Frame(e->Left));
        case 1: {
          f.S1 = std::move(f.Received);
          const Type_Env::Instance* env = Require_Env(context);
          Open_Level(context, f, Substitutions::Is_Empty(f.S1) ? nullptr : Type_Env::Apply_Open(env, f.S1));
          f.Phase = 2;
          return Push(Expression_Frame(e->Right));
        }
        default: {
          Instance s2 = std::move(f.Received);
          const Types::Reference t1 = Expression_Type(context, e->Left)->Apply(s2);
          const Types::Reference t2 = Expression_Type(context, e->Right);
          Instance u;
          try {
            u = Types::Unification::Unify(t1, Types::Function_Type(t2, f.Fresh));
          } catch (const Types::Unification::Unification_Error& failure) {
            throw Types::Unification::Unification_Error(Application_Mismatch(*e, t1, t2, failure.what()));
          }
          Close_Level(context, f);
          if (!context.Success()) {
            Inf::Add_Error_Context(context, *e);
            return Done();
          }
          Inf::Set_Type(context, *e, f.Fresh->Apply(u));
          // U after S2 after S1, grown in place on the longer side, so that
          // a long chain of applications (a list literal, an operator
          // chain) costs what each step changes, not the chain's length.
          if (s2.Size() >= f.S1.Size()) {
            Substitutions::Compose_Into(u, s2);
            Substitutions::Compose_Onto(s2, f.S1);
            return Done(std::move(s2));
          }
          Substitutions::Compose_Into(s2, f.S1);
          Substitutions::Compose_Into(u, f.S1);
          return Done(std::move(f.S1));
        }
      }
    case CE::Expression_Tag::ELAM:
      if (f.Phase == 0) {
        f.Fresh = Types::Fresh_Variable();
        const Type_Env::Instance* env = Require_Env(context);
        Open_Level(context, f, Type_Env::Insert(env, e->LVar, Schemes::To_Scheme(f.Fresh)));
        f.Phase = 1;
        return Push(Expression_Frame(e->LBody));
      } else {
        Instance s = std::move(f.Received);
        Close_Level(context, f);
        if (!context.Success()) {
          Inf::Add_Error_Context(context, *e);
          return Done();
        }
        Inf::Set_Type(context, *e,
                      Types::Function_Type(f.Fresh->Apply(s), Expression_Type(context, e->LBody)));
        return Done(std::move(s));
      }
    case CE::Expression_Tag::ELET:
      switch (f.Phase) {
        case 0:
          Kelm::Require(e->Let_Bindings != nullptr, "Brontel.Core.Expressions.Inference: let without bindings");
          Open_Let(context, lets, f);
          Open_Level(context, f, nullptr);
          f.Phase = 1;
          return Push(Group_Frame(e->Let_Bindings));
        case 1:
          f.Phase = 2;
          return Push(Entry_Frame(e->Let_Body));
        default: {
          Close_Level(context, f);
          Instance s = Close_Let(context, lets, f);
          const Types::Reference t = Expression_Type(context, e->Let_Body);
          if (!context.Success()) {
            Inf::Set_Type(context, *e, t);
            return Done();
          }
          // The body's type may name variables the let's bindings fixed.
          Inf::Set_Type(context, *e, t->Apply(context.Substitution()));
          return Done(std::move(s));
        }
      }
  }
  return Done();
}

// The handler of every expression node: the first failure is reported at
// the node, and each node the exception passes adds its line.
Instance Handle_Expression(Inference_Context& context, Frame& f, const std::exception_ptr& ep) {
  if (context.Success()) Inf::Error_At(context, *f.Expr, Message_Of(ep));
  Inf::Add_Error_Context(context, *f.Expr);
  return Instance();
}

Outcome Step_Entry(Inference_Context& context, Frame& f) {
  if (f.Phase == 0) {
    f.Phase = 1;
    return Push(Expression_Frame(f.Expr));
  }
  if (context.Success()) {
    context.Extend_Substitution(f.Received);
    Inf::Set_Inferred_Type(context, context.Type_Of(*f.Expr)->Apply(f.Received));
  }
  return Done();
}

// ---- Alternatives -------------------------------------------------------

Outcome Step_Alt(Inference_Context& context, Frame& f) {
  Alts::Instance* alt = f.Alt;
  if (f.Phase == 0) {
    Open_Level(context, f, nullptr);
    if (alt->Has_Pat()) Patterns::Inference::Infer(context, *alt->Pat(), alt);
    f.Phase = 1;
    return Push(Entry_Frame(alt->Expr()));
  }
  Close_Level(context, f);
  if (!context.Success()) {
    Inf::Add_Error_Context(context, *alt);
    return Done();
  }
  const Types::Reference body = context.Type_Of(*alt->Expr());
  Inf::Set_Type(context, *alt, alt->Has_Pat() ? Types::Function_Type(context.Type_Of(*alt->Pat()), body) : body);
  return Done();
}

// ---- Binding groups -----------------------------------------------------

// Positions From .. To (from 1) of the array, in order.
std::vector<Pr::Instance> Slice(const Pr::Predicate_Array& ps, std::int64_t from, std::int64_t to) {
  std::vector<Pr::Instance> result;
  for (std::int64_t i = from; i <= to; ++i) result.push_back(ps(ps.First() + i - 1));
  return result;
}

bool Mentions(Types::Reference t, const Tv::Tyvar_Array& vs) {
  const Tv::Tyvar_Array own = t->Tyvars();
  return !own.Is_Empty() && !Tv::Intersection(own, vs).Is_Empty();
}

bool Has_Name(const Tv::Tyvar_Array& vs, Names::Name name) {
  for (const Tv::Instance& v : vs.Elements())
    if (v.Id() == name) return true;
  return false;
}

void Require_Alternatives(const Bindings::Instance& b) {
  Kelm::Require(!b.Alts_Value.empty(), "Brontel.Core.Binding_Groups.Inference: binding without alternatives");
}

// The text that names a binding in its reports.
std::string Description(const Bindings::Instance& b) {
  const std::string name = Names::To_String(b.Name());
  const std::string scheme = b.Scheme()->Show();
  if (Names::Is_Generated_Name(name)) return scheme;
  if (Names::Is_Export_Name(name)) return "foreign export \"" + Names::Strip_Export(name) + "\" :: " + scheme;
  return name + " :: " + scheme;
}

void Report(Inference_Context& context, const Bindings::Instance& b, const std::string& message) {
  Source::Error_At(*b.Alts_Value.front()->Expr(), message);
  context.Reject();
}

// A definition whose type does not fit its signature; the text is the
// definition's type, under the substitution at the failure.
KELM_DECLARE_EXCEPTION(Signature_Mismatch, Kelm::Exception, "BRONTEL.CORE.INFERENCE.SIGNATURE_MISMATCH");

// After the alternatives of one binding: each alternative's type unified
// with the binding's under the context, while the context is successful.
// A program's main, typed IO t from the start, that is no action is said so
// at its definition, in the words used when its signature says otherwise;
// a failure is recorded in the context.
void Unify_Alternatives(Inference_Context& context, const Bindings::Instance& b, Types::Reference t) {
  if (!context.Success()) return;
  for (Alts::Instance* alt : b.Alts_Value) {
    try {
      Types::Unification::Unify_Under(context, t, context.Type_Of(*alt));
    } catch (const Types::Unification::Unification_Error&) {
      if (&b != context.Main_Binding()) throw;
      const std::string message = Names::To_String(b.Name()) + " has type " +
                                  context.Type_Of(*alt)->Apply(context.Current_Substitution())->Show() +
                                  ", but must be an IO action";
      Inf::Error_At(context, *alt->Expr(), message);
      return;
    }
  }
}

// The alternatives of an explicitly typed binding against its signature's
// type T; a failure is a Signature_Mismatch.
void Unify_With_Signature(Inference_Context& context, const Bindings::Instance& b, Types::Reference t) {
  if (!context.Success()) return;
  for (Alts::Instance* alt : b.Alts_Value) {
    try {
      Types::Unification::Unify_Under(context, t, context.Type_Of(*alt));
    } catch (const Types::Unification::Unification_Error&) {
      throw Signature_Mismatch(context.Type_Of(*alt)->Apply(context.Current_Substitution())->Show());
    }
  }
}

// The retained predicates reduced by instances to predicates on type
// variables, as the binding's dictionary parameters: the translation proves
// a predicate on a constructed type, such as Show [a], by its instance from
// the dictionaries of the instance's context, so a parameter for Show [a]
// itself would never be used and Show a would be missing. What a reduction
// gives that does not mention the generic variables, such as Show b of
// Show (a, b) with b from an enclosing binding, is the enclosing binding's
// to prove: it is deferred. A predicate without an instance stays as it is.
struct Reduced_Predicates {
  Pr::Predicate_Array Retained;
  std::vector<Pr::Instance> Deferred;
};

Reduced_Predicates Head_Normal_Retained(const Inference_Context& context, const Pr::Predicate_Array& retained,
                                        const Instance& s, const Tv::Tyvar_Array& gs) {
  const Type_Classes::Class_Environment* classes = context.Reducing_Classes();
  if (classes == nullptr) return {retained, {}};
  std::vector<Pr::Instance> kept;
  std::vector<Pr::Instance> deferred;
  auto add = [](std::vector<Pr::Instance>& to, const Pr::Instance& x) {
    for (const Pr::Instance& y : to)
      if (y == x) return;
    to.push_back(x);
  };
  for (const Pr::Instance& x : retained.Elements()) {
    const Pr::Instance now = Pr::Predicate(x.Class_Name, x.For_Type->Apply(s));
    if (Types::In_Head_Normal_Form(now.For_Type)) {
      add(kept, x);
      continue;
    }
    try {
      for (const Pr::Instance& q : Type_Classes::To_HNF(*classes, now).Elements())
        add(Mentions(q.For_Type, gs) ? kept : deferred, q);
    } catch (const Type_Classes::No_Instance_Found&) {
      add(kept, x);
    }
  }
  return {Pr::Predicate_Array(std::move(kept)), std::move(deferred)};
}

void Finish_Component(Inference_Context& context, Component_State& c) {
  const std::size_t n = c.B.size();
  for (std::size_t i = 0; i < n; ++i) c.T[i] = c.T[i]->Apply(c.S);
  bool generalised = false;
  for (const Bindings::Instance* b : c.B) generalised = generalised || !b->Monomorphic();
  const Type_Env::Instance* env = c.Env0;
  if (!generalised) {
    // A monomorphic group is a local one a desugaring made (a lambda over
    // patterns, a conditional): its predicates all go on to the binding
    // around it, whose types may still fix a variable they mention, as the
    // monad of "\(a, b) -> do printf ..." is fixed only where the lambda is
    // used.  That binding defaults them and finds them ambiguous or not.
    // Nothing here needs the environment's free variables, so nested groups
    // (a function of many guards) walk neither it nor the predicates.
    for (std::size_t i = 0; i < n; ++i) env = Type_Env::Insert(env, c.B[i]->Name(), Schemes::To_Scheme(c.T[i]));
    context.Set_Type_Env(env);
    return;
  }
  const Tv::Tyvar_Array fs =
      Type_Env::Free_Type_Variables_Under(c.Env0, context.Substitution_Identity(), context.Substitution(), c.S);
  Tv::Tyvar_Array all;
  for (std::size_t i = 0; i < n; ++i) all = Tv::Union(all, c.T[i]->Tyvars());
  const Tv::Tyvar_Array gs = Tv::Difference(all, fs);

  const Tv::Tyvar_Array vs = Tv::Union(all, fs);
  // Only the component's own predicates are looked at: those after
  // position Count[0], taken from there on.
  const std::int64_t before = c.Count[0];
  const auto slice = [before](const Pr::Predicate_Array& ps, std::int64_t from, std::int64_t to) {
    return Slice(ps, from - before, to - before);
  };
  {
    const Pr::Predicate_Array q(slice(context.Predicates_From(before + 1), c.Count[0] + 1, c.Count[n]));
    Inf::Defaulting::Default_Group(context, q, vs);
    Inf::Defaulting::Default(context, q, vs, c.B[0]);
  }
  const Pr::Predicate_Array p = context.Predicates_From(before + 1);
  const Pr::Predicate_Array raw = context.Deferred_Predicates_From(before + 1);

  // The predicates of bindings A .. Z that mention the generic variables
  // (retained) or do not (deferred), each once.
  auto split = [&](std::size_t a, std::size_t z, bool retained) {
    std::vector<Pr::Instance> taken;
    for (const Pr::Instance& x : slice(p, c.Count[a] + 1, c.Count[z + 1])) {
      if (Mentions(x.For_Type->Apply(c.S), gs) != retained) continue;
      bool seen = false;
      for (const Pr::Instance& y : taken) seen = seen || y == x;
      if (!seen) taken.push_back(x);
    }
    return Pr::Predicate_Array(std::move(taken));
  };

  const Reduced_Predicates reduced = Head_Normal_Retained(context, split(0, n - 1, true), c.S, gs);
  for (std::size_t i = 0; i < n; ++i) {
    if (c.B[i]->Monomorphic()) {
      c.Sc[i] = Schemes::To_Scheme(c.T[i]);
      continue;
    }
    const Pr::Predicate_Array r = reduced.Retained;
    c.Sc[i] = Schemes::Generalize(gs, r, c.T[i]);
    Bindings::Set_Predicates(*c.B[i], r);
  }
  context.Truncate_Predicates(c.Count[0] + 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (c.B[i]->Monomorphic())
      context.Add_Predicates(Pr::Predicate_Array(slice(raw, c.Count[i] + 1, c.Count[i + 1])));
    else
      context.Add_Predicates(split(i, i, false));
  }
  context.Add_Predicates(Pr::Predicate_Array(reduced.Deferred));
  for (std::size_t i = 0; i < n; ++i) env = Type_Env::Insert(env, c.B[i]->Name(), c.Sc[i]);
  context.Set_Type_Env(env);
}

// IO T; the Prelude's IO, as types compare constructors by name.
Types::Reference Io_Type(Types::Reference t) {
  return Types::Application(
      Types::Constructor_Type(Core::Tycons::Tycon(Names::To_Name("IO"), Kinds::KFun(Kinds::Star, Kinds::Star))), t);
}

Outcome Step_Component(Inference_Context& context, Frame& f) {
  Component_State& c = *f.Component;
  const std::size_t n = c.B.size();
  switch (f.Phase) {
    case 0: {
      // An empty component changes nothing.
      if (n == 0) return Done();
      for (const Bindings::Instance* b : c.B) Require_Alternatives(*b);
      for (std::size_t i = 0; i < n; ++i) {
        c.T.push_back(c.B[i] == context.Main_Binding() ? Io_Type(Types::Fresh_Variable()) : Types::Fresh_Variable());
        c.Sc.push_back(Schemes::To_Scheme(c.T.back()));
      }
      c.Env0 = context.Type_Env();
      const Type_Env::Instance* env = c.Env0;
      for (std::size_t i = 0; i < n; ++i) env = Type_Env::Insert(env, c.B[i]->Name(), c.Sc[i]);
      context.Set_Type_Env(env);
      c.Count.assign(n + 1, 0);
      f.Phase = 1;
      return Again();
    }
    case 1:
      if (c.I == n) {
        c.Count[n] = context.Predicate_Count();
        Finish_Component(context, c);
        return Done();
      }
      c.Count[c.I] = context.Predicate_Count();
      f.Index = 0;
      f.Phase = 2;
      return Again();
    default: {
      const Bindings::Instance& b = *c.B[c.I];
      if (f.Index < b.Alts_Value.size()) return Push(Alt_Frame(b.Alts_Value[f.Index++]));
      Unify_Alternatives(context, b, c.T[c.I]);
      // A failed alternative abandons the component as it stands.
      if (!context.Success()) return Done();
      const Instance u = Types::Unification::Unify(c.T[c.I], context.Type_Of(*b.Alts_Value.front()));
      c.S = Substitutions::Compose(context.Current_Substitution(), Substitutions::Compose(u, c.S));
      ++c.I;
      f.Phase = 1;
      return Again();
    }
  }
}

// Whether the declared scheme's variables did not stay distinct variables
// outside the environment. Variables are compared by name: two nodes of one
// variable are the same variable.
bool Too_General(const Tv::Tyvar_Array& vars, const Instance& s2, const Tv::Tyvar_Array& fs) {
  std::vector<Names::Name> images;
  for (const Tv::Instance& v : vars.Elements()) {
    const Types::Reference image = Types::Variable_Type(v)->Apply(s2);
    if (!image->Is_Variable()) return true;
    const Names::Name id = image->Variable().Id();
    if (Has_Name(fs, id)) return true;
    for (const Names::Name earlier : images)
      if (earlier == id) return true;
    images.push_back(id);
  }
  return false;
}

void Finish_Explicit(Inference_Context& context, Explicit_State& x) {
  const Bindings::Instance& b = *x.B;
  Tv::Tyvar_Array vs;
  {
    // Let go before defaulting, which may extend the context's substitution.
    const Instance s1 = context.Current_Substitution();
    vs = Tv::Union(x.T->Apply(s1)->Tyvars(),
                   Type_Env::Free_Type_Variables_Under(x.Env, context.Substitution_Identity(), s1, s1));
  }
  // The predicates deferred since the check began (positions N0 + 1 .. last).
  const Pr::Predicate_Array q = context.Predicates_From(x.N0 + 1);
  Inf::Defaulting::Default_Group(context, q, vs);
  const std::optional<Pr::Instance> reported = Inf::Defaulting::Default(context, q, vs, &b);

  const Instance s2 = context.Current_Substitution();
  const Qualifiers::Instance* qs2 = x.Qs->Apply(s2);
  const Types::Reference t2 = x.T->Apply(s2);
  const Tv::Tyvar_Array fs = Type_Env::Free_Type_Variables_Under(x.Env, context.Substitution_Identity(), s2, s2);
  const Tv::Tyvar_Array own = t2->Tyvars();
  const Tv::Tyvar_Array gs = own.Is_Empty() ? own : Tv::Difference(own, fs);
  const Pr::Predicate_Array declared = Qualifiers::Predicates(*qs2);

  if (context.Classes() != nullptr) {
    const std::string d = Description(b);
    if (Too_General(x.Vars, s2, fs)) {
      Report(context, b,
             "type signature too general: " + d + ", but its body has type " +
                 Schemes::Quantify(gs, Qualified_Types::Qualified_Type(qs2, t2))->Show());
    } else {
      std::vector<Pr::Instance> collected;
      for (const Pr::Instance& p : context.Predicates_From(x.N0 + 1).Elements()) {
        if (!Mentions(p.For_Type, gs)) continue;
        if (Type_Classes::Entails(*context.Classes(), declared, p)) continue;
        bool seen = false;
        for (const Pr::Instance& y : collected) seen = seen || y.Show() == p.Show();
        if (!seen) collected.push_back(p);
      }
      if (!collected.empty()) {
        std::vector<Pr::Instance> context_predicates = declared.Elements();
        context_predicates.insert(context_predicates.end(), collected.begin(), collected.end());
        Report(context, b,
               "context too weak: " + d + ", but its body has type " +
                   Schemes::Quantify(gs, Qualified_Types::Qualified_Type(Pr::Predicate_Array(context_predicates), t2))
                       ->Show());
      }
    }
    // The declared context discharges what mentions the generic variables.
    // What the defaulting reported is not handed on, so that the binding
    // around does not report it again («needed by main» after the same
    // message at an annotation).
    std::vector<Pr::Instance> kept;
    for (const Pr::Instance& p : context.Deferred_Predicates_From(x.N0 + 1).Elements()) {
      const Types::Reference t = p.For_Type->Apply(s2);
      if (Mentions(t, gs)) continue;
      if (reported && p.Class_Name == reported->Class_Name && Types::Equal(t, reported->For_Type)) continue;
      kept.push_back(p);
    }
    context.Truncate_Predicates(x.N0 + 1);
    context.Add_Predicates(Pr::Predicate_Array(std::move(kept)));
  }
  Bindings::Set_Predicates(b, declared);
}

Outcome Step_Explicit(Inference_Context& context, Frame& f) {
  Explicit_State& x = *f.Check;
  const Bindings::Instance& b = *x.B;
  if (f.Phase == 0) {
    Require_Alternatives(b);
    const Qualified_Types::Instance* q = b.Scheme()->Instantiate();
    x.Qs = q->Qualifier;
    x.T = q->QT;
    x.Env = context.Type_Env();
    x.N0 = context.Predicate_Count();
    x.Vars = x.T->Tyvars();
    f.Phase = 1;
    f.Index = 0;
    return Again();
  }
  if (f.Index < b.Alts_Value.size()) return Push(Alt_Frame(b.Alts_Value[f.Index++]));
  Unify_With_Signature(context, b, x.T);
  Finish_Explicit(context, x);
  return Done();
}

// From the alternatives on, whatever goes wrong fails the context once and
// the group goes on with its next binding.
Instance Handle_Explicit(Inference_Context& context, Frame& f, const std::exception_ptr& ep) {
  const Bindings::Instance& b = *f.Check->B;
  if (!context.Success()) return Instance();
  std::string message = "inference failed: " + Description(b);
  try {
    std::rethrow_exception(ep);
  } catch (const Signature_Mismatch& mismatch) {
    // A method of an instance has a generated name: the type it should
    // have is the class's, at the instance.
    message = Names::Is_Generated_Name(Names::To_String(b.Name()))
                  ? "the definition should have type " + Description(b) + ", but has type " + mismatch.what()
                  : "the signature says " + Description(b) + ", but the definition has type " + mismatch.what();
  } catch (const Types::Unification::Unification_Error& failure) {
    message += std::string(": ") + failure.what();
  } catch (...) {
  }
  Inf::Error_At(context, *b.Alts_Value.front()->Expr(), message);
  return Instance();
}

Outcome Step_Group(Inference_Context& context, Frame& f) {
  const Binding_Groups::Instance& g = *f.Group;
  switch (f.Phase) {
    case 0:
      if (!g.Explicit_Bindings.empty()) {
        const Type_Env::Instance* env = context.Type_Env();
        for (const Bindings::Binding_Array& bs : g.Explicit_Bindings)
          for (const Bindings::Instance* b : bs.Elements()) env = Type_Env::Insert(env, b->Name(), b->Scheme());
        context.Set_Type_Env(env);
      }
      f.Phase = 1;
      f.Index = 0;
      return Again();
    case 1:
      if (f.Index < g.Implicit_Bindings.size()) return Push(Component_Frame(g.Implicit_Bindings[f.Index++]));
      f.Phase = 2;
      f.Index = 0;
      return Again();
    default: {
      std::size_t k = f.Index++;
      for (const Bindings::Binding_Array& bs : g.Explicit_Bindings) {
        if (k < bs.Length()) return Push(Explicit_Frame(bs.Elements()[k]));
        k -= bs.Length();
      }
      return Done();
    }
  }
}

// ---- The walk -------------------------------------------------------------

Outcome Step(Inference_Context& context, Let_Marks& lets, Frame& f) {
  switch (f.Kind) {
    case Frame_Kind::Expression:
      return Step_Expression(context, lets, f);
    case Frame_Kind::Entry:
      return Step_Entry(context, f);
    case Frame_Kind::Alt:
      return Step_Alt(context, f);
    case Frame_Kind::Group:
      return Step_Group(context, f);
    case Frame_Kind::Component:
      return Step_Component(context, f);
    case Frame_Kind::Explicit:
      return Step_Explicit(context, f);
  }
  return Done();
}

bool Catches(const Frame& f) {
  return f.Kind == Frame_Kind::Expression || (f.Kind == Frame_Kind::Explicit && f.Phase >= 1);
}

// Hands a finished frame's substitution to the frame below; the last one is
// the walk's result.
void Finish(std::vector<Frame>& stack, Instance result, Instance& last) {
  stack.pop_back();
  if (stack.empty())
    last = std::move(result);
  else
    stack.back().Received = std::move(result);
}

// Unwinds to the nearest frame that handles the exception; a handler's own
// failure unwinds on from the frame below it.
void Unwind(Inference_Context& context, Let_Marks& lets, std::vector<Frame>& stack, std::exception_ptr ep,
            Instance& last) {
  while (!stack.empty()) {
    Frame& f = stack.back();
    // Every level a frame opened is restored, whatever passes through it.
    Close_Level(context, f);
    Drop_Let(lets, f);
    if (Catches(f)) {
      try {
        Instance result = f.Kind == Frame_Kind::Expression ? Handle_Expression(context, f, ep)
                                                           : Handle_Explicit(context, f, ep);
        Finish(stack, std::move(result), last);
        return;
      } catch (...) {
        ep = std::current_exception();
      }
    }
    stack.pop_back();
  }
  std::rethrow_exception(ep);
}

Instance Run(Inference_Context& context, Frame root) {
  std::vector<Frame> stack;
  stack.push_back(std::move(root));
  Let_Marks lets;
  Instance last;
  while (!stack.empty()) {
    Outcome o;
    try {
      o = Step(context, lets, stack.back());
    } catch (...) {
      Unwind(context, lets, stack, std::current_exception(), last);
      continue;
    }
    switch (o.What) {
      case Outcome::Kind::Again:
        break;
      case Outcome::Kind::Push:
        stack.push_back(std::move(o.Child));
        break;
      case Outcome::Kind::Done:
        Finish(stack, std::move(o.Result), last);
        break;
    }
  }
  return last;
}

}  // namespace

}  // namespace Brontel::Core::Inference_Walk

namespace Brontel::Core::Expressions::Inference {

void Infer(Core::Inference::Inference_Context& context, Instance& expression) {
  (void)Inference_Walk::Run(context, Inference_Walk::Entry_Frame(&expression));
}

Substitutions::Instance Infer_Expression(Core::Inference::Inference_Context& context, Instance& expression) {
  return Inference_Walk::Run(context, Inference_Walk::Expression_Frame(&expression));
}

std::int64_t Let_Work() { return Inference_Walk::Let_Work_Count; }

}  // namespace Brontel::Core::Expressions::Inference

namespace Brontel::Core::Alts::Inference {

void Infer(Core::Inference::Inference_Context& context, Instance& alternative) {
  (void)Inference_Walk::Run(context, Inference_Walk::Alt_Frame(&alternative));
}

}  // namespace Brontel::Core::Alts::Inference

namespace Brontel::Core::Binding_Groups::Inference {

void Infer(Core::Inference::Inference_Context& context, const Instance& group) {
  (void)Inference_Walk::Run(context, Inference_Walk::Group_Frame(&group));
}

}  // namespace Brontel::Core::Binding_Groups::Inference

// Module elaboration: inference of the module's binding group against its
// environment, then the default methods of its classes and the dictionaries
// of its instances.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/core/core_alts.hpp"
#include "brontel/core/core_binding_groups_inference.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_bindings_translation.hpp"
#include "brontel/core/core_expressions.hpp"
#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_inference_defaulting.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_type_instances.hpp"
#include "brontel/environment/environment.hpp"
#include "brontel/foundations/core_types_unification.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/source.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Environment {

namespace {

namespace Calc = Calculus;
namespace Pr = Core::Predicates;
namespace TC = Core::Type_Classes;
using Core::Inference::Inference_Context;

std::string Parameter_Name(const Pr::Instance& p) { return "<" + p.Show() + ">"; }

Pr::Instance Substituted(const Pr::Instance& p, const Core::Substitutions::Instance& s) {
  return Pr::Predicate(p.Class_Name, p.For_Type->Apply(s));
}

bool Has_Type_Variables(const Pr::Instance& p) { return !p.For_Type->Tyvars().Is_Empty(); }

bool Shares_A_Variable(const Core::Tyvars::Tyvar_Array& a, const Core::Tyvars::Tyvar_Array& b) {
  for (const Core::Tyvars::Instance& x : a.Elements())
    for (const Core::Tyvars::Instance& y : b.Elements())
      if (x.Id() == y.Id()) return true;
  return false;
}

const Core::Binding_Groups::Instance* Group_Of(const std::vector<const Core::Bindings::Instance*>& bindings) {
  Core::Binding_Groups::Instance_Builder builder;
  if (!bindings.empty()) Core::Binding_Groups::Add_Explicit(builder, Core::Bindings::Binding_Array(bindings));
  return Core::Binding_Groups::Build(builder);
}

// A diagnostic of the environment: no position.
void Report(const std::string& message, bool warning = false) { Errors::Error("", 0, 0, message, warning); }
// An error of one instance, at its declaration when it has one.
void Report_At(const Source::Source_Location& location, const std::string& message) { Source::Error(location, message); }

// Inference that raises instead of recording its failure is reported as the
// failures it records are, so that elaboration goes on.
void Infer_Reporting(Inference_Context& ctx, const Core::Binding_Groups::Instance& group) {
  try {
    Core::Binding_Groups::Inference::Infer(ctx, group);
  } catch (const Kelm::Constraint_Error& e) {
    Core::Inference::Error(ctx, std::string("inference failed: ") + e.what());
  } catch (const Core::Types::Unification::Unification_Error& e) {
    // A module-level binding without a signature whose type would contain
    // itself (x = [x]): the group's inference raises it.
    Core::Inference::Error(ctx, std::string("inference failed: ") + e.what());
  }
}

// The run-time error of a dictionary component that no definition fills:
// #errorRaise over the text's character chain.
Calc::Term Missing_Component(const std::string& text) {
  Calc::Term chain = Calc::Integer_Constant(0);
  for (const char c : text)
    chain = Calc::Apply(Calc::Apply(Calc::Reference_Named("#errorChar"), Calc::Integer_Constant(static_cast<unsigned char>(c))),
                     chain);
  return Calc::Apply(Calc::Reference_Named("#errorRaise"), chain);
}

// The binding's term; one that cannot be translated (its inference failed,
// or the translation refused it) becomes a run-time error, and the failure
// is reported unless the inference already was.
Calc::Term Translate(const Core::Bindings::Instance& b, Inference_Context& ctx, Instance& env, const std::string& what) {
  // What failed inference is reported already, and its term is not made: it
  // may name what the module does not have (a constructor of a declaration
  // that did not parse).
  if (!ctx.Success()) return Missing_Component(what + " could not be compiled");
  try {
    return Core::Bindings::To_Calculus(b, ctx, env, true);
  } catch (const Kelm::Constraint_Error& e) {
    if (ctx.Success()) Report(what + ": " + e.what());
    if (ctx.Success()) Errors::Count_Error();
    return Missing_Component(what + " could not be compiled");
  }
}

// The default method of method M of the module's own class K.
void Make_Default_Method(Instance& env, const TC::Instance& k, Names::Name m) {
  const Core::Bindings::Instance* definition = Core::Binding_Groups::Binding(*k.Bindings, m);
  if (definition == nullptr || definition->Alts_Value.empty()) return;
  const std::string name = "default:" + Names::To_String(k.Class_Id) + ":" + Names::To_String(m);
  Inference_Context ctx = Core::Inference::Initial_Context(env.Type_Env_Level);
  ctx.Set_Reducing_Classes(&env);
  const Core::Qualified_Types::Instance* fresh = TC::Method_Scheme(k, m)->Instantiate();
  const Core::Bindings::Instance* b = Core::Bindings::New_Explicit(
      Names::To_Name(name), definition->Alts(), Core::Schemes::Quantify(fresh->Tyvars(), fresh), m);
  Infer_Reporting(ctx, *Group_Of({b}));
  Core::Bindings::Update_Types(*b, ctx);
  Calc::Term t = Translate(*b, ctx, env, name);

  // The class's own dictionary first, then the binding's other predicates,
  // then what the body still needs from the deferred ones.
  const Core::Substitutions::Instance s = ctx.Current_Substitution();
  std::vector<Pr::Instance> parameters;
  std::unordered_set<std::string> taken;
  const std::vector<Pr::Instance> own = Core::Bindings::Predicates(*b).Elements();
  for (const Pr::Instance& p : own)
    if (p.Class_Name == k.Class_Id) {
      parameters.push_back(Substituted(p, s));
      taken.insert(Parameter_Name(parameters.back()));
    }
  for (const Pr::Instance& p : own) {
    if (p.Class_Name == k.Class_Id) continue;
    const Pr::Instance q = Substituted(p, s);
    if (taken.insert(Parameter_Name(q)).second) parameters.push_back(q);
  }
  // A superclass of a parameter is selected from it below, not passed.
  for (const Pr::Instance& r : ctx.Predicates().Elements()) {
    if (!Has_Type_Variables(r)) continue;
    const std::string d = Parameter_Name(r);
    if (taken.count(d) != 0 || !Calc::Occurs_Free(t, d)) continue;
    if (Core::Expressions::Is_Selectable(r, Pr::Predicate_Array(parameters), ctx, env)) continue;
    taken.insert(d);
    parameters.push_back(r);
  }
  const Pr::Predicate_Array parameter_array(parameters);
  t = Core::Expressions::Superclass_Dictionary(t, parameter_array, ctx, env);
  for (auto p = parameters.rbegin(); p != parameters.rend(); ++p) t = Calc::Lambda_Named(Parameter_Name(*p), t);
  env.Values->Insert(Names::To_Name(name), t);

  // Without a recorded type (its inference failed) the default has the
  // method's own.
  Core::Types::Reference type = fresh->QT;
  try {
    type = ctx.Type_Of(*definition->Alts_Value.front());
  } catch (const Kelm::Constraint_Error&) {
  }
  type = type->Apply(ctx.Current_Substitution());
  const Core::Qualified_Types::Instance* q = Core::Qualified_Types::Qualified_Type(parameter_array, type);
  env.Type_Env_Level = Core::Type_Env::Insert_Named(env.Type_Env_Level, name, Core::Schemes::Quantify(q->Tyvars(), q));
}

// One method of an instance as the instance defines or inherits it.
struct Method_Binding {
  Names::Name Method = 0;
  const Core::Schemes::Instance* Scheme = nullptr;  // the method's type before specialising
  const Core::Bindings::Instance* Binding = nullptr;
};

// Unifies under the context; a failure is the instance's error, not the end
// of elaboration.
void Tie(Inference_Context& ctx, Core::Types::Reference a, Core::Types::Reference b, const std::string& head) {
  try {
    Core::Types::Unification::Unify_Under(ctx, a, b);
  } catch (const Kelm::Constraint_Error& e) {
    Report("In instance " + head + ": " + e.what());
  }
}

// P in the head's own type variables, for messages: a method binding's
// class predicate, which follows the context's, is the head at the
// variables the binding was checked at.
Pr::Instance In_Head_Variables(const Pr::Instance& p, const std::vector<Method_Binding>& made, std::size_t context_count,
                              Core::Types::Reference head_type, const Core::Substitutions::Instance& s) {
  for (const Method_Binding& mb : made) {
    if (mb.Binding == nullptr) continue;
    const std::vector<Pr::Instance> ds = Core::Bindings::Predicates(*mb.Binding).Elements();
    if (ds.size() <= context_count) continue;
    const Core::Types::Match_Result m = Core::Types::Match(ds[context_count].For_Type->Apply(s), head_type);
    if (!m.Success) continue;
    // Each method has variables of its own: the one whose variables P's are.
    bool all = true;
    for (const Core::Tyvars::Instance& v : p.For_Type->Tyvars().Elements())
      all = all && Core::Substitutions::Lookup(m.Subst, v.Id()) != nullptr;
    if (all) return Substituted(p, m.Subst);
  }
  return p;
}

// A deferred predicate on a constructed type, such as Show [a], is proved
// by an instance from its context's predicates, never by a parameter (and
// the instance's dictionary may bear the very predicate's name, so no
// lambda of that name is made): reported when the instance's context does
// not give what that needs, in the head's variables.
void Report_Unproved(const Instance& env, const Pr::Predicate_Array& context, const std::vector<Pr::Instance>& own,
                     const Pr::Instance& r, const std::vector<Method_Binding>& made, std::size_t context_count,
                     Core::Types::Reference head_type, const Core::Substitutions::Instance& s,
                     const std::string& head_text, const Source::Source_Location& location) {
  std::vector<Pr::Instance> given = context.Elements();
  given.insert(given.end(), own.begin(), own.end());
  const Pr::Predicate_Array parameters(std::move(given));
  if (TC::Entails(env, parameters, r)) return;
  Pr::Instance missing = r;
  try {
    for (const Pr::Instance& q : TC::To_HNF(env, r).Elements())
      if (!TC::Entails(env, parameters, q)) {
        missing = q;
        break;
      }
  } catch (const TC::No_Instance_Found&) {
  }
  // Only what is missing on the head's own variables is the instance's
  // fault; a method's own variables are given by the method's own
  // dictionaries, which the translation resolves on its own.
  const Pr::Instance in_head = In_Head_Variables(missing, made, context_count, head_type, s);
  const Core::Tyvars::Tyvar_Array head_variables = head_type->Tyvars();
  for (const Core::Tyvars::Instance& v : in_head.For_Type->Tyvars().Elements()) {
    bool found = false;
    for (const Core::Tyvars::Instance& h : head_variables.Elements()) found = found || h.Id() == v.Id();
    if (!found) return;
  }
  Report_At(location,
            "instance " + head_text + ": no instance for " + Core::Inference::Defaulting::Parenthesize(in_head.Show()));
}

// Whether a Monad instance without return gets return = pure: Monad has no
// superclass here, so that Haskell 98 monads need no Applicative instance,
// but a program written for Applicative leaves return out, and its
// Applicative instance (which its context must provide) has pure.
bool Return_From_Pure(const Instance& env, const TC::Instance& k, Names::Name method, const Pr::Instance& head,
                      const std::vector<Pr::Instance>& context) {
  if (Names::To_String(k.Class_Id) != "Monad" || Names::To_String(method) != "return") return false;
  const TC::Instance* applicative = env.Get_Class(Names::To_Name("Applicative"));
  if (applicative == nullptr || applicative->Bindings == nullptr) return false;
  bool has_pure = false;
  for (const Names::Name m : TC::Methods(*applicative).Elements()) has_pure = has_pure || Names::To_String(m) == "pure";
  if (!has_pure) return false;
  try {
    return TC::Entails(env, Pr::Predicate_Array(context), Pr::Predicate("Applicative", head.For_Type));
  } catch (const TC::No_Instance_Found&) {
    return false;
  }
}

// The type constructor a type applies; none (0) for a type variable.
Names::Name Head_Constructor(Core::Types::Reference t) {
  while (t->Is_Application()) t = t->Left();
  return t->Is_Constructor() ? t->Constructor().Id() : 0;
}

// An instance that the imports bring, and whether the module that declares
// it does not also declare its type (an orphan). Types are known by their
// names, so two non-orphans of one name in two modules are taken to be of
// two types; an orphan may be of either.
struct Visible_Instance {
  const Core::Type_Instances::Instance* Element;
  Names::Name Constructor;
  bool Orphan;
};

// Whether the module declares the type itself (its table of types holds the
// imported ones too).
bool Declares_Type(const Abstraction& e, Names::Name type) {
  return e.Is_Own(Names::To_String(type)) && e.Has_Own_Entity(type, Entity_Kind::Type_Constructor);
}

using Visible_Instance_Vectors = std::vector<Visible_Instance>;

// The instances the module's imports bring, by class, each module once.
std::unordered_map<Names::Name, Visible_Instance_Vectors> Imported_Instances(const Instance& env) {
  std::unordered_map<Names::Name, Visible_Instance_Vectors> result;
  std::unordered_set<const Abstraction*> visited;
  std::vector<const Abstraction*> stack;
  for (const Abstraction* i : env.Imported_Environments()) stack.push_back(i);
  while (!stack.empty()) {
    const Abstraction* e = stack.back();
    stack.pop_back();
    if (e == nullptr || !visited.insert(e).second) continue;
    for (const Core::Type_Instances::Instance* i : e->Own_Instances().Elements()) {
      const Names::Name c = Head_Constructor(i->Predicate.For_Type);
      if (c != 0) result[i->Predicate.Class_Name].push_back({i, c, !Declares_Type(*e, c)});
    }
    for (const Abstraction* i : e->Imported_Environments()) stack.push_back(i);
  }
  return result;
}

// Whether an imported module has an instance of the class for the head's
// type. Two such instances would share the dictionary's name, and the
// program would run with one's methods laid out as the other's.
bool Imported_Instance_Overlaps(const Instance& env, const Visible_Instance_Vectors& imported, const Pr::Instance& head) {
  const Names::Name c = Head_Constructor(head.For_Type);
  if (c == 0) return false;
  const bool orphan = !Declares_Type(env, c);
  for (const Visible_Instance& v : imported)
    if (v.Constructor == c && (orphan || v.Orphan)) return true;
  return false;
}

// Two imported modules with an instance of one class for one type: which
// one a use takes would depend on the order of the imports, and one
// module's code would run with the other's methods.
void Report_Imported_Duplicates(const Visible_Instance_Vectors& imported) {
  std::unordered_map<Names::Name, Visible_Instance_Vectors> by_type;
  std::unordered_set<Names::Name> reported;
  for (const Visible_Instance& v : imported) {
    Visible_Instance_Vectors& others = by_type[v.Constructor];
    for (const Visible_Instance& w : others)
      if (w.Element != v.Element && (w.Orphan || v.Orphan) && reported.insert(v.Constructor).second)
        Report("duplicate instance " + Core::Inference::Defaulting::Parenthesize(v.Element->Predicate.Show()) +
               ": two imported modules have one for the same type");
    others.push_back(v);
  }
}

// What the phases of one instance's dictionary share: the instance, its
// class, the inference of its methods and what that made.
struct Dictionary_Work {
  Dictionary_Work(Instance& env, const TC::Instance& k, const Instance_Entry& entry)
      : Env(env),
        Class(k),
        Entry(entry),
        Head(entry.Element->Predicate),
        Head_Type(Head.For_Type),
        Context(entry.Element->Qualifier->Predicates),
        Head_Text(Core::Inference::Defaulting::Parenthesize(Head.Show())),
        Class_Text(Names::To_String(k.Class_Id)),
        Ctx(Core::Inference::Initial_Context(env.Type_Env_Level)) {
    Ctx.Set_Reducing_Classes(&env);
  }

  Instance& Env;
  const TC::Instance& Class;
  const Instance_Entry& Entry;
  const Pr::Instance& Head;
  const Core::Types::Reference Head_Type;
  const std::vector<Pr::Instance> Context;
  // For messages: the head as it is written, Eq (Bag a) rather than Eq Bag a.
  const std::string Head_Text;
  const std::string Class_Text;
  Inference_Context Ctx;
  // One per method of the class, in class order.
  std::vector<Method_Binding> Made;
  // Every method's own dictionaries, which prove what its body needs of
  // them besides the instance's context.
  std::vector<Pr::Instance> Method_Dictionaries;
};

// Whether the instance is refused, and reported, as a second one for its
// head: in this module, or beside one an imported module has.
bool Refuse_Duplicate(const Instance& env, const Pr::Instance& head, const std::string& dictionary_name,
                      const Visible_Instance_Vectors& imported, const Source::Source_Location& location) {
  const std::string head_text = Core::Inference::Defaulting::Parenthesize(head.Show());
  if (env.Values->Contains(Names::To_Name(dictionary_name))) {
    Report_At(location, "duplicate instance " + head_text);
    return true;
  }
  if (Imported_Instance_Overlaps(env, imported, head)) {
    Report_At(location, "duplicate instance " + head_text + ": an imported module has one for the same type");
    return true;
  }
  return false;
}

// The instance's binding of method M: its own definition, return = pure, or
// the class's default, at the method's type specialised to the head and
// qualified by the instance's context. None (a null Binding) when the
// method has neither a definition nor a default.
Method_Binding Bind_Method(Dictionary_Work& w, Names::Name m) {
  Method_Binding mb;
  mb.Method = m;
  const Core::Bindings::Instance* own =
      w.Entry.Bindings == nullptr ? nullptr : Core::Binding_Groups::Binding(*w.Entry.Bindings, m);
  const std::string default_name = "default:" + w.Class_Text + ":" + Names::To_String(m);
  const bool from_pure = own == nullptr && Return_From_Pure(w.Env, w.Class, m, w.Head, w.Context);
  if (own != nullptr || from_pure)
    mb.Scheme = TC::Method_Scheme(w.Class, m);
  else if (TC::Is_Defaulted(w.Class, m).Found)
    mb.Scheme = Core::Type_Env::Find(w.Env.Type_Env_Level, Names::To_Name(default_name));
  if (mb.Scheme == nullptr) return mb;
  const Core::Qualified_Types::Instance* fresh = mb.Scheme->Instantiate();
  const std::string body_name = from_pure ? Prelude_Names::Prelude_Name("pure") : default_name;
  const Core::Alts::Alt_Array alts =
      own != nullptr ? own->Alts()
                     : Core::Alts::Alt_Array({Core::Alts::New_Body_Alt(
                           Core::Expressions::Variable(Source::Source_Location{}, Names::To_Name(body_name)))});
  for (const Pr::Instance& p : Core::Qualified_Types::Predicates(*fresh).Elements()) {
    if (p.Class_Name != w.Class.Class_Id) continue;
    const Core::Types::Match_Result match = Core::Types::Match(p.For_Type, w.Head_Type);
    if (match.Success) {
      const Core::Qualified_Types::Instance* special = fresh->Apply(match.Subst);
      std::vector<Pr::Instance> predicates = w.Context;
      for (const Pr::Instance& q : Core::Qualified_Types::Predicates(*special).Elements()) predicates.push_back(q);
      const Core::Qualified_Types::Instance* qt =
          Core::Qualified_Types::Qualified_Type(Pr::Predicate_Array(predicates), special->QT);
      mb.Binding = Core::Bindings::New_Explicit(Names::New_Name(), alts, Core::Schemes::Quantify(qt->Tyvars(), qt), m);
    }
    break;
  }
  return mb;
}

// Each method under a fresh name, so that the methods of all instances can
// coexist, inferred as one group.
void Infer_Methods(Dictionary_Work& w) {
  const Names::Name_Array methods = w.Class.Bindings == nullptr ? Names::Name_Array() : TC::Methods(w.Class);
  std::vector<const Core::Bindings::Instance*> group;
  for (const Names::Name m : methods.Elements()) {
    w.Made.push_back(Bind_Method(w, m));
    if (w.Made.back().Binding != nullptr) group.push_back(w.Made.back().Binding);
  }
  Infer_Reporting(w.Ctx, *Group_Of(group));
}

// Ties the predicates of the class that inference left open to the head,
// judged on their types under the substitution, and each method's context
// predicates to the instance's; then records the methods' types.
void Tie_To_Head(Dictionary_Work& w) {
  const Core::Types::Reference t = w.Head_Type;
  const bool ground = t->Tyvars().Is_Empty();
  for (const Pr::Instance& d : w.Ctx.Predicates().Elements()) {
    if (Names::To_String(d.Class_Name) != w.Class_Text || !Has_Type_Variables(d)) continue;
    if (ground) {
      Tie(w.Ctx, d.For_Type, t, w.Head_Text);
    } else if (!Core::Types::In_Head_Normal_Form(d.For_Type) && !Core::Types::Equal(d.For_Type, t) &&
               Core::Types::Match(d.For_Type, t).Success) {
      Tie(w.Ctx, d.For_Type, t, w.Head_Text);
    }
  }
  if (!ground)
    for (const Method_Binding& mb : w.Made) {
      if (mb.Binding == nullptr) continue;
      const Pr::Predicate_Array ps = Core::Bindings::Predicates(*mb.Binding);
      if (ps.Length() < w.Context.size()) continue;
      for (std::size_t j = 0; j < w.Context.size(); ++j)
        Tie(w.Ctx, ps.Elements()[j].For_Type, w.Context[j].For_Type, w.Head_Text);
    }
  for (const Method_Binding& mb : w.Made)
    if (mb.Binding != nullptr) Core::Bindings::Update_Types(*mb.Binding, w.Ctx);
}

// A predicate of the methods over no type variable must have an instance:
// no caller could supply its dictionary.
void Report_Ground_Predicates(const Dictionary_Work& w) {
  std::unordered_set<std::string> reported;
  for (const Pr::Instance& d : w.Ctx.Predicates().Elements())
    if (!Has_Type_Variables(d) && !TC::Entails(w.Env, Pr::Predicate_Array(), d) && reported.insert(d.Show()).second)
      Report_At(w.Entry.Location,
                "instance " + w.Head_Text + ": no instance for " + Core::Inference::Defaulting::Parenthesize(d.Show()));
}

// The component of one method, with its own method-level dictionaries
// abstracted; they are added to the work's method dictionaries.
Calc::Term Method_Component(Dictionary_Work& w, const Method_Binding& mb) {
  const std::string method = Names::To_String(mb.Method);
  Calc::Term component = Translate(*mb.Binding, w.Ctx, w.Env, "In instance " + w.Head_Text + ": class method " + method);
  const std::vector<Pr::Instance> method_predicates =
      Core::Qualified_Types::Predicates(*mb.Scheme->Instantiate()).Elements();
  Core::Tyvars::Tyvar_Array x;
  for (const Pr::Instance& p : method_predicates)
    if (p.Class_Name == w.Class.Class_Id) {
      x = p.For_Type->Tyvars();
      break;
    }
  const std::vector<Pr::Instance> ds = Core::Bindings::Predicates(*mb.Binding).Elements();
  std::vector<Pr::Instance> own_dictionaries;
  if (ds.size() >= method_predicates.size()) {
    const std::size_t offset = ds.size() - method_predicates.size();
    const Core::Substitutions::Instance s = w.Ctx.Current_Substitution();
    for (std::size_t j = 0; j < method_predicates.size(); ++j) {
      const Core::Tyvars::Tyvar_Array vs = method_predicates[j].For_Type->Tyvars();
      if (vs.Is_Empty() || Shares_A_Variable(vs, x)) continue;
      own_dictionaries.push_back(Substituted(ds[offset + j], s));
    }
  }
  w.Method_Dictionaries.insert(w.Method_Dictionaries.end(), own_dictionaries.begin(), own_dictionaries.end());
  component = Core::Expressions::Superclass_Dictionary(component, Pr::Predicate_Array(own_dictionaries), w.Ctx, w.Env);
  for (auto p = own_dictionaries.rbegin(); p != own_dictionaries.rend(); ++p)
    component = Calc::Lambda_Named(Parameter_Name(*p), component);
  return component;
}

// BODY applied to the method components in class order.
Calc::Term Apply_Methods(Dictionary_Work& w, Calc::Term body) {
  for (const Method_Binding& mb : w.Made) {
    if (mb.Binding == nullptr) {
      // A method with neither a definition nor a default is an error only
      // when it is called, so a warning: a program may leave out methods it
      // does not use (abs and signum of a Num instance, say). A slot is
      // kept, so that no later selector reads a shifted component.
      const std::string message =
          "In instance " + w.Head_Text + ": no class method " + Names::To_String(mb.Method) + " found";
      Report(message, true);
      body = Calc::Apply(body, Missing_Component(message));
      continue;
    }
    body = Calc::Apply(body, Method_Component(w, mb));
  }
  return body;
}

// BODY applied to the dictionaries of the class's superclasses at the head,
// each proved from the instance's context (PARAMETERS) or by an instance.
Calc::Term Apply_Superclasses(const Dictionary_Work& w, Calc::Term body, Core::Types::Reference head_now,
                           const Pr::Predicate_Array& parameters) {
  for (const Names::Name super : TC::Superclass_Names(w.Class).Elements()) {
    const Pr::Instance sp = Pr::Predicate(super, head_now);
    const bool proved = Core::Types::In_Head_Normal_Form(head_now) ? TC::Entails(w.Env, parameters, sp)
                                                                   : TC::By_Instance(w.Env, sp).Found;
    if (!proved) {
      // An error diagnostic, which counts the error: as a warning the
      // module would compile and fail only when the missing dictionary is
      // reached at run time.
      Report("instance " + w.Head_Text + ": no instance for " + Core::Inference::Defaulting::Parenthesize(sp.Show()) +
             ", which is a superclass of " + w.Class_Text);
    }
    body = Calc::Apply(body, Core::Expressions::Dictionary(w.Env, sp));
  }
  return body;
}

// What the methods still need: from the context when it entails it (a
// lambda, as for any deferred dictionary), else the instance lacks it in its
// context, and no caller would supply it. PARAMETER_NAMES holds the
// context's dictionaries, which are not abstracted again.
Calc::Term Abstract_Deferred(const Dictionary_Work& w, Calc::Term dictionary, const Pr::Predicate_Array& parameters,
                          std::unordered_set<std::string> parameter_names, const Core::Substitutions::Instance& s) {
  const Core::Types::Reference t = w.Head_Type;
  const std::vector<Pr::Instance> deferred = w.Ctx.Predicates().Elements();
  for (auto r = deferred.rbegin(); r != deferred.rend(); ++r) {
    if (!Has_Type_Variables(*r) || Core::Types::Equal(r->For_Type, t)) continue;
    const std::string d = Parameter_Name(*r);
    if (parameter_names.count(d) != 0) continue;
    if (!Core::Types::In_Head_Normal_Form(r->For_Type)) {
      // Proved by an instance from what its context needs: the part of it
      // that the instance's context does not give is missing.
      Report_Unproved(w.Env, parameters, w.Method_Dictionaries, *r, w.Made, w.Context.size(), t, s, w.Head_Text,
                      w.Entry.Location);
      parameter_names.insert(d);
      continue;
    }
    if (!Calc::Occurs_Free(dictionary, d)) continue;
    if (!TC::Entails(w.Env, parameters, *r)) {
      Report_At(w.Entry.Location,
                "instance " + w.Head_Text + ": no instance for " +
                    Core::Inference::Defaulting::Parenthesize(In_Head_Variables(*r, w.Made, w.Context.size(), t, s).Show()));
      parameter_names.insert(d);
      continue;
    }
    dictionary = Calc::Lambda_Named(d, dictionary);
  }
  return dictionary;
}

// The dictionary of one instance entry of class K, stored in Values under
// the instance's dictionary name: the methods in class order, then the
// superclass dictionaries, over the context's dictionaries and what the
// methods still need.
// IMPORTED holds the instances of K that the imports bring.
void Make_Dictionary(Instance& env, const TC::Instance& k, const Instance_Entry& entry,
                     const Visible_Instance_Vectors& imported) {
  const std::string dictionary_name = Parameter_Name(entry.Element->Predicate);
  if (Refuse_Duplicate(env, entry.Element->Predicate, dictionary_name, imported, entry.Location)) return;
  Dictionary_Work w(env, k, entry);
  Infer_Methods(w);
  Tie_To_Head(w);
  Report_Ground_Predicates(w);
  const Calc::Term body = Apply_Methods(w, Calc::Reference_Named("$class"));

  // The context under the same substitution as the head it is judged with.
  const Core::Substitutions::Instance s = w.Ctx.Current_Substitution();
  std::vector<Pr::Instance> parameters;
  std::unordered_set<std::string> parameter_names;
  for (const Pr::Instance& q : w.Context) {
    parameters.push_back(Substituted(q, s));
    parameter_names.insert(Parameter_Name(parameters.back()));
  }
  const Pr::Predicate_Array parameter_array(parameters);
  Calc::Term dictionary = Calc::Lambda_Named("$class", Apply_Superclasses(w, body, w.Head_Type->Apply(s), parameter_array));
  dictionary = Core::Expressions::Superclass_Dictionary(dictionary, parameter_array, w.Ctx, env);
  dictionary = Abstract_Deferred(w, dictionary, parameter_array, parameter_names, s);
  if (w.Context.empty()) {
    // Each method also under its own name (Instance_Method_Name), which a use
    // at this instance's type names instead of selecting it anew: a constant
    // of the module, selected once.
    const Names::Name_Array methods = k.Bindings == nullptr ? Names::Name_Array() : TC::Methods(k);
    for (const Names::Name m : methods.Elements()) {
      const std::string method = Names::To_String(m);
      env.Values->Insert(Names::To_Name(Core::Expressions::Instance_Method_Name(w.Head, method)),
                         Calc::Apply(Calc::Reference_Named(Core::Expressions::Method_Accessor_Name(w.Class_Text, method)),
                                  Calc::Reference_Named(dictionary_name)));
    }
  }
  for (auto q = parameters.rbegin(); q != parameters.rend(); ++q)
    dictionary = Calc::Lambda_Named(Parameter_Name(*q), dictionary);
  // A method or a default that refers to the instance's own dictionary.
  if (Calc::Occurs_Free(dictionary, dictionary_name))
    dictionary = Calc::Apply(Calc::Fixed_Point(), Calc::Lambda_Named(dictionary_name, dictionary));
  env.Values->Insert(Names::To_Name(dictionary_name), dictionary);
}

}  // namespace

void Instance::Elaborate() {
  Kelm::Require(Bindings != nullptr, "Elaborate of a module without a binding group");
  Kelm::Require(Values != nullptr, "an environment record that Create did not make");
  Inference_Context ctx = Core::Inference::Initial_Context(Type_Env_Level);
  ctx.Set_Classes(this);
  // A program's main has type IO t, with or without its signature.
  if (Name() == "Main") {
    const Core::Bindings::Instance* main = Core::Binding_Groups::Binding(*Bindings, Names::To_Name("main"));
    if (main != nullptr && !Core::Bindings::Has_Scheme(*main)) ctx.Set_Main_Binding(main);
  }
  Infer_Reporting(ctx, *Bindings);
  Context = ctx;
  Type_Env_Level = Core::Type_Env::Map_Schemes(Context.Type_Env(), Type_Env_Level, Context.Current_Substitution());
  if (Context.Success()) {
    for (const Names::Name n : Core::Binding_Groups::Varids(*Bindings).Elements())
      Core::Bindings::Update_Types(*Core::Binding_Groups::Binding(*Bindings, n), Context);
  } else {
    Errors::Count_Error();
  }

  // The classes by name, so that what their defaults and instances report
  // comes in an order that the table's hashing does not decide.
  std::vector<std::pair<std::string_view, const TC::Instance*>> classes(Classes.begin(), Classes.end());
  std::sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Default methods of the module's own classes: a class is held under its
  // own name and, when imported, under its global name too.
  for (const auto& [key, k] : classes) {
    if (key != Names::To_String(k->Class_Id) || !Is_Own(key) || k->Bindings == nullptr) continue;
    for (const Names::Name m : TC::Methods(*k).Elements())
      if (TC::Is_Defaulted(*k, m).Found) Make_Default_Method(*this, *k, m);
  }

  const std::unordered_map<Names::Name, Visible_Instance_Vectors> imported = Imported_Instances(*this);
  const Visible_Instance_Vectors none;
  std::unordered_set<Names::Name> seen;
  for (const auto& [key, k] : classes) {
    if (!seen.insert(k->Class_Id).second) continue;
    const auto brought = imported.find(k->Class_Id);
    const Visible_Instance_Vectors& of_class = brought == imported.end() ? none : brought->second;
    Report_Imported_Duplicates(of_class);
    const auto found = Instances.find(k->Class_Id);
    if (found == Instances.end()) continue;
    for (const Instance_Entry& entry : found->second) Make_Dictionary(*this, *k, entry, of_class);
  }
}

}  // namespace Brontel::Environment

// The match compiler: classifies the alternatives of a binding and builds the case analysis as a function of the scrutinee.
#include "brontel/core/core_alts_compiler.hpp"

#include <string>
#include <vector>

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/core/core_translation_tasks.hpp"
#include "brontel/foundations/source.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Alts::Compiler {

namespace Calc = Calculus;

namespace {

bool Is_Type_Constructor_Named(Types::Reference t, std::string_view name) {
  return t->Is_Constructor() && Names::To_String(t->Constructor().Id()) == name;
}

// Floating literals run as rounded integers, so a pattern of one would
// compare wrongly or not at all; it is refused with one diagnostic.
void Refuse_Floating_Patterns(const Alt_Array& alts) {
  for (const Instance* alt : alts.Elements()) {
    if (!alt->Has_Pat()) continue;
    const Patterns::Instance& p = *alt->Pat();
    if (p.Is_Variable()) return;
    if (p.Is_Literal() && p.Literal_Value.Tag == Literals::Literal_Tag::LFLOAT) {
      const std::string message = "floating literal patterns are not supported";
      Source::Error_At(*alt->Expr(), message);
      throw Expressions::Translation_Error(message);
    }
  }
}

void Start_Literal_Mode(Builder& builder, const Alt_Array& alts, Types::Reference t) {
  builder.Compare_Mode = true;
  builder.Literal_Type = t;
  for (Instance* alt : alts.Elements()) {
    const Patterns::Instance* p = alt->Pat();
    if (p->Is_Variable()) {
      builder.Con_Dfl = {p, alt->Expr()};
      return;
    }
    builder.Con_Pats.push_back({p, alt->Expr()});
  }
}

void Start_Data_Mode(Builder& builder, const Alt_Array& alts, Types::Reference t) {
  const Names::Name c = t->Constructor_Name();
  if (!builder.Env->Has_Entity(c, Environment::Entity_Kind::Type_Constructor))
    throw Kelm::Assertion_Error("undefined constructor: " + Names::To_String(c) + " in pat type " + t->Show());
  builder.DT = builder.Env->Get_Type_Constructor(c);
  Kelm::Require(builder.DT != nullptr, "the environment gave no data type for a type constructor it has");
  builder.Newtype_Mode = builder.DT->Is_Newtype;
  builder.Con_Pats.assign(static_cast<std::size_t>(Data_Types::Con_Count(*builder.DT)), Con_Pat_Expr{});
  for (Instance* alt : alts.Elements()) {
    const Patterns::Instance* p = alt->Pat();
    if (p->Is_Variable()) {
      builder.Con_Dfl = {p, alt->Expr()};
      return;
    }
    const std::int32_t i = Data_Types::Constructor_Index(*builder.DT, p->Constructor_Name());
    if (i == 0)
      throw Kelm::Constraint_Error("no such constructor " + Names::To_String(p->Constructor_Name()) + " for type " +
                                   Names::To_String(Data_Types::Id(*builder.DT)));
    Con_Pat_Expr& entry = builder.Con_Pats[static_cast<std::size_t>(i - 1)];
    // The first alternative for a constructor wins.
    if (entry.Expr == nullptr) entry = {p, alt->Expr()};
  }
}

Calc::Term Apply_All(Calc::Term f, std::initializer_list<Calc::Term> arguments) {
  for (const Calc::Term a : arguments) f = Calc::Apply(f, a);
  return f;
}

// BODY with its free Y standing for the variable V.
Calc::Term Renamed(Calc::Term body, Names::Name y, Names::Name v) {
  const std::string from = Names::To_String(y);
  const std::string to = Names::To_String(v);
  return Calc::Rename_Free(body, [&from, &to](std::string_view t) { return t == from ? to : std::string(t); });
}

// The default's body for a scrutinee V: its variable stands for V itself.
Calc::Term Default_Body(const Con_Pat_Expr& dfl, Calc::Term body, Names::Name v) {
  if (dfl.Pat == nullptr || dfl.Pat->Is_Wildcard()) return body;
  return Renamed(body, dfl.Pat->Variable_Name(), v);
}

// The chain of tests, first alternative outermost. BODIES: the default's
// term (when it has a body) and then the entries' from the last to the first.
Calc::Term Literal_Chain(Builder& builder, Names::Name v, const std::vector<Calc::Term>& bodies) {
  std::size_t next = 0;
  Calc::Term r = builder.Con_Dfl.Expr != nullptr ? Default_Body(builder.Con_Dfl, bodies[next++], v)
                                                 : Error_Term(builder.Failure);
  const bool primitive = Types::Equal(builder.Literal_Type, Types::Int_Type()) ||
                         Types::Equal(builder.Literal_Type, Types::Char_Type());
  const Predicates::Instance eq = Predicates::Predicate("Eq", builder.Literal_Type);
  const Predicates::Instance num = Predicates::Predicate("Num", builder.Literal_Type);
  for (auto entry = builder.Con_Pats.rbegin(); entry != builder.Con_Pats.rend(); ++entry) {
    const Calc::Term l = entry->Pat->Literal().To_Calculus();
    const Calc::Term b = bodies[next++];
    if (primitive) {
      r = Apply_All(Calc::Reference_Named("#eq"), {Calc::Reference(v), l, b, r});
    } else {
      const Calc::Term equal = Calc::Reference_Named(Expressions::Method_Accessor_Name("Eq", "=="));
      const Calc::Term from_integer = Calc::Reference_Named(Expressions::Method_Accessor_Name("Num", "fromInteger"));
      const Calc::Term literal = Apply_All(from_integer, {Expressions::Dictionary(*builder.Env, num), l});
      r = Apply_All(equal, {Expressions::Dictionary(*builder.Env, eq), Calc::Reference(v), literal, b, r});
    }
  }
  if (!primitive)
    builder.Context->Add_Predicates(Predicates::Predicate_Array(std::vector<Predicates::Instance>{eq, num}));
  return Calc::Lambda(v, r);
}

// A default is copied into each continuation that takes it, which costs no
// step, while the copies add no more nodes than this; else it is shared.
constexpr std::size_t Most_Copied_Nodes = 16;

// Whether the term has more than LIMIT nodes.
bool Larger_Than(Calc::Term t, std::size_t limit) { return Calc::Tree_Size(t, limit) > limit; }

// \v. v K1 .. Kn (a newtype: \v. K1 v). BODIES: the bodies of the entries
// in constructor order, then the default's when a constructor takes it.
// What the uncovered constructors take (the default, or the failure) is
// translated once. It is copied into their continuations when it is small
// (or one constructor takes it); else it is made once, passed after the
// continuations as D, which each uncovered continuation \x1 .. \xm. \d. d
// selects, and a covered one takes and drops.
Calc::Term Data_Case(const Builder& builder, Translation::Machine& m, Names::Name v, const std::vector<Calc::Term>& bodies) {
  const Data_Types::Instance& dt = *builder.DT;
  const std::int32_t n = Data_Types::Con_Count(dt);
  std::int32_t uncovered = 0;
  for (const Con_Pat_Expr& entry : builder.Con_Pats)
    if (entry.Expr == nullptr) ++uncovered;
  const Con_Pat_Expr& dfl = builder.Con_Dfl;
  // The default's variable, when it has one, and the body it is bound in.
  const bool named = dfl.Expr != nullptr && dfl.Pat != nullptr && !dfl.Pat->Is_Wildcard();
  const Names::Name y = named ? dfl.Pat->Variable_Name() : 0;
  const Calc::Term taken =
      uncovered == 0 ? nullptr : dfl.Expr != nullptr ? bodies.back() : Error_Term(builder.Failure);
  const bool shared =
      uncovered >= 2 && Larger_Than(taken, Most_Copied_Nodes / static_cast<std::size_t>(uncovered - 1));
  const Names::Name d = Names::New_Name();
  Translation::Case_Site site;
  std::size_t next = 0;
  Calc::Term r = Calc::Reference(v);
  // The default with its variable standing for the scrutinee, made once for
  // all the uncovered constructors with fields.
  Calc::Term renamed = nullptr;
  for (std::int32_t i = 1; i <= n; ++i) {
    const Con_Pat_Expr& entry = builder.Con_Pats[static_cast<std::size_t>(i - 1)];
    std::vector<Names::Name> xs;
    Calc::Term k = nullptr;
    if (entry.Expr != nullptr) {
      for (const Names::Name a : entry.Pat->Con_Args) xs.push_back(a);
      k = bodies[next++];
      if (shared) k = Calc::Lambda(d, k);
      site.Bound.push_back(static_cast<int>(xs.size()) + (shared ? 1 : 0));
    } else {
      const std::int32_t arity = Data_Types::Con_Arity(dt, i);
      for (std::int32_t j = 0; j < arity; ++j) xs.push_back(Names::New_Name());
      // The default's variable stands for the scrutinee: a constructor
      // without fields is the constant itself, one with fields the
      // scrutinee, which is not rebuilt.
      const Calc::Term value = arity == 0 ? Data_Types::Con_Defn(dt, i) : Calc::Reference(v);
      if (shared) {
        k = named ? Calc::Lambda(d, Calc::Apply(Calc::Reference(d), value)) : Calc::Lambda(d, Calc::Reference(d));
        site.Bound.push_back(Translation::Case_Site::Forwards);
      } else {
        if (named && arity != 0 && renamed == nullptr) renamed = Renamed(taken, y, v);
        k = !named ? taken : arity == 0 ? Calc::Apply(Calc::Lambda(y, taken), value) : renamed;
        site.Bound.push_back(static_cast<int>(xs.size()));
      }
    }
    for (auto x = xs.rbegin(); x != xs.rend(); ++x) k = Calc::Lambda(*x, k);
    r = builder.Newtype_Mode ? Calc::Apply(k, r) : Calc::Apply(r, k);
  }
  if (shared) {
    r = Calc::Apply(r, named ? Calc::Lambda(y, taken) : taken);
    site.Bound.push_back(named ? 1 : 0);
  }
  const Calc::Term result = Calc::Lambda(v, r);
  if (!builder.Newtype_Mode) m.Add_Case_Site(result, std::move(site));
  return result;
}

}  // namespace

void Set_Context(Builder& builder, const Core::Inference::Inference_Context& ctx, Environment::Abstraction& e) {
  builder.Context = ctx.Copy_Without_Predicates();
  builder.Env = &e;
}

void Set_Failure(Builder& builder, std::string_view text) { builder.Failure = std::string(text); }

void Add_Name(Builder& builder, Names::Name name) { builder.Names.push_back(name); }

void Start(Builder& builder, const Alt_Array& alts) {
  Kelm::Require(!alts.Is_Empty(), "the match compiler needs an alternative");
  Kelm::Require(builder.Context != nullptr && builder.Env != nullptr, "the match compiler has no context");
  Instance* first = alts(alts.First());
  if (!first->Has_Pat()) {
    builder.Con_Dfl = {nullptr, first->Expr()};
    return;
  }
  Refuse_Floating_Patterns(alts);
  const Core::Inference::Inference_Context& ctx = *builder.Context;
  const Types::Reference t = ctx.Type_Of(*first->Pat())->Apply(ctx.Substitution());
  bool integer_literal = false;
  for (const Instance* alt : alts.Elements()) {
    const Patterns::Instance* p = alt->Pat();
    if (p->Is_Literal() && p->Literal_Value.Is_Integer()) integer_literal = true;
  }
  if (integer_literal) return Start_Literal_Mode(builder, alts, t);
  if (t->Is_Variable()) {
    builder.Con_Dfl = {first->Pat(), first->Expr()};
    return;
  }
  if (Is_Type_Constructor_Named(t, "Int") || Is_Type_Constructor_Named(t, "Char"))
    return Start_Literal_Mode(builder, alts, t);
  Start_Data_Mode(builder, alts, t);
}

Calc::Term Compile(Builder& builder) {
  Translation::Machine m;
  Translation::Schedule_Compile(m, builder);
  return m.Run();
}

Predicates::Predicate_Array Predicates_From(const Builder& builder, std::int64_t position) {
  Kelm::Require(builder.Context != nullptr, "the match compiler has no context");
  return builder.Context->Deferred_Predicates_From(position);
}

Calc::Term Error_Term(std::string_view text) {
  const Calc::Term error_char = Calc::Reference_Named("#errorChar");
  Calc::Term e = Apply_All(error_char, {Calc::Integer_Constant(-1), Calc::Integer_Constant(0)});
  for (const char c : text) e = Apply_All(error_char, {Calc::Integer_Constant(static_cast<unsigned char>(c)), e});
  return Calc::Apply(Calc::Reference_Named("#errorRaise"), e);
}

}  // namespace Brontel::Core::Alts::Compiler

namespace Brontel::Core::Translation {

namespace Calc = Calculus;
using Alts::Compiler::Builder;

void Schedule_Compile(Machine& m, Builder& builder) {
  m.Push([&builder](Machine& m) {
    Context& ctx = *builder.Context;
    Environment_Reference e = *builder.Env;
    if (builder.Con_Pats.empty() && builder.Con_Dfl.Pat == nullptr) {
      Kelm::Require(builder.Con_Dfl.Expr != nullptr, "the match compiler was not started");
      Schedule_Expression(m, *builder.Con_Dfl.Expr, ctx, e);
      return;
    }
    // The bodies in the order the term takes them; a default is translated
    // once, however many constructors it stands for.
    std::vector<Expressions::Instance*> bodies;
    // A scrutinee of unknown type (a bare type variable) is matched by its
    // default alone; a constructor pattern cannot be compiled without its
    // data type.
    const bool literal = builder.Compare_Mode || builder.DT == nullptr;
    if (!builder.Compare_Mode && builder.DT == nullptr)
      Kelm::Require(builder.Con_Dfl.Pat->Is_Variable(), "the scrutinee's data type is not known");
    if (literal) {
      if (builder.Con_Dfl.Expr != nullptr) bodies.push_back(builder.Con_Dfl.Expr);
      for (auto entry = builder.Con_Pats.rbegin(); entry != builder.Con_Pats.rend(); ++entry)
        bodies.push_back(entry->Expr);
    } else {
      bool defaulted = false;
      for (const Alts::Compiler::Con_Pat_Expr& entry : builder.Con_Pats) {
        if (entry.Expr != nullptr)
          bodies.push_back(entry.Expr);
        else
          defaulted = true;
      }
      if (defaulted && builder.Con_Dfl.Expr != nullptr) bodies.push_back(builder.Con_Dfl.Expr);
    }
    const Names::Name v = Names::New_Name();
    const std::size_t count = bodies.size();
    m.Push([&builder, v, count, literal](Machine& m) {
      const std::vector<Calc::Term> terms = m.Pop_Values(count);
      Calc::Term result = literal ? Alts::Compiler::Literal_Chain(builder, v, terms)
                               : Alts::Compiler::Data_Case(builder, m, v, terms);
      for (const Names::Name f : builder.Names)
        result = Calc::Apply(Calc::Fixed_Point(), Calc::Lambda(f, result));
      m.Push_Value(result);
    });
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) Schedule_Expression(m, **body, ctx, e);
  });
}

}  // namespace Brontel::Core::Translation

// The match compiler: classifies the alternatives of a binding and builds the case analysis as a function of the scrutinee.
#include "brontel/core/core_alts_compiler.hpp"

#include "brontel/core/core_expressions_dictionaries.hpp"
#include "brontel/core/core_expressions_translation.hpp"
#include "brontel/core/core_translation_tasks.hpp"
#include "brontel/foundations/source.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Alts::Compiler {

namespace C = Calculus;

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

C::Term Apply_All(C::Term f, std::initializer_list<C::Term> arguments) {
  for (const C::Term a : arguments) f = C::Apply(f, a);
  return f;
}

// The default's term for a scrutinee that the term VALUE stands for: its body
// with its variable bound to VALUE, or the body alone for the wildcard.
C::Term Default_Term(const Con_Pat_Expr& dfl, C::Term body, C::Term value) {
  if (dfl.Pat == nullptr || dfl.Pat->Is_Wildcard()) return body;
  return C::Apply(C::Lambda(dfl.Pat->Variable_Name(), body), value);
}

// The chain of tests, first alternative outermost. BODIES: the default's
// term (when it has a body) and then the entries' from the last to the first.
C::Term Literal_Chain(Builder& builder, Names::Name v, const std::vector<C::Term>& bodies) {
  std::size_t next = 0;
  C::Term r = builder.Con_Dfl.Expr != nullptr ? Default_Term(builder.Con_Dfl, bodies[next++], C::Reference(v))
                                                 : Error_Term(builder.Failure);
  const bool primitive = Types::Equal(builder.Literal_Type, Types::Int_Type()) ||
                         Types::Equal(builder.Literal_Type, Types::Char_Type());
  const Predicates::Instance eq = Predicates::Predicate("Eq", builder.Literal_Type);
  const Predicates::Instance num = Predicates::Predicate("Num", builder.Literal_Type);
  for (auto entry = builder.Con_Pats.rbegin(); entry != builder.Con_Pats.rend(); ++entry) {
    const C::Term l = entry->Pat->Literal().To_Calculus();
    const C::Term b = bodies[next++];
    if (primitive) {
      r = Apply_All(C::Reference_Named("#eq"), {C::Reference(v), l, b, r});
    } else {
      const C::Term equal = C::Reference_Named(Expressions::Method_Accessor_Name("Eq", "=="));
      const C::Term from_integer = C::Reference_Named(Expressions::Method_Accessor_Name("Num", "fromInteger"));
      const C::Term literal = Apply_All(from_integer, {Expressions::Dictionary(*builder.Env, num), l});
      r = Apply_All(equal, {Expressions::Dictionary(*builder.Env, eq), C::Reference(v), literal, b, r});
    }
  }
  if (!primitive)
    builder.Context->Add_Predicates(Predicates::Predicate_Array(std::vector<Predicates::Instance>{eq, num}));
  return C::Lambda(v, r);
}

// \v. v K1 .. Kn (a newtype: \v. K1 v). BODIES: for each constructor in
// order, the body of its entry, or the default's when it has none.
C::Term Data_Case(const Builder& builder, Names::Name v, const std::vector<C::Term>& bodies) {
  std::size_t next = 0;
  C::Term r = C::Reference(v);
  const Data_Types::Instance& dt = *builder.DT;
  for (std::int32_t i = 1; i <= Data_Types::Con_Count(dt); ++i) {
    const Con_Pat_Expr& entry = builder.Con_Pats[static_cast<std::size_t>(i - 1)];
    C::Term k;
    if (entry.Expr != nullptr) {
      k = bodies[next++];
      const auto& arguments = entry.Pat->Con_Args;
      for (auto a = arguments.rbegin(); a != arguments.rend(); ++a) k = C::Lambda(*a, k);
    } else {
      std::vector<Names::Name> xs;
      for (std::int32_t j = 0; j < Data_Types::Con_Arity(dt, i); ++j) xs.push_back(Names::New_Name());
      if (builder.Con_Dfl.Expr != nullptr) {
        // The default's variable is the value rebuilt from the fields.
        C::Term rebuilt = Data_Types::Con_Defn(dt, i);
        for (const Names::Name x : xs) rebuilt = C::Apply(rebuilt, C::Reference(x));
        k = Default_Term(builder.Con_Dfl, bodies[next++], rebuilt);
      } else {
        k = Error_Term(builder.Failure);
      }
      for (auto x = xs.rbegin(); x != xs.rend(); ++x) k = C::Lambda(*x, k);
    }
    r = builder.Newtype_Mode ? C::Apply(k, r) : C::Apply(r, k);
  }
  return C::Lambda(v, r);
}

}  // namespace

void Set_Context(Builder& builder, const Core::Inference::Inference_Context& ctx, Environment::Abstraction& e) {
  builder.Context = std::make_unique<Core::Inference::Inference_Context>(ctx);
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

C::Term Compile(Builder& builder) {
  Translation::Machine m;
  Translation::Schedule_Compile(m, builder);
  return m.Run();
}

Predicates::Predicate_Array Predicates(const Builder& builder) {
  Kelm::Require(builder.Context != nullptr, "the match compiler has no context");
  return builder.Context->Deferred_Predicates();
}

C::Term Error_Term(std::string_view text) {
  const C::Term error_char = C::Reference_Named("#errorChar");
  C::Term e = Apply_All(error_char, {C::Integer_Constant(-1), C::Integer_Constant(0)});
  for (const char c : text) e = Apply_All(error_char, {C::Integer_Constant(static_cast<unsigned char>(c)), e});
  return C::Apply(C::Reference_Named("#errorRaise"), e);
}

}  // namespace Brontel::Core::Alts::Compiler

namespace Brontel::Core::Translation {

namespace C = Calculus;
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
    // The bodies in the order the term takes them; a default that stands
    // for several constructors is translated once for each.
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
      for (const Alts::Compiler::Con_Pat_Expr& entry : builder.Con_Pats) {
        if (entry.Expr != nullptr)
          bodies.push_back(entry.Expr);
        else if (builder.Con_Dfl.Expr != nullptr)
          bodies.push_back(builder.Con_Dfl.Expr);
      }
    }
    const Names::Name v = Names::New_Name();
    const std::size_t count = bodies.size();
    m.Push([&builder, v, count, literal](Machine& m) {
      const std::vector<C::Term> terms = m.Pop_Values(count);
      C::Term result = literal ? Alts::Compiler::Literal_Chain(builder, v, terms)
                               : Alts::Compiler::Data_Case(builder, v, terms);
      for (const Names::Name f : builder.Names)
        result = C::Apply(C::Fixed_Point(), C::Lambda(f, result));
      m.Push_Value(result);
    });
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) Schedule_Expression(m, **body, ctx, e);
  });
}

}  // namespace Brontel::Core::Translation

// Derived instances: each deriver writes its method equations as syntax into one group and declares the instance.
#include "brontel/syntax/syntax_deriving.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_tycons.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_patterns.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Deriving {

namespace {

namespace SE = Expressions;
namespace SP = Patterns;
using Expr = SE::Reference;
using Names_List = std::vector<std::string>;

std::string Fresh_Name() { return Names::To_String(Names::New_Name()); }

Names_List Fresh_Names(std::int32_t count) {
  Names_List names;
  for (std::int32_t k = 0; k < count; ++k) names.push_back(Fresh_Name());
  return names;
}

std::string Constructor_Text(const Data_Types::Instance& dt, std::int32_t i) {
  return Names::To_String(Data_Types::Con_Name(dt, i));
}

bool All_Nullary(const Data_Types::Instance& dt) {
  for (std::int32_t i = 1; i <= Data_Types::Con_Count(dt); ++i)
    if (Data_Types::Con_Arity(dt, i) != 0) return false;
  return true;
}

bool Is_Symbolic(std::string_view text) { return !text.empty() && text.front() == ':'; }

// A field named by an operator, as (<%>) :: Int: a variable's name begins
// with a letter or '_'.
bool Is_Operator_Label(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_');
}

// A name in prefix position as Haskell writes it, lexeme by lexeme: an
// operator in parentheses. Show writes the lexemes, Read matches them.
Names_List Prefix_Lexemes(const std::string& name, bool is_operator) {
  return is_operator ? Names_List{"(", name, ")"} : Names_List{name};
}

std::string Prefix_Text(const std::string& name, bool is_operator) {
  std::string text;
  for (const std::string& lexeme : Prefix_Lexemes(name, is_operator)) text += lexeme;
  return text;
}

std::string Label(const Names::Name_Array& labels, std::int32_t k) {
  return Names::To_String(labels.Elements()[static_cast<std::size_t>(k)]);
}

// The field as Haskell's records write it.
std::string Label_Text(const Names::Name_Array& labels, std::int32_t k) {
  const std::string label = Label(labels, k);
  return Prefix_Text(label, Is_Operator_Label(label));
}

// Whether some field's type applies a type variable to a type, as f a does.
bool Field_Applies_A_Variable(const Data_Types::Instance& dt) {
  for (std::int32_t i = 1; i <= Data_Types::Con_Count(dt); ++i) {
    std::vector<Core::Types::Reference> pending{Data_Types::Con_Type(dt, i)->Scheme_Type()};
    while (!pending.empty()) {
      const Core::Types::Reference t = pending.back();
      pending.pop_back();
      if (!t->Is_Application()) continue;
      Core::Types::Reference head = t;
      while (head->Is_Application()) head = head->Left();
      if (head->Tag() == Core::Types::Type_Tag::TVAR || head->Tag() == Core::Types::Type_Tag::TGEN) return true;
      pending.push_back(t->Left());
      pending.push_back(t->Right());
    }
  }
  return false;
}

// The builders of generated syntax, every node at the clause's location.
class Writer {
 public:
  explicit Writer(const Source::Source_Location& location) : Loc(location) {}

  Expr Var(std::string_view name) const { return SE::Variable(Loc, name); }
  Expr Prelude_Variable(std::string_view name) const { return Var(Prelude_Names::Prelude_Name(name)); }
  Expr Prelude_Constructor(std::string_view name) const {
    return SE::Constructor(Loc, Prelude_Names::Prelude_Name(name));
  }
  Expr Con(std::string_view name) const { return SE::Constructor(Loc, name); }
  // A constructor of the derived type as a value, named as a variable: the
  // module links the constructor's definition once under its qualified name
  // and this refers to it, where a constructor expression copies the
  // definition, whose size grows with the number of the type's
  // constructors. An operator such as :+ is never qualified, so two
  // modules' would share one name: it is copied.
  Expr Con_Value(std::string_view name) const {
    return Is_Symbolic(name) ? Con(name) : SE::Variable(Loc, name);
  }
  Expr Apply(Expr f, std::initializer_list<Expr> args) const {
    for (Expr a : args) f = SE::Apply(Loc, f, a);
    return f;
  }
  // The Prelude operator applied to two operands.
  Expr Operator(std::string_view name, Expr left, Expr right) const {
    return Apply(Prelude_Variable(name), {left, right});
  }
  Expr Natural_Literal(std::int64_t n) const { return SE::Integer_Literal(Loc, std::to_string(n)); }
  Expr Text(std::string_view text) const { return SE::String_Literal(Loc, text); }
  Expr Lambda(std::string_view name, Expr body) const { return SE::Lambda(Loc, SP::Variable(Loc, name), body); }
  Expr Let(Bindings::Instance* group, Expr body) const { return SE::Let(Loc, group, body); }

  SP::Reference Pattern_Variable(std::string_view name) const { return SP::Variable(Loc, name); }
  SP::Reference Wildcard() const { return SP::Wildcard(Loc); }
  SP::Reference Natural_Pattern(std::int64_t n) const { return SP::Integer_Literal(Loc, std::to_string(n)); }
  SP::Reference Constructor_Pattern(std::string_view name, const Names_List& args) const {
    std::vector<SP::Reference> patterns;
    for (const std::string& a : args) patterns.push_back(Pattern_Variable(a));
    return SP::Constructor(Loc, name, SP::Reference_Array(std::move(patterns)));
  }
  Expr Constructor_Applied(std::string_view name, const Names_List& args) const {
    Expr e = Con(name);
    for (const std::string& a : args) e = SE::Apply(Loc, e, Var(a));
    return e;
  }

  void Equation(Bindings::Instance& group, std::string_view name, std::vector<SP::Reference> patterns,
                Expr body) const {
    group.Add_Equation(Loc, name, Bindings::Pattern_Array(std::move(patterns)), body, "");
  }

  const Source::Source_Location Loc;
};

Bindings::Instance* Method_Group() {
  return Bindings::New_Bindings(Bindings::Context::Instance_Context, Core::Predicates::Predicate_Array(), false);
}
Bindings::Instance* Local_Group() {
  return Bindings::New_Bindings(Bindings::Context::Binding_Context, Core::Predicates::Predicate_Array(), false);
}

// The refusal every deriver with a context on the type's variables shares.
bool Refuse_Applied_Variable(const Source::Source_Location& location, std::string_view class_text,
                             const Data_Types::Instance& dt) {
  if (!Field_Applies_A_Variable(dt)) return false;
  Report_Derive_Error(location, class_text, dt, "a field applies one of its type variables");
  return true;
}

// The right-nested chain OP e1 (OP e2 (.. en)); the last one alone when
// there is only one.
Expr Chain_Right(const Writer& w, const std::vector<Expr>& items,
                 Expr (*join)(const Writer&, Expr, Expr)) {
  Kelm::Require(!items.empty(), "Brontel.Syntax.Deriving: an empty chain");
  Expr e = items.back();
  for (std::size_t k = items.size() - 1; k-- > 0;) e = join(w, items[k], e);
  return e;
}

Expr And(const Writer& w, Expr a, Expr b) { return w.Operator("&&", a, b); }
Expr Compose(const Writer& w, Expr a, Expr b) { return w.Operator(".", a, b); }

}  // namespace

void Report_Derive_Error(const Source::Source_Location& location, std::string_view class_text,
                         const Data_Types::Instance& data_type, std::string_view reason) {
  std::string message = "cannot derive ";
  message += class_text;
  message += " for ";
  message += Names::To_String(data_type.Id);
  message += ": ";
  message += reason;
  Errors::Error(Source::File_Name(location), Source::Line(location), Source::Column(location), message, false);
}

namespace {

// The type's parameters, in the order of its head, each with whether a
// field of some constructor mentions it: a parameter no field holds (a
// phantom one, as in data Proxy a = Proxy) needs no instance of its own.
std::vector<std::pair<Core::Types::Reference, bool>> Parameters_In_Fields(const Data_Types::Instance& dt) {
  namespace CT = Core::Types;
  std::vector<std::pair<CT::Reference, bool>> parameters;
  for (CT::Reference t = dt.Applied; t->Is_Application(); t = t->Left()) parameters.insert(parameters.begin(), {t->Right(), false});
  for (std::int32_t i = 1; i <= Data_Types::Con_Count(dt); ++i) {
    CT::Reference t = Data_Types::Con_Type(dt, i)->Scheme_Type();
    std::vector<CT::Reference> fields;
    for (std::int32_t n = Data_Types::Arrow_Count(t); n > 0; --n) {
      fields.push_back(t->Left()->Right());
      t = t->Right();
    }
    // The constructor's result is the head over the scheme's generic
    // variables: the position of each names its parameter.
    std::vector<CT::Reference> generic;
    for (; t->Is_Application(); t = t->Left()) generic.insert(generic.begin(), t->Right());
    if (generic.size() != parameters.size()) {
      for (auto& p : parameters) p.second = true;
      return parameters;
    }
    for (CT::Reference field : fields) {
      std::vector<CT::Reference> pending{field};
      while (!pending.empty()) {
        const CT::Reference f = pending.back();
        pending.pop_back();
        if (f->Is_Application()) {
          pending.push_back(f->Left());
          pending.push_back(f->Right());
          continue;
        }
        for (std::size_t j = 0; j < generic.size(); ++j)
          if (CT::Equal(f, generic[j])) parameters[j].second = true;
      }
    }
  }
  return parameters;
}

}  // namespace

void Add_Derived_Instance(Parse_Context_Abstraction& context, std::string_view class_text,
                          const Data_Types::Instance& data_type, const Bindings::Instance& methods,
                          std::string_view context_class_text) {
  std::vector<Core::Predicates::Instance> predicates;
  if (!context_class_text.empty())
    for (const auto& [parameter, in_fields] : Parameters_In_Fields(data_type))
      if (in_fields && parameter->Is_Variable())
        predicates.push_back(Core::Predicates::Predicate(context_class_text, parameter));
  const Names::Name class_name = Names::To_Name(class_text);
  Environment::Reference env = context.Environment();
  Kelm::Require(env != nullptr, "Brontel.Syntax.Deriving: the parse has no environment");
  env->Declare_Instance(class_name, Core::Predicates::Predicate_Array(std::move(predicates)), data_type.Applied,
                        methods.To_Core(), Source::Source_Location{});
}

namespace {

// The machine's comparisons of two integers, each giving a Bool, at Char,
// and its seq: derived code compares constructor indices with them and so
// needs no instance of a class (a Prelude of the program's own may lack
// Eq Char). A name that begins with '#' is never exported.
constexpr std::string_view Index_Equal = "#eq";
constexpr std::string_view Index_At_Most = "#le";
constexpr std::string_view Force_First = "#seq";

void Require_Index_Comparisons(Parse_Context_Abstraction& context) {
  namespace CT = Core::Types;
  Environment::Reference env = context.Environment();
  Kelm::Require(env != nullptr, "Brontel.Syntax.Deriving: the parse has no environment");
  const CT::Reference bool_type = CT::Constructor_Type(Core::Tycons::Tycon(Names::To_Name("Bool"), Core::Kinds::Star));
  const CT::Reference index = CT::Char_Type();
  const CT::Reference comparison = CT::Function_Type(index, CT::Function_Type(index, bool_type));
  const CT::Reference a = CT::Variable_Type(Core::Tyvars::Tyvar(Names::To_Name("a"), Core::Kinds::Star));
  const CT::Reference b = CT::Variable_Type(Core::Tyvars::Tyvar(Names::To_Name("b"), Core::Kinds::Star));
  const CT::Reference seq = CT::Function_Type(a, CT::Function_Type(b, b));
  const auto require = [&](std::string_view name, const Core::Schemes::Instance* scheme) {
    if (Core::Type_Env::Find(env->Type_Env(), Names::To_Name(name)) == nullptr) env->Add_Scheme(name, scheme);
  };
  require(Index_Equal, Core::Schemes::To_Scheme(comparison));
  require(Index_At_Most, Core::Schemes::To_Scheme(comparison));
  require(Force_First, Core::Schemes::Generalize(seq->Tyvars(), Core::Predicates::Predicate_Array(), seq));
}

// The equations index (C_j ..) = the character of code j - 1, one per
// constructor: values of different constructors compare their indices.
// Every match on a value of the type takes one alternative per
// constructor, so equations that each matched the other operand would
// make code that grows with the square of them.
void Index_Equations(const Writer& w, Bindings::Instance& group, std::string_view index,
                     const Data_Types::Instance& dt) {
  const std::int32_t n = Data_Types::Con_Count(dt);
  for (std::int32_t j = 1; j <= n; ++j)
    w.Equation(group, index, {w.Constructor_Pattern(Constructor_Text(dt, j), Fresh_Names(Data_Types::Con_Arity(dt, j)))},
               SE::Character_Literal(w.Loc, j - 1));
}

// The equation NAME i j = #seq i BODY: the first index is forced first, as
// a match of the first operand would force it.
void First_Forced_Equation(const Writer& w, Bindings::Instance& group, std::string_view name,
                           const std::function<Expr(Expr, Expr)>& body) {
  const std::string i = Fresh_Name();
  const std::string j = Fresh_Name();
  w.Equation(group, name, {w.Pattern_Variable(i), w.Pattern_Variable(j)},
             w.Apply(w.Var(Force_First), {w.Var(i), body(w.Var(i), w.Var(j))}));
}

// NAME (index a) (index b).
Expr Of_Indices(const Writer& w, std::string_view name, std::string_view index, std::string_view a, std::string_view b) {
  return w.Apply(w.Var(name), {w.Apply(w.Var(index), {w.Var(a)}), w.Apply(w.Var(index), {w.Var(b)})});
}

// same (C_i xs) y = let o (C_i ys) = FIELDS xs ys; o _ = NONE i y in o y
// (FIELDS may add helpers to the group of o); for a constructor without
// fields ALL, for a y known to be built by the same constructor, or with
// NULLARY given NULLARY i y, so that same alone decides and the
// constructors' indices need not be compared first. NULLARY matches y
// through the shared index function, not a case of its own, so that the
// code does not grow with the square of the constructors.
using Other_Function = std::function<Expr(std::int32_t, std::string_view)>;

void Same_Constructor_Equations(const Writer& w, Bindings::Instance& group, std::string_view same,
                                const Data_Types::Instance& dt, Expr all, const Other_Function& none,
                                const std::function<Expr(const Names_List&, const Names_List&, Bindings::Instance&)>& fields,
                                const Other_Function& nullary = {}) {
  const std::int32_t n = Data_Types::Con_Count(dt);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t ai = Data_Types::Con_Arity(dt, i);
    const Names_List xs = Fresh_Names(ai);
    const std::string y = Fresh_Name();
    Expr body = all;
    if (ai > 0) {
      const std::string o = Fresh_Name();
      const Names_List ys = Fresh_Names(ai);
      Bindings::Instance* local = Local_Group();
      const Expr tests = fields(xs, ys, *local);
      w.Equation(*local, o, {w.Constructor_Pattern(Constructor_Text(dt, i), ys)}, tests);
      w.Equation(*local, o, {w.Wildcard()}, none(i, y));
      body = w.Let(local, w.Apply(w.Var(o), {w.Var(y)}));
    } else if (nullary) {
      body = nullary(i, y);
    }
    w.Equation(group, same, {w.Constructor_Pattern(Constructor_Text(dt, i), xs), w.Pattern_Variable(y)}, body);
  }
}

// The index of constructor K (from 1) as a literal: the character of code
// K - 1.
Expr Index_Literal(const Writer& w, std::int32_t k) { return SE::Character_Literal(w.Loc, k - 1); }

// The pattern of the Prelude's True or False.
SP::Reference Bool_Pattern(const Writer& w, bool value) {
  return w.Constructor_Pattern(Prelude_Names::Prelude_Name(value ? "True" : "False"), {});
}

// The method = let GROUP in \a b -> BODY.
void Method_Of_Two(const Writer& w, Bindings::Instance& methods, std::string_view method, Bindings::Instance* group,
                   std::string_view a, std::string_view b, Expr body) {
  w.Equation(methods, method, {}, w.Let(group, w.Lambda(a, w.Lambda(b, body))));
}

// The tests of the fields of two values of one constructor, XS against YS;
// it may add helpers to LOCAL, the group it is written in.
using Fields_Function = std::function<Expr(const Names_List&, const Names_List&, Bindings::Instance&)>;

// x1 == y1 && .. && xn == yn.
Expr Fields_Equal(const Writer& w, const Names_List& xs, const Names_List& ys, Bindings::Instance&) {
  std::vector<Expr> tests;
  for (std::size_t k = 0; k < xs.size(); ++k) tests.push_back(w.Operator("==", w.Var(xs[k]), w.Var(ys[k])));
  return Chain_Right(w, tests, &And);
}

// What a comparison of a type of several constructors shares: the machine's
// index comparisons, and the local group of its method, which holds the
// index equations, with the names of the index function and of the two
// operands.
struct Several_Constructors {
  Bindings::Instance* Shared = nullptr;
  std::string Index;
  std::string A;
  std::string B;
};

Several_Constructors Begin_Several_Constructors(Parse_Context_Abstraction& context, const Writer& w,
                                                const Data_Types::Instance& dt) {
  Require_Index_Comparisons(context);
  Several_Constructors c;
  c.Shared = Local_Group();
  c.Index = Fresh_Name();
  c.A = Fresh_Name();
  c.B = Fresh_Name();
  Index_Equations(w, *c.Shared, c.Index, dt);
  return c;
}

// For a type of one constructor: METHOD (C xs) v = let o (C ys) = FIELDS xs
// ys in o v; ALL when the constructor has no fields.
void One_Constructor_Method(const Writer& w, Bindings::Instance& methods, std::string_view method,
                            const Data_Types::Instance& dt, Expr all, const Fields_Function& fields) {
  const std::int32_t ai = Data_Types::Con_Arity(dt, 1);
  const Names_List xs = Fresh_Names(ai);
  const Names_List ys = Fresh_Names(ai);
  const std::string v = Fresh_Name();
  const std::string o = Fresh_Name();
  Bindings::Instance* local = Local_Group();
  const Expr body = ai == 0 ? all : fields(xs, ys, *local);
  w.Equation(*local, o, {w.Constructor_Pattern(Constructor_Text(dt, 1), ys)}, body);
  w.Equation(methods, method, {w.Constructor_Pattern(Constructor_Text(dt, 1), xs), w.Pattern_Variable(v)},
             w.Let(local, w.Apply(w.Var(o), {w.Var(v)})));
}

}  // namespace

void Derive_Eq(Parse_Context_Abstraction& context, const Source::Source_Location& location,
               const Data_Types::Instance& data_type) {
  if (Refuse_Applied_Variable(location, "Eq", data_type)) return;
  const Writer w(location);
  Bindings::Instance* methods = Method_Group();
  if (Data_Types::Con_Count(data_type) > 1) {
    if (All_Nullary(data_type)) {
      // (==) = let index ..; equal i j = #seq i (#eq i j) in
      // \a b -> equal (index a) (index b).
      const Several_Constructors c = Begin_Several_Constructors(context, w, data_type);
      const std::string equal = Fresh_Name();
      First_Forced_Equation(w, *c.Shared, equal, [&w](Expr i, Expr j) { return w.Apply(w.Var(Index_Equal), {i, j}); });
      Method_Of_Two(w, *methods, "==", c.Shared, c.A, c.B, Of_Indices(w, equal, c.Index, c.A, c.B));
    } else {
      // (==) = let index ..; same .. in \a b -> same a b: one match of each
      // operand, where the indices first would take two more (each match
      // costs in proportion to the number of constructors); a constructor
      // without fields compares its index with the other operand's.
      const Several_Constructors c = Begin_Several_Constructors(context, w, data_type);
      Bindings::Instance* shared = c.Shared;
      const std::string same = Fresh_Name();
      const std::string& a = c.A;
      const std::string& b = c.B;
      const std::string index = c.Index;
      Same_Constructor_Equations(
          w, *shared, same, data_type, w.Prelude_Constructor("True"),
          [&w](std::int32_t, std::string_view) { return w.Prelude_Constructor("False"); },
          [&w](const Names_List& xs, const Names_List& ys, Bindings::Instance& local) {
            return Fields_Equal(w, xs, ys, local);
          },
          [&w, index](std::int32_t k, std::string_view y) {
            return w.Apply(w.Var(Index_Equal), {Index_Literal(w, k), w.Apply(w.Var(index), {w.Var(y)})});
          });
      Method_Of_Two(w, *methods, "==", shared, a, b, w.Apply(w.Var(same), {w.Var(a), w.Var(b)}));
    }
  } else {
    One_Constructor_Method(w, *methods, "==", data_type, w.Prelude_Constructor("True"),
                           [&w](const Names_List& xs, const Names_List& ys, Bindings::Instance& local) {
                             return Fields_Equal(w, xs, ys, local);
                           });
  }
  const std::string a = Fresh_Name();
  const std::string b = Fresh_Name();
  w.Equation(*methods, "/=", {w.Pattern_Variable(a), w.Pattern_Variable(b)},
             w.Apply(w.Prelude_Variable("not"), {w.Operator("==", w.Var(a), w.Var(b))}));
  Add_Derived_Instance(context, "Eq", data_type, *methods, "Eq");
}

void Derive_Ord(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                const Data_Types::Instance& data_type) {
  if (Refuse_Applied_Variable(location, "Ord", data_type)) return;
  const Writer w(location);
  Bindings::Instance* methods = Method_Group();
  // The fields compared in order: t EQ r = r; t r _ = r lets the first
  // comparison that is not EQ decide.
  const auto lexicographic = [&w](const Names_List& xs, const Names_List& ys, Bindings::Instance& local) {
    const auto compare = [&](std::size_t k) { return w.Apply(w.Prelude_Variable("compare"), {w.Var(xs[k]), w.Var(ys[k])}); };
    const std::string t = Fresh_Name();
    Expr body = compare(xs.size() - 1);
    for (std::size_t k = xs.size() - 1; k-- > 0;) body = w.Apply(w.Var(t), {compare(k), body});
    if (xs.size() >= 2) {
      const std::string r = Fresh_Name();
      w.Equation(local, t, {w.Constructor_Pattern(Prelude_Names::Prelude_Name("EQ"), {}), w.Pattern_Variable(r)}, w.Var(r));
      w.Equation(local, t, {w.Pattern_Variable(r), w.Wildcard()}, w.Var(r));
    }
    return body;
  };
  if (Data_Types::Con_Count(data_type) <= 1) {
    One_Constructor_Method(w, *methods, "compare", data_type, w.Prelude_Constructor("EQ"), lexicographic);
    Add_Derived_Instance(context, "Ord", data_type, *methods, "Ord");
    return;
  }
  const Several_Constructors c = Begin_Several_Constructors(context, w, data_type);
  Expr body;
  if (All_Nullary(data_type)) {
    // compare = let index ..; order ..; in \a b -> order (index a) (index
    // b); order i j = #seq i (pick (#eq i j) (#le i j)); pick True _ = EQ;
    // pick False True = LT; pick False False = GT.
    const std::string order = Fresh_Name();
    const std::string pick = Fresh_Name();
    w.Equation(*c.Shared, pick, {Bool_Pattern(w, true), w.Wildcard()}, w.Prelude_Constructor("EQ"));
    w.Equation(*c.Shared, pick, {Bool_Pattern(w, false), Bool_Pattern(w, true)}, w.Prelude_Constructor("LT"));
    w.Equation(*c.Shared, pick, {Bool_Pattern(w, false), Bool_Pattern(w, false)}, w.Prelude_Constructor("GT"));
    First_Forced_Equation(w, *c.Shared, order, [&w, pick](Expr i, Expr j) {
      return w.Apply(w.Var(pick), {w.Apply(w.Var(Index_Equal), {i, j}), w.Apply(w.Var(Index_At_Most), {i, j})});
    });
    body = Of_Indices(w, order, c.Index, c.A, c.B);
  } else {
    // compare = let index ..; same ..; apart ..; order .. in \a b -> same
    // a b, where same matches a, then b by a's constructor, and only
    // operands of different constructors, or of one without fields, take
    // the index of b: apart i j = pick (#le i j) for i the index of a's
    // constructor, pick True = LT, pick False = GT; and for a constructor
    // without fields order i j = pick2 (#eq i j) (#le i j) as for an
    // enumeration.
    const std::string same = Fresh_Name();
    const std::string apart = Fresh_Name();
    const std::string order = Fresh_Name();
    const std::string pick = Fresh_Name();
    const std::string pick2 = Fresh_Name();
    const std::string i = Fresh_Name(), j = Fresh_Name();
    w.Equation(*c.Shared, pick, {Bool_Pattern(w, true)}, w.Prelude_Constructor("LT"));
    w.Equation(*c.Shared, pick, {Bool_Pattern(w, false)}, w.Prelude_Constructor("GT"));
    w.Equation(*c.Shared, apart, {w.Pattern_Variable(i), w.Pattern_Variable(j)},
               w.Apply(w.Var(pick), {w.Apply(w.Var(Index_At_Most), {w.Var(i), w.Var(j)})}));
    w.Equation(*c.Shared, pick2, {Bool_Pattern(w, true), w.Wildcard()}, w.Prelude_Constructor("EQ"));
    const std::string r = Fresh_Name();
    w.Equation(*c.Shared, pick2, {Bool_Pattern(w, false), w.Pattern_Variable(r)}, w.Apply(w.Var(pick), {w.Var(r)}));
    const std::string p = Fresh_Name(), q = Fresh_Name();
    w.Equation(*c.Shared, order, {w.Pattern_Variable(p), w.Pattern_Variable(q)},
               w.Apply(w.Var(pick2), {w.Apply(w.Var(Index_Equal), {w.Var(p), w.Var(q)}),
                                      w.Apply(w.Var(Index_At_Most), {w.Var(p), w.Var(q)})}));
    const std::string index = c.Index;
    Same_Constructor_Equations(
        w, *c.Shared, same, data_type, w.Prelude_Constructor("EQ"),
        [&w, apart, index](std::int32_t k, std::string_view y) {
          return w.Apply(w.Var(apart), {Index_Literal(w, k), w.Apply(w.Var(index), {w.Var(y)})});
        },
        lexicographic,
        [&w, order, index](std::int32_t k, std::string_view y) {
          return w.Apply(w.Var(order), {Index_Literal(w, k), w.Apply(w.Var(index), {w.Var(y)})});
        });
    body = w.Apply(w.Var(same), {w.Var(c.A), w.Var(c.B)});
  }
  Method_Of_Two(w, *methods, "compare", c.Shared, c.A, c.B, body);
  if (All_Nullary(data_type)) {
    // An enumeration's <, <=, > and >= compare the indices at once, not
    // through compare: i < j is not (j <= i).
    const auto direct = [&](std::string_view method, bool swapped, bool negated) {
      Bindings::Instance* group = Local_Group();
      const std::string own_index = Fresh_Name();
      const std::string test = Fresh_Name();
      const std::string x = Fresh_Name();
      const std::string y = Fresh_Name();
      Index_Equations(w, *group, own_index, data_type);
      First_Forced_Equation(w, *group, test, [&w, swapped, negated](Expr i, Expr j) {
        const Expr at_most = swapped ? w.Apply(w.Var(Index_At_Most), {j, i}) : w.Apply(w.Var(Index_At_Most), {i, j});
        return negated ? w.Apply(w.Prelude_Variable("not"), {at_most}) : at_most;
      });
      Method_Of_Two(w, *methods, method, group, x, y, Of_Indices(w, test, own_index, x, y));
    };
    direct("<", true, true);
    direct("<=", false, false);
    direct(">", false, true);
    direct(">=", true, false);
  } else {
    // x < y = test (compare x y), with test the one method's table of
    // orderings, so that the class's defaults, which take the instance's
    // dictionary, are not called.
    const auto through_compare = [&](std::string_view method, bool lt, bool eq, bool gt) {
      Bindings::Instance* group = Local_Group();
      const std::string test = Fresh_Name();
      const std::string x = Fresh_Name();
      const std::string y = Fresh_Name();
      const auto row = [&](const char* ordering, bool value) {
        w.Equation(*group, test, {w.Constructor_Pattern(Prelude_Names::Prelude_Name(ordering), {})},
                   w.Prelude_Constructor(value ? "True" : "False"));
      };
      row("LT", lt);
      row("EQ", eq);
      row("GT", gt);
      Method_Of_Two(w, *methods, method, group, x, y,
                    w.Apply(w.Var(test), {w.Apply(w.Prelude_Variable("compare"), {w.Var(x), w.Var(y)})}));
    };
    through_compare("<", true, false, false);
    through_compare("<=", true, true, false);
    through_compare(">", false, false, true);
    through_compare(">=", false, true, true);
  }
  Add_Derived_Instance(context, "Ord", data_type, *methods, "Ord");
}

void Derive_Show(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                 const Data_Types::Instance& data_type) {
  if (Refuse_Applied_Variable(location, "Show", data_type)) return;
  const Writer w(location);
  Bindings::Instance* methods = Method_Group();
  const std::int32_t n = Data_Types::Con_Count(data_type);
  auto shows_prec = [&](std::int64_t precedence, const std::string& x) {
    return w.Apply(w.Prelude_Variable("showsPrec"), {w.Natural_Literal(precedence), w.Var(x)});
  };
  auto show_string = [&](const std::string& text) {
    return w.Apply(w.Prelude_Variable("showString"), {w.Text(text)});
  };
  auto show_paren = [&](Expr test, Expr shown) { return w.Apply(w.Prelude_Variable("showParen"), {test, shown}); };
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t ai = Data_Types::Con_Arity(data_type, i);
    const Names_List xs = Fresh_Names(ai);
    const std::string d = Fresh_Name();
    const std::string name = Constructor_Text(data_type, i);
    const std::string display = Prefix_Text(name, Is_Symbolic(name));
    const Names::Name_Array labels = Data_Types::Labels(data_type, i);
    Expr body;
    if (Data_Types::Is_Infix(data_type, i)) {
      Kelm::Require(ai == 2, "Brontel.Syntax.Deriving.Derive_Show: an infix constructor without two fields");
      const std::int32_t p = context.Fixity_Priority(name);
      const std::string op = Is_Symbolic(name) ? name : "`" + name + "`";
      body = show_paren(w.Operator(">", w.Var(d), w.Natural_Literal(p)),
                        Compose(w, shows_prec(p + 1, xs[0]),
                                Compose(w, show_string(" " + op + " "), shows_prec(p + 1, xs[1]))));
    } else if (ai == 0) {
      body = show_string(display);
    } else if (!labels.Is_Empty()) {
      std::vector<Expr> pieces;
      for (std::int32_t k = 0; k < ai; ++k) {
        pieces.push_back(show_string((k == 0 ? display + " {" : std::string(", ")) + Label_Text(labels, k) + " = "));
        pieces.push_back(shows_prec(0, xs[static_cast<std::size_t>(k)]));
      }
      pieces.push_back(show_string("}"));
      body = show_paren(w.Operator(">=", w.Var(d), w.Natural_Literal(11)), Chain_Right(w, pieces, &Compose));
    } else {
      std::vector<Expr> pieces{show_string(display + " ")};
      for (std::int32_t k = 0; k < ai; ++k) {
        if (k > 0) pieces.push_back(show_string(" "));
        pieces.push_back(shows_prec(11, xs[static_cast<std::size_t>(k)]));
      }
      body = show_paren(w.Operator(">", w.Var(d), w.Natural_Literal(10)), Chain_Right(w, pieces, &Compose));
    }
    w.Equation(*methods, "showsPrec",
               {ai >= 1 ? w.Pattern_Variable(d) : w.Wildcard(), w.Constructor_Pattern(name, xs)}, body);
  }
  Add_Derived_Instance(context, "Show", data_type, *methods, "Show");
}

void Derive_Read(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                 const Data_Types::Instance& data_type) {
  if (Refuse_Applied_Variable(location, "Read", data_type)) return;
  const Writer w(location);
  Bindings::Instance* methods = Method_Group();
  const std::int32_t n = Data_Types::Con_Count(data_type);
  const std::string d = Fresh_Name();
  const std::string s = Fresh_Name();

  // One item of an alternative: a lexeme to match, or a field read at a
  // precedence.
  struct Item {
    bool Is_Field;
    std::string Lexeme;
    std::int64_t Precedence;
  };
  auto alternative = [&](const std::string& name, const std::vector<Item>& items, Expr paren_test) {
    const std::size_t count = items.size();
    const std::string x0 = Fresh_Name();
    const Names_List z = Fresh_Names(static_cast<std::int32_t>(count));
    Expr value = w.Con_Value(name);
    for (std::size_t j = 0; j < count; ++j)
      if (items[j].Is_Field) value = w.Apply(value, {w.Apply(w.Prelude_Variable("fst"), {w.Var(z[j])})});
    Expr e = w.Apply(w.Prelude_Variable("return"),
                     {w.Apply(w.Con("(,)"), {value, w.Apply(w.Prelude_Variable("snd"), {w.Var(z[count - 1])})})});
    for (std::size_t j = count; j-- > 0;) {
      const Expr input = j == 0 ? w.Var(x0) : w.Apply(w.Prelude_Variable("snd"), {w.Var(z[j - 1])});
      const std::string f = Fresh_Name();
      Expr parser;
      if (items[j].Is_Field) {
        parser = w.Apply(w.Prelude_Variable("readsPrec"), {w.Natural_Literal(items[j].Precedence), input});
      } else {
        const Expr matches =
            w.Lambda(f, w.Operator("==", w.Apply(w.Prelude_Variable("fst"), {w.Var(f)}), w.Text(items[j].Lexeme)));
        parser = w.Apply(w.Prelude_Variable("filter"), {matches, w.Apply(w.Prelude_Variable("lex"), {input})});
      }
      e = w.Operator(">>=", parser, w.Lambda(z[j], e));
    }
    return w.Apply(w.Prelude_Variable("readParen"), {paren_test, w.Lambda(x0, e), w.Var(s)});
  };
  auto greater = [&](std::int64_t k) { return w.Operator(">", w.Var(d), w.Natural_Literal(k)); };

  std::vector<Expr> alternatives(static_cast<std::size_t>(n));
  for (std::int32_t i = n; i >= 1; --i) {
    const std::int32_t ai = Data_Types::Con_Arity(data_type, i);
    const std::string name = Constructor_Text(data_type, i);
    const Names::Name_Array labels = Data_Types::Labels(data_type, i);
    auto lexeme = [](const std::string& text) { return Item{false, text, 0}; };
    auto field = [](std::int64_t precedence) { return Item{true, std::string(), precedence}; };
    std::vector<Item> items;
    Expr test;
    // The lexemes of a name in prefix position.
    auto prefix = [&](const std::string& text, bool is_operator) {
      for (const std::string& l : Prefix_Lexemes(text, is_operator)) items.push_back(lexeme(l));
    };
    if (!labels.Is_Empty() && ai >= 1) {
      prefix(name, Is_Symbolic(name));
      items.push_back(lexeme("{"));
      for (std::int32_t k = 0; k < ai; ++k) {
        const std::string label = Label(labels, k);
        prefix(label, Is_Operator_Label(label));
        items.push_back(lexeme("="));
        items.push_back(field(0));
        items.push_back(lexeme(k + 1 < ai ? "," : "}"));
      }
      test = greater(11);
    } else if (Data_Types::Is_Infix(data_type, i)) {
      Kelm::Require(ai == 2, "Brontel.Syntax.Deriving.Derive_Read: an infix constructor without two fields");
      const std::int32_t p = context.Fixity_Priority(name);
      if (Is_Symbolic(name))
        items = {field(p + 1), lexeme(name), field(p + 1)};
      else
        items = {field(p + 1), lexeme("`"), lexeme(name), lexeme("`"), field(p + 1)};
      test = greater(p);
    } else {
      prefix(name, Is_Symbolic(name));
      for (std::int32_t k = 0; k < ai; ++k) items.push_back(field(11));
      test = ai >= 1 ? greater(10) : w.Prelude_Constructor("False");
    }
    alternatives[static_cast<std::size_t>(i - 1)] = alternative(name, items, test);
  }
  Expr body = alternatives.back();
  for (std::size_t k = alternatives.size() - 1; k-- > 0;) body = w.Operator("++", alternatives[k], body);
  w.Equation(*methods, "readsPrec", {w.Pattern_Variable(d), w.Pattern_Variable(s)}, body);
  Add_Derived_Instance(context, "Read", data_type, *methods, "Read");
}

void Derive_Enum(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                 const Data_Types::Instance& data_type) {
  const Writer w(location);
  Bindings::Instance* methods = Method_Group();
  if (!All_Nullary(data_type)) {
    Report_Derive_Error(location, "Enum", data_type, "a constructor has fields");
    return;
  }
  const std::int32_t n = Data_Types::Con_Count(data_type);
  for (std::int32_t k = 1; k <= n; ++k)
    w.Equation(*methods, "fromEnum", {w.Constructor_Pattern(Constructor_Text(data_type, k), {})},
               w.Natural_Literal(k - 1));
  for (std::int32_t k = 1; k <= n; ++k)
    w.Equation(*methods, "toEnum", {w.Natural_Pattern(k - 1)}, w.Con_Value(Constructor_Text(data_type, k)));
  w.Equation(*methods, "toEnum", {w.Wildcard()},
             w.Apply(w.Prelude_Variable("error"),
                     {w.Text("toEnum: no " + Names::To_String(data_type.Id) + " has that number")}));
  // succ and pred of their own, so that stepping past an end says so.
  const std::string type_name = Names::To_String(data_type.Id);
  for (std::int32_t k = 1; k < n; ++k)
    w.Equation(*methods, "succ", {w.Constructor_Pattern(Constructor_Text(data_type, k), {})},
               w.Con_Value(Constructor_Text(data_type, k + 1)));
  w.Equation(*methods, "succ", {w.Wildcard()},
             w.Apply(w.Prelude_Variable("error"), {w.Text("succ: the last " + type_name + " has no successor")}));
  for (std::int32_t k = 2; k <= n; ++k)
    w.Equation(*methods, "pred", {w.Constructor_Pattern(Constructor_Text(data_type, k), {})},
               w.Con_Value(Constructor_Text(data_type, k - 1)));
  w.Equation(*methods, "pred", {w.Wildcard()},
             w.Apply(w.Prelude_Variable("error"), {w.Text("pred: the first " + type_name + " has no predecessor")}));
  const Expr first = w.Con_Value(Constructor_Text(data_type, 1));
  const Expr last = w.Con_Value(Constructor_Text(data_type, n));
  const std::string x = Fresh_Name();
  w.Equation(*methods, "enumFrom", {w.Pattern_Variable(x)},
             w.Apply(w.Prelude_Variable("enumFromTo"), {w.Var(x), last}));
  const std::string x2 = Fresh_Name();
  const std::string y = Fresh_Name();
  const std::string f = Fresh_Name();
  Bindings::Instance* local = Local_Group();
  w.Equation(*local, f, {w.Constructor_Pattern(Prelude_Names::Prelude_Name("True"), {})}, last);
  w.Equation(*local, f, {w.Constructor_Pattern(Prelude_Names::Prelude_Name("False"), {})}, first);
  const Expr ascending =
      w.Operator(">=", w.Apply(w.Prelude_Variable("fromEnum"), {w.Var(y)}), w.Apply(w.Prelude_Variable("fromEnum"), {w.Var(x2)}));
  w.Equation(*methods, "enumFromThen", {w.Pattern_Variable(x2), w.Pattern_Variable(y)},
             w.Let(local, w.Apply(w.Prelude_Variable("enumFromThenTo"),
                                  {w.Var(x2), w.Var(y), w.Apply(w.Var(f), {ascending})})));
  Add_Derived_Instance(context, "Enum", data_type, *methods, "");
}

void Derive_Bounded(Parse_Context_Abstraction& context, const Source::Source_Location& location,
                    const Data_Types::Instance& data_type) {
  const Writer w(location);
  Bindings::Instance* methods = Method_Group();
  const std::int32_t n = Data_Types::Con_Count(data_type);
  if (All_Nullary(data_type)) {
    w.Equation(*methods, "minBound", {}, w.Con(Constructor_Text(data_type, 1)));
    w.Equation(*methods, "maxBound", {}, w.Con(Constructor_Text(data_type, n)));
    Add_Derived_Instance(context, "Bounded", data_type, *methods, "");
    return;
  }
  if (n != 1) {
    Report_Derive_Error(location, "Bounded", data_type, "it has more than one constructor, and one of them has fields");
    return;
  }
  if (Refuse_Applied_Variable(location, "Bounded", data_type)) return;
  // C minBound .. minBound: the method's own name, not the Prelude's.
  auto product_bound = [&](const std::string& method) {
    Expr e = w.Con(Constructor_Text(data_type, 1));
    for (std::int32_t k = 0; k < Data_Types::Con_Arity(data_type, 1); ++k) e = w.Apply(e, {w.Var(method)});
    w.Equation(*methods, method, {}, e);
  };
  product_bound("minBound");
  product_bound("maxBound");
  Add_Derived_Instance(context, "Bounded", data_type, *methods, "Bounded");
}

}  // namespace Brontel::Syntax::Deriving

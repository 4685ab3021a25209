// Class and instance declarations: a class with its superclass context, variable and body of signatures and
// defaults; an instance of a known class at a type, under an optional context, with its methods.
#include <functional>
#include <string>
#include <vector>

#include "brontel/core/core_type_classes.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_tyvars.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/parser/bindings.hpp"
#include "brontel/parser/declarations_forms.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"
#include "brontel/syntax/syntax_classes.hpp"
#include "brontel/syntax/syntax_expressions.hpp"

namespace Brontel::Parser::Declarations {

namespace {

namespace SB = Syntax::Bindings;
namespace Cl = Syntax::Classes;
using Entity = Environment::Entity_Kind;

bool At_Class_Name() { return At_Prefix_Constructor(); }
bool At_Type_Variable() { return At_Prefix_Variable(); }

bool Is_Known_Class(const Parse_Context& context, std::string_view name) {
  return Environment_Of(context).Has_Own_Entity(Names::To_Name(name), Entity::Class_Binding);
}

// The kind is Star whatever the class does with its variable, so the variable's real arity cannot
// be read from this type; Class_Parameter_Arity counts it from the method types instead.
Core::Types::Reference Class_Variable_Type(std::string_view variable) {
  return Core::Types::Variable_Type(Core::Tyvars::Tyvar(Names::To_Name(variable), Core::Kinds::Star));
}

using Constraint_Procedure = std::function<void(const std::string& class_text, const std::string& variable_text)>;

// Hands each constraint on a known class to ADD and leaves the current token after "=>". With no
// context nothing is consumed, and the caller reads the class name from the same token. An unknown
// class is reported, but its tokens are still read, so parsing goes on.
void Parse_Class_Context(const Parse_Context& context, const Constraint_Procedure& add) {
  // "class Eq a => Ord a" and "class Eq a where" begin alike; only the third token tells a context
  // from the class's own head, so the test looks two tokens ahead before anything is consumed.
  if (At_Class_Name() && Lexical::Kind_At(1) == TOK_IDENTIFIER && Lexical::Kind_At(2) == TOK_DOUBLE_RIGHT_ARROW) {
    const std::string class_text = Current_Name();
    if (Is_Known_Class(context, class_text))
      add(class_text, Lexical::Text_At(1));
    else
      Lexical::Error("no such class: " + class_text);
    Lexical::Advance();
    // The lookahead established only that an identifier follows, and a constructor name is one
    // too.
    if (!At_Type_Variable()) Lexical::Error("expected a type variable");
    Lexical::Advance();
    Lexical::Advance();
    return;
  }
  if (Lexical::Current_Kind() != TOK_LEFT_PAREN) return;
  Lexical::Advance();
  // An empty context "()" runs this zero times. After "(Eq a," with no further class the loop ends
  // with an error, while in "(Eq a Show a)" the missing comma is reported and the second
  // constraint is still read. Each round consumes at least the class name, so the loop ends.
  while (At_Class_Name()) {
    const std::string class_text = Current_Name();
    const bool known = Is_Known_Class(context, class_text);
    if (!known) Lexical::Error("no such class: " + class_text);
    Lexical::Advance();
    if (At_Type_Variable()) {
      const std::string variable = Current_Name();
      Lexical::Advance();
      if (known) add(class_text, variable);
    } else {
      Lexical::Error("expected a type variable");
    }
    if (Lexical::Current_Kind() == TOK_COMMA) {
      Lexical::Advance();
      if (!At_Class_Name()) Lexical::Error("missing class context");
    } else if (At_Class_Name()) {
      Lexical::Error("missing ','");
    }
  }
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
    Lexical::Advance();
  else
    Lexical::Error("missing ')' at " + Lexical::Current_Text());
  if (Lexical::Current_Kind() == TOK_DOUBLE_RIGHT_ARROW)
    Lexical::Advance();
  else
    Lexical::Error("missing '=>'");
}

// The tokens that may follow a class or instance head. Only "where" opens a body; the others mean
// that the declaration has none, which is allowed.
bool At_Body_End() {
  const Token_Kind k = Lexical::Current_Kind();
  return k == TOK_WHERE || k == TOK_SEMI || k == TOK_RIGHT_BRACE || k == TOK_END_OF_FILE;
}

}  // namespace

// Gathers the head and the lowered body in a builder, makes the class record from it, and declares
// that record as the last step. A return before that step leaves the environment without the
// class, so the checks that return early must stay ahead of Declare_Class.
void Parse_Class_Declaration(const Parse_Context& context) {
  const Types::Converted_At_Once at_once;
  Cl::Builder_Instance builder;
  Cl::Default_Initialize_Builder(builder);
  const Source::Source_Location location = Current_Location();
  Lexical::Advance();
  std::vector<std::string> superclasses;
  Parse_Class_Context(context, [&](const std::string& class_text, const std::string& variable) {
    // A class has each superclass once: the environment names the selector
    // of a superclass by the two classes alone.
    for (const std::string& s : superclasses)
      if (s == class_text) return;
    superclasses.push_back(class_text);
    Cl::Add_Constraint(builder, class_text, variable);
  });
  if (!At_Class_Name()) {
    Lexical::Error("missing class constructor");
    Lexical::Skip_To_Recovery();
    return;
  }
  const std::string class_name = Parse_Name();
  // With the variable missing, "*" stands in its place and parsing continues, so that errors in
  // the body are found in the same run.
  std::string variable = "*";
  if (At_Type_Variable())
    variable = Parse_Name();
  else
    Lexical::Error("missing type variable");
  Cl::Set_Names(builder, class_name, variable);
  Cl::Set_Location(builder, location);
  if (!At_Body_End()) {
    Lexical::Error("missing 'where'");
    Lexical::Skip_To_Recovery();
    return;
  }
  // The class's own predicate, such as Eq a for class Eq a, is the context of the binding group.
  // The check on method types below looks for this predicate in each method's scheme.
  const Core::Predicates::Predicate_Array own(
      std::vector<Core::Predicates::Instance>{Core::Predicates::Predicate(class_name, Class_Variable_Type(variable))});
  // The group is made even without a body, so a class with no "where" is lowered and built by the
  // same steps, with no bindings.
  SB::Instance& group = *SB::New_Bindings(SB::Context::Class_Context, own, false);
  if (Lexical::Current_Kind() == TOK_WHERE) {
    Lexical::Advance();
    Bindings::Parse_Bindings(context, group);
  }
  Cl::Set_Bindings(builder, Lower_Group(group, location));
  // Tested only after the body was parsed and lowered, so that the tokens of a second declaration
  // are consumed and the errors inside it are still found.
  if (Is_Declared_Twice(context, class_name, Entity::Class_Binding, location)) return;
  const Core::Type_Classes::Instance* class_record = Cl::Add_Class(builder);
  // A method named like a value the module has would fail the environment's
  // insertion.
  Environment::Abstraction& env = Environment_Of(context);
  for (const Names::Name method : Core::Type_Classes::Methods(*class_record).Elements())
    if (env.Is_Own(Names::To_String(method))) {
      Error_At(location, "multiple declarations of " + Names::To_String(method));
      return;
    }
  // A method whose type does not mention the class's variable could never
  // be resolved to an instance at a use.
  for (const Names::Name method : Core::Type_Classes::Methods(*class_record).Elements()) {
    const Core::Schemes::Instance* scheme = Core::Type_Classes::Method_Scheme(*class_record, method);
    if (scheme == nullptr) continue;
    // Instantiating may give the variables other identities than the source names, so the class's
    // variable is found through the class's own predicate and not by its name.
    const Core::Qualified_Types::Instance* qt = scheme->Instantiate();
    for (const Core::Predicates::Instance& p : Core::Qualified_Types::Predicates(*qt).Elements()) {
      if (p.Class_Name != class_record->Class_Id || !p.For_Type->Is_Variable()) continue;
      // For "class C a where size :: Int" the predicate is C a, but Int does not contain a, so
      // size is reported. Unlike a clash of names, this error does not return: the class is still
      // declared, and later mentions of it are not reported as unknown.
      if (!qt->QT->Contains(p.For_Type->Variable()))
        Error_At(location, "class " + class_name + ": the type of " + Names::To_String(method) +
                               " does not mention the class's variable " + variable);
      break;
    }
  }
  env.Declare_Class(class_record);
}

// An instance binds only methods of its class: another name (a misspelt
// method) would be dropped, and the class's defaults used in its place.
void Report_Other_Bindings(const Parse_Context& context, const std::string& class_name,
                           const Core::Binding_Groups::Instance& methods, const Source::Source_Location& location) {
  // An unknown class was already reported when the instance head was read, and there is no method
  // list to compare with.
  if (!Is_Known_Class(context, class_name)) return;
  const Core::Type_Classes::Instance* k = Environment_Of(context).Get_Class(Names::To_Name(class_name));
  if (k == nullptr) return;
  const Names::Name_Array own = Core::Type_Classes::Methods(*k);
  for (const Names::Name n : Core::Binding_Groups::Varids(methods).Elements()) {
    bool found = false;
    for (const Names::Name m : own.Elements()) found = found || Names::To_String(m) == Names::To_String(n);
    if (!found)
      Error_At(location, "instance of " + class_name + ": " + Names::To_String(n) + " is not a method of " + class_name);
  }
}

// The methods of GROUP whose lowering failed (and was reported), each as
// "m = m": the instance keeps what it defines, so that neither the method
// nor the others lost with it are reported missing as well. The module has
// errors, so the stand-ins are never run.
const Core::Binding_Groups::Instance* Stand_In_Methods(const Parse_Context& context, const std::string& class_name,
                                                       const SB::Instance& group,
                                                       const Core::Predicates::Predicate_Array& predicates,
                                                       const Source::Source_Location& location) {
  SB::Instance& stand_ins = *SB::New_Bindings(SB::Context::Instance_Context, predicates, false);
  const Core::Type_Classes::Instance* k =
      Is_Known_Class(context, class_name) ? Environment_Of(context).Get_Class(Names::To_Name(class_name)) : nullptr;
  if (k != nullptr)
    for (const Names::Name m : Core::Type_Classes::Methods(*k).Elements()) {
      const std::string method = Names::To_String(m);
      if (group.Has_Binding(method))
        stand_ins.Add_Equation(location, method, SB::Pattern_Array(), Syntax::Expressions::Variable(location, method),
                               "");
    }
  return Lower_Group(stand_ins, location);
}

// The number of type arguments the class's parameter takes, as its methods
// apply it where a type of values stands (an operand of an arrow, a list
// or a tuple, or a whole method type); -1 when no method shows it.
std::int32_t Class_Parameter_Arity(const Core::Type_Classes::Instance& k) {
  namespace CT = Core::Types;
  for (const Names::Name m : Core::Type_Classes::Methods(k).Elements()) {
    const Core::Schemes::Instance* scheme = Core::Type_Classes::Method_Scheme(k, m);
    if (scheme == nullptr) continue;
    const Core::Qualified_Types::Instance* qt = scheme->Instantiate();
    CT::Reference parameter = nullptr;
    // The parameter is taken from the predicates of the same instantiation as the type walked
    // below; one from another instantiation need not compare equal to its occurrences there.
    for (const Core::Predicates::Instance& p : Core::Qualified_Types::Predicates(*qt).Elements())
      if (p.Class_Name == k.Class_Id) parameter = p.For_Type;
    if (parameter == nullptr) continue;
    std::vector<CT::Reference> work{qt->QT};
    while (!work.empty()) {
      CT::Reference t = work.back();
      work.pop_back();
      std::vector<CT::Reference> args;
      // Unwinds an application to its leftmost part, with the arguments in source order: f a b
      // becomes f with {a, b}.
      while (t->Is_Application()) {
        args.insert(args.begin(), t->Right());
        t = t->Left();
      }
      // The first occurrence decides. In fmap :: (a -> b) -> f a -> f b, the walk reaches f b,
      // which unwinds to f with one argument, so the answer is 1. In show :: a -> String the
      // parameter stands bare, which gives 0.
      if (CT::Equal(t, parameter)) return static_cast<std::int32_t>(args.size());
      // Only arguments of arrows, lists and tuples are sure to be types of values. Under another
      // constructor the parameter may stand unapplied though it takes arguments, as f does in T f,
      // and counting there would give a wrong 0.
      const bool built_in = CT::Equal(t, CT::Arrow_Type()) || CT::Equal(t, CT::List_Type_Constructor()) ||
                            (t->Is_Constructor() && Names::To_String(t->Constructor().Id()).starts_with("(,"));
      if (built_in) work.insert(work.end(), args.begin(), args.end());
    }
  }
  return -1;
}

// Builds the kind from the result outwards: 0 gives Star, 1 gives Star to Star, and 2 gives Star
// to (Star to Star).
std::string Kind_Text(std::int32_t arity) {
  Core::Kinds::Kind k = Core::Kinds::Star;
  for (std::int32_t i = 0; i < arity; ++i) k = Core::Kinds::KFun(Core::Kinds::Star, k);
  return Core::Kinds::Show(k);
}

// An instance head whose kind is not the class parameter's: Functor Int, or
// Show Maybe.
void Check_Instance_Kind(const Parse_Context& context, const std::string& class_name, Syntax::Types::Reference head) {
  Types::Check_Kinds(context, head, false);
  if (!Is_Known_Class(context, class_name)) return;
  const Core::Type_Classes::Instance* k = Environment_Of(context).Get_Class(Names::To_Name(class_name));
  if (k == nullptr) return;
  std::int32_t given = 0;
  Syntax::Types::Reference t = head;
  // Counts the arguments already given: Either a leaves the constructor Either with GIVEN at 1. A
  // head whose leftmost part is not a constructor is not compared.
  while (const auto* a = dynamic_cast<const Syntax::Types::Applications::Instance*>(t)) {
    ++given;
    t = a->Left;
  }
  const auto* c = dynamic_cast<const Syntax::Types::Constructors::Instance*>(t);
  if (c == nullptr) return;
  const std::int32_t arity = Types::Known_Arity(context, Names::To_String(c->Name));
  // A negative arity leaves nothing to compare, and with more arguments than the constructor
  // takes, the difference used below would be negative.
  if (arity < 0 || given > arity) return;
  const std::int32_t wanted = Class_Parameter_Arity(*k);
  // What the head still takes must equal what the class wants. Functor (Either a) has 2 - 1 = 1
  // and passes; Functor Int has 0 against 1, and Show Maybe has 1 against 0, so both are reported.
  if (wanted < 0 || wanted == arity - given) return;
  Error_At(head->Location, "instance " + class_name + " " + head->Show() + ": " + class_name + " is a class of types of kind " +
                               Kind_Text(wanted) + ", but " + head->Show() + " has kind " + Kind_Text(arity - given));
}

// Reads the optional context, class, type and body, then lowers the methods and declares the
// instance. An unknown class or a kind error is reported without stopping, so the body is still
// parsed and checked.
void Parse_Instance_Declaration(const Parse_Context& context) {
  const Types::Converted_At_Once at_once;
  const Source::Source_Location location = Current_Location();
  Lexical::Advance();
  Core::Predicates::Predicate_Array predicates;
  if (Types::At_Context(context)) predicates = Types::Parse_Constraint(context);
  // The current token must itself be the name, because its text is used as the class name just
  // below.
  if (Lexical::Current_Kind() != TOK_IDENTIFIER || !At_Constructor()) {
    Lexical::Error("missing class name");
    Lexical::Skip_To_Recovery();
    return;
  }
  const bool known = Is_Known_Class(context, Lexical::Current_Text());
  if (!known) Lexical::Error("unknown class: " + Lexical::Current_Text());
  const std::string class_name = Parse_Name();
  const Syntax::Types::Reference type = Types::Parse_Type(context);
  Check_Instance_Kind(context, class_name, type);
  if (!At_Body_End()) {
    // An unknown class read as the head was a context's: its error is enough.
    if (known || Lexical::Current_Kind() != TOK_DOUBLE_RIGHT_ARROW) Lexical::Error("missing 'where'");
    Lexical::Skip_To_Recovery();
    return;
  }
  SB::Instance& group = *SB::New_Bindings(SB::Context::Instance_Context, predicates, false);
  if (Lexical::Current_Kind() == TOK_WHERE) {
    Lexical::Advance();
    Bindings::Parse_Bindings(context, group);
  }
  const std::int32_t errors_before = Errors::Error_Count();
  const Core::Binding_Groups::Instance* methods = Lower_Group(group, location);
  if (Errors::Error_Count() != errors_before)
    methods = Stand_In_Methods(context, class_name, group, predicates, location);
  Report_Other_Bindings(context, class_name, *methods, location);
  // Reached even after errors in the head or the methods, so that uses of this instance do not
  // bring further errors about a missing one.
  Environment_Of(context).Declare_Instance(Names::To_Name(class_name), predicates, type->To_Core(), methods, location);
}

}  // namespace Brontel::Parser::Declarations

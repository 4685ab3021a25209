// The types parser: recursive descent over atomic types, applications and arrows, contexts of known classes,
// and the resolution of type constructor names, deferring those not known yet.
#include "brontel/parser/types.hpp"

#include <string>
#include <unordered_map>
#include <vector>

#include "brontel/core/data_types.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_tyvars.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"

namespace Brontel::Parser::Types {

namespace ST = Syntax::Types;
using Environment::Entity_Kind;
using Source::Source_Location;

namespace {

Token_Kind Kind_Ahead(std::size_t offset) { return offset == 0 ? Lexical::Current_Kind() : Lexical::Kind_At(offset); }

bool Is_Name_Text(const std::string& text) { return !text.empty() && Is_Alphanumeric_Name(text); }

bool Is_Class_Text(const std::string& text) { return Is_Name_Text(text) && Is_Constructor_Name(text); }

// Token B begins on A's line where A's text ends.
bool Glued(std::size_t a, std::size_t b) {
  // A name of 3 characters at column 5 is glued to a token at column 8 of the same line, and to
  // none at column 9. Both sides are widened to signed 64 bits so that the sum neither wraps nor
  // mixes signedness.
  return Lexical::Line_At(b) == Lexical::Line_At(a) &&
         static_cast<std::int64_t>(Lexical::Column_At(b)) ==
             static_cast<std::int64_t>(Lexical::Column_At(a)) + static_cast<std::int64_t>(Lexical::Text_At(a).size());
}

// A type constructor name as written in the source, still unresolved, and the place to blame if a
// synonym of that name turns up later.
struct Noted_Reference {
  std::string Name;
  Source_Location Location;
};

using Noted_Reference_Maps = std::unordered_map<const Scopes::Instance*, std::vector<Noted_Reference>>;

// The references deferred under a Converted_At_Once, by module scope.
struct Noted {
  // Keyed by the scope's address, so Check_Deferred_Types must erase a module's entry; otherwise a
  // later scope at the same address would inherit it.
  Noted_Reference_Maps References;
  // A count and not a flag, so that an inner Converted_At_Once ending does not switch off the
  // noting for an outer one.
  int At_Once_Depth = 0;
};

Noted_Reference_Maps& Noted_References() { return Compilation::Current_Part<Noted>().References; }

int& At_Once_Depth() { return Compilation::Current_Part<Noted>().At_Once_Depth; }

// Tries the module's own data type first, then a synonym, and uses the resolved name when neither
// matches. A data type yields its Id and a synonym its global name, so different spellings of one
// type end in the same constructor.
ST::Reference Type_Constructor(const Parse_Context& context, const std::string& name, const Source_Location& l) {
  const std::string resolved = Resolve_Name(context, name, Namespace::Type_Space, l);
  if (context.Env != nullptr) {
    const Names::Name r = Names::To_Name(resolved);
    if (context.Env->Has_Own_Entity(r, Entity_Kind::Type_Constructor)) {
      if (const Data_Types::Instance* data_type = context.Env->Get_Type_Constructor(r); data_type != nullptr)
        return ST::Constructor(l, Names::To_String(Data_Types::Id(*data_type)));
    }
    const std::string synonym = context.Env->Synonym_Global_Name(resolved);
    if (!synonym.empty()) return ST::Constructor(l, synonym);
  }
  // A name that comes back unchanged may simply be declared further down, so it is deferred and
  // not reported here. Check_Deferred_Types judges it later.
  if (resolved == name && context.Scope != nullptr) {
    context.Scope->Defer_Type(name, l);
    // Under a Converted_At_Once the type is turned into a Core type straight away, before a later
    // synonym could be known. The use is noted so that Report_Uses_Before can point at it.
    if (At_Once_Depth() > 0) Noted_References()[context.Scope].push_back(Noted_Reference{name, l});
  }
  return ST::Constructor(l, resolved);
}

// Takes the number of commas, one less than the number of components: 2 gives "(,,)", the
// constructor of triples. 0 gives "()".
std::string Tuple_Name(std::size_t commas) { return "(" + std::string(commas, ',') + ")"; }

}  // namespace

bool At_Atomic_Type() {
  return At_Prefix_Name() || Lexical::Current_Kind() == TOK_LEFT_BRACKET || Lexical::Current_Kind() == TOK_LEFT_PAREN;
}

// Reads one or more applications separated by "->". The chain is a loop and not a recursion, so a
// -> b -> c takes one Nesting_Level however long it grows; brackets and parentheses come back here
// and take one more each.
ST::Reference Parse_Type(const Parse_Context& context) {
  Expressions::Nesting_Level level;
  // The arrow's operands, left to right; the arrows nest to the right.
  struct Operand {
    Source_Location Location;
    ST::Reference Type;
  };
  std::vector<Operand> operands;
  for (;;) {
    const Source_Location l = Current_Location();
    // At least one atomic type is required, here and after each arrow, so operands is never empty
    // when back() is called below.
    ST::Reference t = Parse_Atomic_Type(context);
    while (At_Atomic_Type()) t = ST::Application(l, t, Parse_Atomic_Type(context));
    operands.push_back(Operand{l, t});
    if (Lexical::Current_Kind() != TOK_RIGHT_ARROW) break;
    Lexical::Advance();
  }
  ST::Reference result = operands.back().Type;
  // Builds from the right: for a -> b -> c the result starts as c, becomes (->) b c at i = 1 and
  // (->) a ((->) b c) at i = 0. With a single operand the body never runs and the operand is
  // returned as it is.
  for (std::size_t i = operands.size() - 1; i-- > 0;) {
    const Source_Location& l = operands[i].Location;
    result = ST::Application(l, ST::Application(l, ST::Constructor(l, "(->)"), operands[i].Type), result);
  }
  return result;
}

namespace {

// A name, or an operator symbol as a type operator variable (a constructor
// for one beginning with ':'); the current token is an identifier.
[[gnu::noinline]] ST::Reference Parse_Type_Name(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  const std::string text = Lexical::Current_Text();
  if (Is_Alphanumeric_Name(text)) {
    const std::string name = Parse_Qualified_Name();
    const std::string last = Last_Component(name);
    // The last component decides for a qualified name: in M.T it is T, a constructor, which goes
    // on to be resolved. Anything else becomes a variable under its full text.
    if (last.empty() || !Is_Constructor_Name(last)) return ST::Variable(l, name);
    return Type_Constructor(context, name, l);
  }
  // Symbols bypass Type_Constructor, so they are neither resolved nor deferred, and
  // Check_Deferred_Types will not report them.
  Lexical::Advance();
  return Is_Constructor_Name(text) ? ST::Constructor(l, text) : ST::Variable(l, text);
}

// An operator in parentheses or a name in back quotes: the name inside.
[[gnu::noinline]] ST::Reference Parse_Bracketed_Name() {
  const Source_Location l = Current_Location();
  // Must be asked before Parse_Name, which consumes the tokens the answer depends on.
  const bool constructor = At_Constructor();
  const std::string name = Parse_Name();
  return constructor ? ST::Constructor(l, name) : ST::Variable(l, name);
}

// [] or [t]; the current token is "[".
[[gnu::noinline]] ST::Reference Parse_List_Type(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  if (Lexical::Current_Kind() == TOK_RIGHT_BRACKET) {
    Lexical::Advance();
    return ST::Constructor(l, "[]");
  }
  // The element is a full type, so [a -> b] needs no inner parentheses. The result is the
  // constructor "[]" applied to it, the same shape that a prefix [] a gives.
  ST::Reference e = Parse_Type(context);
  Lexical::Expect(TOK_RIGHT_BRACKET, Lexical::Token_Kind_Array{TOK_RIGHT_ARROW, TOK_IDENTIFIER});
  return ST::Application(l, ST::Constructor(l, "[]"), e);
}

// (), (,,), (->), (t) and tuples; the current token is "(".
[[gnu::noinline]] ST::Reference Parse_Parenthesised_Type(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  Lexical::Advance();
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN) {
    Lexical::Advance();
    return ST::Constructor(l, "()");
  }
  // Commas with no type before them name the constructor itself: "(,,)" counts 2 commas and gives
  // the unapplied triple constructor.
  if (Lexical::Current_Kind() == TOK_COMMA) {
    std::size_t commas = 0;
    while (Lexical::Current_Kind() == TOK_COMMA) {
      ++commas;
      Lexical::Advance();
    }
    Lexical::Expect(TOK_RIGHT_PAREN, Lexical::Token_Kind_Array{TOK_RIGHT_ARROW, TOK_IDENTIFIER});
    return ST::Constructor(l, Tuple_Name(commas));
  }
  // Both tokens are checked before either is consumed. Only the exact form (->) is taken here; any
  // other type starting with an arrow goes to Parse_Type.
  if (Lexical::Current_Kind() == TOK_RIGHT_ARROW && Lexical::Kind_At(1) == TOK_RIGHT_PAREN) {
    Lexical::Advance();
    Lexical::Advance();
    return ST::Constructor(l, "(->)");
  }
  ST::Reference e = Parse_Type(context);
  // The first component has been read and the comma is still current, which is the state
  // Tuple_Type expects.
  if (Lexical::Current_Kind() == TOK_COMMA) return Tuple_Type(context, e);
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN) {
    Lexical::Advance();
    // Plain parentheses leave no node of their own: (t) is the same tree as t.
    return e;
  }
  Lexical::Error("missing ')'");
  // Skips ahead and still returns the type read so far, so that the caller can carry on and report
  // further errors; the reported error already marks the parse as failed.
  Lexical::Skip_Past(Lexical::Token_Kind_Array{TOK_RIGHT_ARROW, TOK_IDENTIFIER}, Lexical::Token_Kind_Array{});
  return e;
}

[[noreturn, gnu::noinline]] void Raise_No_Atomic_Type() {
  Raise_Parse_Error("expected an atomic type at " + Lexical::Current_Description());
}

}  // namespace

// Each nesting of types passes through here and Parse_Type; the forms live
// in helpers of their own so that the frames on that path stay small.
ST::Reference Parse_Atomic_Type(const Parse_Context& context) {
  const Token_Kind kind = Lexical::Current_Kind();
  if (kind == TOK_IDENTIFIER) return Parse_Type_Name(context);
  // Must come before the test for "(": a parenthesised operator also starts with that token and
  // would otherwise be read as a parenthesised type.
  if (At_Name()) return Parse_Bracketed_Name();
  if (kind == TOK_LEFT_BRACKET) return Parse_List_Type(context);
  if (kind == TOK_LEFT_PAREN) return Parse_Parenthesised_Type(context);
  Raise_No_Atomic_Type();
}

// Expects the first component already read and the current token to be a comma. Without a comma,
// rest would stay empty and first would be applied to by "()".
ST::Reference Tuple_Type(const Parse_Context& context, ST::Reference first) {
  std::vector<ST::Reference> rest;
  while (Lexical::Current_Kind() == TOK_COMMA) {
    Lexical::Advance();
    rest.push_back(Parse_Type(context));
  }
  if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
    Lexical::Advance();
  else
    Lexical::Error("missing ')'");
  const Source_Location& l = first->Location;
  // For (a, b, c) rest holds b and c, so the constructor is "(,,)"; it is applied to a here and to
  // b and c in the loop, giving ((,,) a) b) c.
  ST::Reference t = ST::Application(l, ST::Constructor(l, Tuple_Name(rest.size())), first);
  for (ST::Reference c : rest) t = ST::Application(c->Location, t, c);
  return t;
}

// Looks for a class name and a type variable from the given offset without consuming anything or
// reporting an error. Returns the number of tokens, or 0 when there is no predicate of a known
// class: "Eq a" gives 2, and "M.Eq a" gives 4 because the qualifier and its dot are tokens too.
std::size_t Predicate_Length(const Parse_Context& context, std::size_t offset) {
  std::size_t b = offset;
  std::string class_name;
  for (;;) {
    // Each component must look like a constructor, qualifiers included, so a lower-case start ends
    // the search at once.
    if (Kind_Ahead(b) != TOK_IDENTIFIER || !Is_Class_Text(Lexical::Text_At(b))) return 0;
    class_name += Lexical::Text_At(b);
    // A qualifier's dot counts only when glued, as the name reader joins it.
    if (Kind_Ahead(b + 1) == TOK_IDENTIFIER && Lexical::Text_At(b + 1) == "." && Glued(b, b + 1) &&
        Kind_Ahead(b + 2) == TOK_IDENTIFIER && Glued(b + 1, b + 2)) {
      class_name += ".";
      // Moves from the qualifier over the dot to the next component. In a spaced "M . Eq a" this
      // is not reached: the class name stays M, and the dot then fails as a variable.
      b += 2;
      continue;
    }
    break;
  }
  const std::string variable = Kind_Ahead(b + 1) == TOK_IDENTIFIER ? Lexical::Text_At(b + 1) : std::string();
  if (!Is_Name_Text(variable) || Is_Constructor_Name(variable)) return 0;
  // An unqualified class must be one the module itself has bound, so a class declared further down
  // does not count yet. A qualified one is looked up through the scope.
  if (!Scopes::Is_Qualified(class_name)) {
    if (context.Env == nullptr || !context.Env->Has_Own_Entity(Names::To_Name(class_name), Entity_Kind::Class_Binding))
      return 0;
  } else {
    if (context.Scope == nullptr) return 0;
    std::string resolved;
    std::string message;
    // A failed lookup comes back in message and is not reported, which lets callers probe freely
    // and then read the same tokens as a type.
    context.Scope->Resolve(class_name, Namespace::Class_Space, resolved, message);
    if (!message.empty()) return 0;
  }
  // b is the offset of the class's last component, and the variable follows it. For "(M.Eq a"
  // asked at offset 1, b ends at 3 and the result is 3 - 1 + 2 = 4.
  return b - offset + 2;
}

// Consumes what Predicate_Length has recognised; Parse_Constraint calls it only after that test,
// and the raises cover any other caller.
Core::Predicates::Instance Parse_Predicate(const Parse_Context& context) {
  const Source_Location l = Current_Location();
  if (!At_Identifier()) Raise_Parse_Error("expected a predicate");
  const std::string name = Parse_Qualified_Name();
  std::string class_text = name;
  if (Scopes::Is_Qualified(name)) {
    class_text = Resolve_Name(context, name, Namespace::Class_Space, l);
    if (context.Env != nullptr) {
      const Names::Name r = Names::To_Name(class_text);
      // A qualified name that resolves to a class of this module is replaced by that class's
      // Class_Id. An unqualified name is kept as written.
      if (context.Env->Has_Own_Entity(r, Entity_Kind::Class_Binding))
        class_text = Names::To_String(context.Env->Get_Class(r)->Class_Id);
    }
  }
  if (!At_Name()) Raise_Parse_Error("expected a predicate");
  const std::string variable = Parse_Name();
  return Core::Predicates::Predicate(
      class_text, Core::Types::Variable_Type(Core::Tyvars::Tyvar(Names::To_Name(variable), Core::Kinds::Star)));
}

// Accepts one bare predicate or a parenthesised list, each followed by "=>". When neither starts
// here it consumes nothing and returns an empty array, leaving the tokens to be read as a type.
Core::Predicates::Predicate_Array Parse_Constraint(const Parse_Context& context) {
  std::vector<Core::Predicates::Instance> predicates;
  const Lexical::Token_Kind_Array after_arrow{TOK_LEFT_PAREN, TOK_IDENTIFIER};
  // One known predicate is enough to commit: its tokens are consumed before "=>" is demanded, with
  // no look-ahead for the arrow as At_Context has.
  if (Predicate_Length(context, 0) > 0) {
    predicates.push_back(Parse_Predicate(context));
    Lexical::Expect(TOK_DOUBLE_RIGHT_ARROW, after_arrow);
  } else if (Lexical::Current_Kind() == TOK_LEFT_PAREN && Predicate_Length(context, 1) > 0) {
    Lexical::Advance();
    while (Predicate_Length(context, 0) > 0) {
      predicates.push_back(Parse_Predicate(context));
      if (Lexical::Current_Kind() == TOK_COMMA) {
        Lexical::Advance();
        // A comma promises another predicate, so "(Eq a, )" is an error here; without this test
        // the loop would simply end and accept it.
        if (Predicate_Length(context, 0) == 0) {
          Lexical::Error("expected a predicate");
          Lexical::Skip_Past(Lexical::Token_Kind_Array{}, Lexical::Token_Kind_Array{TOK_RIGHT_PAREN});
          break;
        }
      } else if (Predicate_Length(context, 0) > 0) {
        Lexical::Error("missing ','");
      }
    }
    Lexical::Expect(TOK_RIGHT_PAREN, TOK_DOUBLE_RIGHT_ARROW);
    Lexical::Expect(TOK_DOUBLE_RIGHT_ARROW, after_arrow);
  }
  return Core::Predicates::Predicate_Array(std::move(predicates));
}

// True for every "(", whatever follows, so a caller must not take it as proof of a context.
// Without a parenthesis the predicate must be followed directly by "=>": for "Eq a =>" n is 2 and
// token 2 is the arrow.
bool At_Context(const Parse_Context& context) {
  if (Lexical::Current_Kind() == TOK_LEFT_PAREN) return true;
  const std::size_t n = Predicate_Length(context, 0);
  return n > 0 && Kind_Ahead(n) == TOK_DOUBLE_RIGHT_ARROW;
}

namespace {

// The first class named in what was read as the type T but stands before
// "=>", that the module does not know (yet); none when there is none.
const Syntax::Types::Constructors::Instance* Unknown_Class(const Parse_Context& context, ST::Reference t) {
  std::vector<ST::Reference> parts{t};
  const auto* head = dynamic_cast<const Syntax::Types::Constructors::Instance*>(t->Head());
  // Several classes in parentheses were read as a tuple type. Its left-nested applications are
  // unwound from the last component back, and inserting at the front restores the order of the
  // text, so the first unknown class is the one returned.
  if (head != nullptr && Names::To_String(head->Name).starts_with("(,")) {
    parts.clear();
    for (ST::Reference u = t; u != head;) {
      const auto* a = dynamic_cast<const Syntax::Types::Applications::Instance*>(u);
      if (a == nullptr) break;
      parts.insert(parts.begin(), a->Right);
      u = a->Left;
    }
  }
  for (ST::Reference part : parts) {
    const auto* c = dynamic_cast<const Syntax::Types::Constructors::Instance*>(part->Head());
    if (c == nullptr) continue;
    if (context.Env == nullptr) return c;
    // A type constructor there is a mistake of another kind.
    if (context.Env->Has_Own_Entity(c->Name, Entity_Kind::Type_Constructor)) continue;
    if (!context.Env->Has_Own_Entity(c->Name, Entity_Kind::Class_Binding)) return c;
  }
  return nullptr;
}

}  // namespace

// The number of arguments the constructor takes, or -1 when it cannot be told, which makes
// Check_Kinds accept any number.
std::int32_t Known_Arity(const Parse_Context& context, const std::string& name) {
  if (name == "(->)") return 2;
  if (name == "[]") return 1;
  if (name == "()") return 0;
  // A tuple name has two parentheses and one comma fewer than its components, so the size less one
  // is the arity: "(,,)" has 4 characters and takes 3 arguments.
  if (name.size() >= 3 && name.starts_with("(,")) return static_cast<std::int32_t>(name.size()) - 1;
  const std::string prelude = Prelude_Names::Prelude_Name("");  // "Prelude." outside the Prelude
  if (Core::Types::Is_Basic_Type_Name(name) ||
      (name.starts_with(prelude) && Core::Types::Is_Basic_Type_Name(std::string_view(name).substr(prelude.size()))))
    return 0;
  if (context.Env == nullptr) return -1;
  const Names::Name n = Names::To_Name(name);
  // A synonym is left unjudged, as its parameters are not looked up here.
  if (!context.Env->Synonym_Global_Name(name).empty()) return -1;
  if (!context.Env->Has_Entity(n, Entity_Kind::Type_Constructor)) return -1;
  const Data_Types::Instance* dt = context.Env->Get_Type_Constructor(n);
  if (dt == nullptr) return -1;
  std::int32_t arity = 0;
  // Counts the arguments along the kind's right side: * -> * -> * gives 2. A parameter that is not
  // of kind *, as in (* -> *) -> *, makes the whole answer -1.
  for (Core::Kinds::Kind k = dt->Kind; !Core::Kinds::Is_Star(k); k = Core::Kinds::Right(k)) {
    if (!Core::Kinds::Is_Star(Core::Kinds::Left(k))) return -1;
    ++arity;
  }
  return arity;
}

namespace {

std::string Arguments_Text(std::int32_t n) {
  if (n == 0) return "no type arguments";
  return std::to_string(n) + (n == 1 ? " type argument" : " type arguments");
}

}  // namespace

// Reports constructors applied to the wrong number of arguments. Too many is an error anywhere;
// too few only where a type of values must stand. The pending types are kept in a vector and not
// on the call stack, so a deep type costs no recursion.
void Check_Kinds(const Parse_Context& context, Syntax::Types::Reference type, bool of_values) {
  struct Item {
    ST::Reference T;
    bool Of_Values;  // the place holds a type of values, of kind *
  };
  std::vector<Item> work{{type, of_values}};
  while (!work.empty()) {
    const Item item = work.back();
    work.pop_back();
    std::vector<ST::Reference> args;
    ST::Reference head = item.T;
    // Unwinds T a b, stored as (T a) b, into the head T and the arguments a, b in the order of the
    // text.
    while (const auto* a = dynamic_cast<const Syntax::Types::Applications::Instance*>(head)) {
      args.insert(args.begin(), a->Right);
      head = a->Left;
    }
    bool arguments_of_values = false;
    if (const auto* c = dynamic_cast<const Syntax::Types::Constructors::Instance*>(head)) {
      const std::string name = Names::To_String(c->Name);
      const std::int32_t arity = Known_Arity(context, name);
      const auto given = static_cast<std::int32_t>(args.size());
      // Arrows, lists and tuples take types of values, so their arguments are checked strictly: in
      // [(->) a] the arrow has 1 argument of 2 and is reported. Under another constructor or a
      // variable the same partial application is let through.
      const bool built_in = name == "(->)" || name == "[]" || name.starts_with("(,");
      if (arity >= 0 && (given > arity || (item.Of_Values && given < arity))) {
        const std::string constructor = "the type constructor " + c->Show();
        Error_At(item.T->Location, given == 0 ? constructor + " needs " + Arguments_Text(arity) + " here"
                                              : constructor + " takes " + Arguments_Text(arity) + ", but " +
                                                    item.T->Show() + " gives it " + std::to_string(given));
        // The arguments of a misapplied constructor are not looked at, so one mistake does not set
        // off further reports below it.
        continue;
      }
      arguments_of_values = built_in;
    }
    // Left to right, so that the reports come in the order of the text.
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) work.push_back({*arg, arguments_of_values});
  }
}

Syntax::Qualified_Types::Reference Parse_Qualified_Type(const Parse_Context& context) {
  Core::Predicates::Predicate_Array predicates = Parse_Constraint(context);
  ST::Reference t = Parse_Type(context);
  // A type before "=>" is a context whose class is unknown, said so by the
  // signature's parser.
  if (Lexical::Current_Kind() != TOK_DOUBLE_RIGHT_ARROW) Check_Kinds(context, t, true);
  return Syntax::Qualified_Types::Qualified_Type(predicates, t);
}

Syntax::Qualified_Types::Reference Parse_Signature_Type(const Parse_Context& context) {
  Syntax::Qualified_Types::Reference q = Parse_Qualified_Type(context);
  // When predicates were read, Parse_Constraint has already dealt with their "=>", so the type is
  // complete.
  if (!q->Predicates.Is_Empty() || Lexical::Current_Kind() != TOK_DOUBLE_RIGHT_ARROW) return q;
  // A context is read as one only when its classes are known: a class
  // declared further down, or nowhere, leaves a type before "=>". Said so,
  // and the type after it read, the rest of the declaration is sound.
  const Syntax::Types::Constructors::Instance* unknown = Unknown_Class(context, q->T);
  // Null means that no part names an unknown class, as in a -> b => c, whose head (->) is a
  // constructor, or a => b, whose head is a variable; the first of these depends on what the
  // module knows.
  if (unknown == nullptr)
    Error_At(q->T->Location, "expected a class in the context");
  else
    Error_At(unknown->Location,
             "unknown class " + Names::To_String(unknown->Name) + " (a class is known only after its declaration)");
  Lexical::Advance();
  const ST::Reference t = Parse_Type(context);
  Check_Kinds(context, t, true);
  // The predicates are left empty because the context was not understood; the error reported above
  // stands for them.
  return Syntax::Qualified_Types::Qualified_Type(Core::Predicates::Predicate_Array(), t);
}

// Held over a stretch of parsing, as Parse_Type_Synonym does, to have unresolved names noted as
// well as deferred.
Converted_At_Once::Converted_At_Once() { ++At_Once_Depth(); }

Converted_At_Once::~Converted_At_Once() { --At_Once_Depth(); }

void Report_Uses_Before(const Parse_Context& context, const std::string& name, std::int32_t line) {
  if (context.Scope == nullptr) return;
  const auto found = Noted_References().find(context.Scope);
  if (found == Noted_References().end()) return;
  std::vector<Noted_Reference>& noted = found->second;
  for (const Noted_Reference& r : noted)
    if (r.Name == name)
      Error_At(r.Location, "type synonym " + name + " is declared later, at line " + std::to_string(line) +
                               " (a synonym is known only after its declaration)");
  // Removed once reported, so that a second call with the same name does not repeat the errors.
  std::erase_if(noted, [&name](const Noted_Reference& r) { return r.Name == name; });
}

}  // namespace Brontel::Parser::Types

namespace Brontel::Parser::Modules {

// Has to run after the module's declarations have been read: a deferred name is accepted if the
// module has by then a data type, class or synonym for it, and run earlier this would reject
// legitimate forward uses.
void Check_Deferred_Types(const Parse_Context& context) {
  if (context.Scope == nullptr) return;
  Types::Noted_References().erase(context.Scope);
  context.Scope->Iterate_Deferred_Types([&context](std::string_view name, const Source::Source_Location& location) {
    // Basic type names can be deferred like any name that resolves to itself, and need no
    // declaration.
    if (Core::Types::Is_Basic_Type_Name(name)) return;
    if (context.Env != nullptr) {
      const Names::Name n = Names::To_Name(name);
      if (context.Env->Has_Own_Entity(n, Environment::Entity_Kind::Type_Constructor) ||
          context.Env->Has_Own_Entity(n, Environment::Entity_Kind::Class_Binding) ||
          !context.Env->Synonym_Global_Name(name).empty())
        return;
    }
    Error_At(location, "unknown type constructor: " + std::string(name));
  });
}

}  // namespace Brontel::Parser::Modules

// Data and newtype declarations: the head, constructors in prefix, infix and record form, the deriving clause;
// record fields with one type per label, and the field selectors made when the declarations end.
#include <utility>

#include "brontel/core/core_schemes.hpp"
#include "brontel/core/data_types_builder.hpp"
#include "brontel/environment/environment.hpp"
#include "brontel/foundations/prelude_names.hpp"
#include "brontel/parser/declarations_forms.hpp"
#include "brontel/parser/expressions.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/types.hpp"
#include "brontel/syntax/syntax_deriving.hpp"
#include "brontel/syntax/syntax_expressions.hpp"
#include "brontel/syntax/syntax_parse_context.hpp"
#include "brontel/syntax/syntax_patterns.hpp"
#include "brontel/syntax/syntax_records.hpp"

namespace Brontel::Parser::Declarations {

namespace {

namespace DB = Data_Types::Builder;
using Entity = Environment::Entity_Kind;

// Add_Derived_Class reports a seventeenth name and does not store it.
constexpr std::size_t Max_Derived = 16;

// The parse context as the derived instances see it.
class Deriving_Context final : public Syntax::Parse_Context_Abstraction {
 public:
  explicit Deriving_Context(const Parse_Context& context) : context_(context) {}
  Environment::Reference Environment() const override { return context_.Env; }
  std::int32_t Fixity_Priority(std::string_view op) const override {
    return Expressions::Fixity_Priority(context_, op);
  }

 private:
  // Borrowed, not copied: this object must not outlive the parse context. Derive keeps it on the
  // stack for one declaration.
  const Parse_Context& context_;
};

// The fields of one constructor in source order. Labels is empty for the prefix and infix forms;
// in record form it runs parallel to Types, so "a, b :: Int" adds two labels and the same type
// twice.
struct Constructor_Fields {
  std::vector<Syntax::Types::Reference> Types;
  std::vector<Names::Name> Labels;
};

// What is gathered while one declaration is parsed. Errors are noted in flags instead of stopping
// the parse, and Parse_Data_Declaration reads the flags at the end to decide whether the type is
// built.
struct Data_Declaration {
  explicit Data_Declaration(const Parse_Context& context) : Context(context) {}
  const Parse_Context& Context;
  bool Newtype = false;
  std::string Keyword;
  Source::Source_Location Location;
  DB::Data_Type_Builder Builder;
  // The declared type applied to its variables, which is the result type of each constructor.
  Core::Types::Reference Head = nullptr;
  // Counts refused constructors too, unlike Constructors, so that a duplicate does not look like a
  // declaration with no constructor at all.
  std::int32_t Constructor_Count = 0;
  // The distinct labels of the whole declaration, with Label_Types in step: entry i of one belongs
  // to entry i of the other.
  std::vector<Names::Name> Labels;
  std::vector<Core::Types::Reference> Label_Types;
  // Set when a label is repeated in one constructor or has two types; the type is still built, but
  // no selectors are queued for it.
  bool Field_Error = false;
  std::vector<Names::Name> Derived;
  Source::Source_Location Deriving_Location;
  // Names of the constructors declared, to refuse one declared twice here.
  std::vector<std::string> Constructors;
  bool Duplicate = false;
  // The constructor with the most fields, which the encoding bounds.
  std::string Widest;
  std::size_t Most_Fields = 0;
};

// A value of a data type selects among its constructors by as many
// arguments, each constructor's fields added: the machine's encoding takes
// at most this many.
constexpr std::size_t Max_Encoded_Arguments = 159;

// A lone ':' is too short to count, so it is not taken for an operator being declared.
bool Is_Constructor_Operator_Text(std::string_view text) { return text.size() >= 2 && text[0] == ':'; }

bool At_Constructor_Operator_Token() {
  return (Lexical::Current_Kind() == TOK_IDENTIFIER && Is_Constructor_Operator_Text(Lexical::Current_Text())) ||
         Lexical::Current_Kind() == TOK_BACK_TICK;
}

bool Is_Upper_Or_Colon(std::string_view text) { return !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || text[0] == ':'); }

// Looks ahead without consuming to see whether a constructor operator stands outside brackets
// before this alternative ends. "Int :+: Bool" gives true. "A (b :+: c) | D" gives false: the
// operator is at depth 1, and the '|' at depth 0 ends the search.
bool Is_Infix_Constructor() {
  std::int32_t depth = 0;
  for (std::size_t offset = 0;; ++offset) {
    const Token_Kind k = offset == 0 ? Lexical::Current_Kind() : Lexical::Kind_At(offset);
    switch (k) {
      case TOK_LEFT_PAREN:
      case TOK_LEFT_BRACKET:
      case TOK_LEFT_BRACE:
        ++depth;
        continue;
      case TOK_RIGHT_PAREN:
      case TOK_RIGHT_BRACKET:
      case TOK_RIGHT_BRACE:
        // A closing bracket with none open here belongs to something around the declaration, so
        // the alternative ends before it.
        if (depth == 0) return false;
        --depth;
        continue;
      case TOK_DERIVING:
      case TOK_EQUAL:
      case TOK_VERTICAL_BAR:
      case TOK_SEMI:
        if (depth == 0) return false;
        continue;
      case TOK_END_OF_FILE:
        // Tested at any depth, so that an unclosed bracket cannot make the search run on forever.
        return false;
      default:
        break;
    }
    if (depth != 0) continue;
    if (k == TOK_IDENTIFIER && Is_Constructor_Operator_Text(Lexical::Text_At(offset))) return true;
    // A back-quoted name counts only as the full three tokens with a constructor's name between
    // the ticks; Parse_Constructor_Operator steps over all three relying on this.
    if (k == TOK_BACK_TICK && Lexical::Kind_At(offset + 1) == TOK_IDENTIFIER &&
        Is_Upper_Or_Colon(Lexical::Text_At(offset + 1)) && Lexical::Kind_At(offset + 2) == TOK_BACK_TICK)
      return true;
  }
}

std::string Parse_Constructor_Operator() {
  if (Lexical::Current_Kind() == TOK_BACK_TICK) {
    Lexical::Advance();
    std::string name = Lexical::Current_Text();
    Lexical::Advance();
    Lexical::Advance();
    return name;
  }
  if (Lexical::Current_Kind() == TOK_IDENTIFIER && Is_Constructor_Operator_Text(Lexical::Current_Text())) {
    std::string name = Lexical::Current_Text();
    Lexical::Advance();
    return name;
  }
  Raise_Parse_Error("expected a constructor operator");
}

// The mark is an ordinary identifier token, so its text is compared. In a newtype it is reported
// but still consumed, so that the field's type after it can be parsed.
bool Parse_Strictness_Mark(const Data_Declaration& d) {
  if (Lexical::Current_Kind() != TOK_IDENTIFIER || Lexical::Current_Text() != "!") return false;
  if (d.Newtype) Lexical::Error("a newtype's field cannot be strict");
  Lexical::Advance();
  return true;
}

// Drops the rest of a faulty alternative but leaves the token it stops at. At '|' the caller's
// loop can go on with the next constructor, so one mistake does not hide errors in the others.
void Skip_Constructor() {
  while (true) {
    const Token_Kind k = Lexical::Current_Kind();
    if (k == TOK_END_OF_FILE || k == TOK_VERTICAL_BAR || k == TOK_SEMI || k == TOK_RIGHT_BRACE) return;
    Lexical::Advance();
  }
}

// One selector serves a label in all constructors, so its type must agree: A { x :: Int } | B { x
// :: Int } keeps one entry, while x :: Bool in B is an error. The type seen first stays the one
// compared with.
void Record_Field_Type(Data_Declaration& d, Names::Name label, Core::Types::Reference type) {
  for (std::size_t i = 0; i < d.Labels.size(); ++i) {
    if (d.Labels[i] != label) continue;
    if (!Core::Types::Equal(d.Label_Types[i], type)) {
      Lexical::Error("field " + Names::To_String(label) + " has a different type in another constructor");
      d.Field_Error = true;
    }
    return;
  }
  d.Labels.push_back(label);
  d.Label_Types.push_back(type);
}

// Starts at '{' and ends after '}'. "{}" gives a constructor without fields.
void Parse_Record_Fields(Data_Declaration& d, Constructor_Fields& fields) {
  Lexical::Advance();
  if (Lexical::Current_Kind() != TOK_RIGHT_BRACE) {
    while (true) {
      std::vector<Names::Name> group;
      while (true) {
        if (!At_Prefix_Variable()) Raise_Parse_Error("expected a field name");
        const Names::Name label = Names::To_Name(Current_Name());
        bool twice = false;
        for (const Names::Name l : fields.Labels) twice = twice || l == label;
        if (twice) {
          Lexical::Error("field " + Names::To_String(label) + " is declared twice");
          d.Field_Error = true;
        }
        // A repeated label is added all the same, to keep Labels as long as Types.
        fields.Labels.push_back(label);
        group.push_back(label);
        Parse_Name();
        if (Lexical::Current_Kind() != TOK_COMMA) break;
        Lexical::Advance();
      }
      if (Lexical::Current_Kind() != TOK_COLON_COLON) Raise_Parse_Error("expected '::'");
      Lexical::Advance();
      Parse_Strictness_Mark(d);
      const Syntax::Types::Reference type = Types::Parse_Type(d.Context);
      const Core::Types::Reference core = type->To_Core();
      for (const Names::Name label : group) {
        fields.Types.push_back(type);
        Record_Field_Type(d, label, core);
      }
      if (Lexical::Current_Kind() != TOK_COMMA) break;
      Lexical::Advance();
      // A comma just before '}' is accepted.
      if (Lexical::Current_Kind() == TOK_RIGHT_BRACE) break;
    }
  }
  if (Lexical::Current_Kind() != TOK_RIGHT_BRACE) Raise_Parse_Error("missing '}'");
  Lexical::Advance();
}

// Checks one constructor and adds it to the builder. The clashes of names are tested before the
// builder is touched, and each sets Duplicate, which later keeps the whole type from being built.
void Declare_Constructor(Data_Declaration& d, const std::string& name, const Constructor_Fields& fields, bool infix) {
  ++d.Constructor_Count;
  // A field holds values: a known type constructor there takes all its
  // arguments (Maybe alone, or Maybe Int Int, is an error where written).
  for (const Syntax::Types::Reference field : fields.Types) Types::Check_Kinds(d.Context, field, true);
  if (d.Newtype && fields.Types.size() != 1)
    Lexical::Error("a newtype constructor takes exactly one argument; " + name + " takes " +
                   std::to_string(fields.Types.size()));
  Core::Types::Reference type = d.Head;
  // Built from the last field backwards: for fields Int and Bool of type T it makes Bool -> T,
  // then Int -> (Bool -> T). Without fields the type is the head itself.
  for (std::size_t i = fields.Types.size(); i-- > 0;) type = Core::Types::Function_Type(fields.Types[i]->To_Core(), type);
  const Core::Schemes::Instance* scheme = Core::Schemes::Generalize(type->Tyvars(), Core::Predicates::Predicate_Array(), type);
  // Two constructors of one name, or one named like a constructor the
  // environment holds, would fail the environment's insertion.
  bool twice = false;
  for (const std::string& c : d.Constructors) twice = twice || c == name;
  if (twice) {
    Error_At(d.Location, "multiple declarations of " + name);
    d.Duplicate = true;
    return;
  }
  d.Constructors.push_back(name);
  if (Is_Declared_Twice(d.Context, name, Entity::Constructor, d.Location)) {
    d.Duplicate = true;
    return;
  }
  // A value of that name, such as a foreign import, holds the name too.
  const auto* module = dynamic_cast<const Environment::Instance*>(d.Context.Env);
  if (module != nullptr && module->Has_Own_Value(name)) {
    Error_At(d.Location, "multiple declarations of " + name);
    d.Duplicate = true;
    return;
  }
  // The test for an empty name matters when no constructor has fields: 0 is not greater than the
  // initial 0, yet the first constructor must be recorded. Among equals the first one stays.
  if (d.Widest.empty() || fields.Types.size() > d.Most_Fields) {
    d.Widest = name;
    d.Most_Fields = fields.Types.size();
  }
  DB::Add_Constructor(d.Builder, Names::To_Name(name), scheme, Names::Name_Array(fields.Labels), infix);
}

void Add_Derived_Class(Data_Declaration& d) {
  if (d.Derived.size() == Max_Derived) {
    Lexical::Error("too many derived classes");
  } else {
    d.Derived.push_back(Names::To_Name(Current_Name()));
  }
  // The name is consumed even when it was refused, so that the list can go on at the next comma.
  Parse_Name();
}

// Accepts a single class, a list in parentheses, and the empty list "()". After a trailing comma
// the missing name is reported and the closing parenthesis is still consumed. The names are only
// collected here; Derive decides which can be derived.
void Parse_Deriving(Data_Declaration& d) {
  d.Deriving_Location = Current_Location();
  Lexical::Advance();
  if (Lexical::Current_Kind() == TOK_LEFT_PAREN) {
    Lexical::Advance();
    if (Lexical::Current_Kind() != TOK_RIGHT_PAREN) {
      while (true) {
        if (!At_Prefix_Constructor()) {
          Lexical::Error("expected a class name");
          break;
        }
        Add_Derived_Class(d);
        if (Lexical::Current_Kind() != TOK_COMMA) break;
        Lexical::Advance();
      }
    }
    if (Lexical::Current_Kind() == TOK_RIGHT_PAREN)
      Lexical::Advance();
    else
      Lexical::Error("missing ')'");
  } else if (At_Prefix_Constructor()) {
    Add_Derived_Class(d);
  } else {
    Lexical::Error("expected a class name or '('");
  }
}

// Runs after the type is in the environment, which the deriving code can reach through
// Deriving_Context. A class that cannot be derived is reported, and the rest of the list is still
// handled.
void Derive(const Parse_Context& context, const Data_Declaration& d, const Data_Types::Instance& data_type) {
  Deriving_Context deriving(context);
  for (const Names::Name c : d.Derived) {
    const std::string name = Names::To_String(c);
    if (name == "Eq")
      Syntax::Deriving::Derive_Eq(deriving, d.Deriving_Location, data_type);
    else if (name == "Ord")
      Syntax::Deriving::Derive_Ord(deriving, d.Deriving_Location, data_type);
    else if (name == "Show")
      Syntax::Deriving::Derive_Show(deriving, d.Deriving_Location, data_type);
    else if (name == "Enum")
      Syntax::Deriving::Derive_Enum(deriving, d.Deriving_Location, data_type);
    else if (name == "Bounded")
      Syntax::Deriving::Derive_Bounded(deriving, d.Deriving_Location, data_type);
    else if (name == "Read")
      Syntax::Deriving::Derive_Read(deriving, d.Deriving_Location, data_type);
    else
      Lexical::Error("cannot derive " + name);
  }
}

// Gives each label one function with an equation per constructor that has it. For P = A { x, y ::
// Int } | B { x :: Int }, x gets equations for A and B; y gets one for A, matching A _ x, and then
// a catch-all that calls error.
void Define_Selectors(Syntax::Bindings::Instance& group, const Selector_Source& source) {
  namespace SE = Syntax::Expressions;
  namespace SP = Syntax::Patterns;
  const Data_Types::Instance& dt = *source.Data_Type;
  const Source::Source_Location& at = source.Location;
  const std::int32_t count = Data_Types::Con_Count(dt);
  for (std::int32_t c = 1; c <= count; ++c) {
    for (const Names::Name label : Data_Types::Labels(dt, c).Elements()) {
      const std::string l = Names::To_String(label);
      bool earlier = false;
      // A label shared with an earlier constructor was handled there in full; a second round would
      // add its equations twice.
      for (std::int32_t e = 1; e < c && !earlier; ++e) earlier = Data_Types::Label_Index(dt, e, l) >= 1;
      if (earlier) continue;
      if (group.Has_Binding(l)) {
        Syntax::Records::Report_Error(at, "multiple declarations of " + l);
        continue;
      }
      bool all_have = true;
      // Starts at 1, not at c: constructors before c lack the label, and meeting them is what
      // clears all_have. Label_Index counts fields from 1, so a result below 1 means that the
      // label is absent.
      for (std::int32_t j = 1; j <= count; ++j) {
        const std::int32_t m = Data_Types::Label_Index(dt, j, l);
        if (m < 1) {
          all_have = false;
          continue;
        }
        std::vector<SP::Reference> arguments;
        // The field is bound to "x" whatever its label. For a label that is itself x this still
        // works, since the pattern's variable hides the selector inside its own equation.
        for (std::int32_t k = 1; k <= Data_Types::Con_Arity(dt, j); ++k)
          arguments.push_back(k == m ? SP::Variable(at, "x") : SP::Wildcard(at));
        const SP::Reference pattern =
            SP::Constructor(at, Names::To_String(Data_Types::Con_Name(dt, j)), SP::Reference_Array(std::move(arguments)));
        group.Add_Equation(at, l, Syntax::Bindings::Pattern_Array(std::vector<SP::Reference>{pattern}), SE::Variable(at, "x"), "");
      }
      if (!all_have) {
        const SE::Reference failure =
            SE::Apply(at, SE::Variable(at, Prelude_Names::Prelude_Name("error")),
                      SE::String_Literal(at, "No match in record selector " + l));
        // Must come last: equations are tried in order, and a wildcard placed earlier would hide
        // the constructors after it.
        group.Add_Equation(at, l, Syntax::Bindings::Pattern_Array(std::vector<SP::Reference>{SP::Wildcard(at)}), failure, "");
      }
    }
  }
}

}  // namespace

// FIRST counts from 1 and must be at least 1, since first - 1 is unsigned. With five sources and
// FIRST 3, the last three are defined into GROUP and the first two stay in the shared vector.
void Make_Selectors(Syntax::Bindings::Instance& group, std::size_t first) {
  Selector_Source_Vectors& sources = Selector_Sources();
  // Copied first: defining a selector never appends, but the vector is the
  // process's and must be cut back whatever happens.
  const Selector_Source_Vectors mine(sources.begin() + static_cast<std::ptrdiff_t>(first - 1), sources.end());
  sources.resize(first - 1);
  for (const Selector_Source& source : mine) Define_Selectors(group, source);
}

void Parse_Data_Declaration(const Parse_Context& context, bool is_newtype) {
  const Types::Converted_At_Once at_once;
  Data_Declaration d(context);
  d.Newtype = is_newtype;
  d.Keyword = is_newtype ? "newtype" : "data";
  d.Location = Current_Location();
  Lexical::Advance();
  // A context (data Eq a => Set a = ...) is read and not kept: it only
  // restricts where the constructors may be used, and gives them no
  // dictionary, so a program that respects it runs the same without it.
  if (Types::At_Context(context)) (void)Types::Parse_Constraint(context);
  if (!At_Constructor()) {
    Lexical::Error("expected a type constructor after '" + d.Keyword + "'");
    return;
  }
  Environment::Abstraction& env = Environment_Of(context);
  const std::string type_name = Current_Name();
  // Tested before the head is parsed, because parsing could resolve the synonym and give the type
  // it stands for instead of the name being declared.
  if (env.Is_Own(type_name) && !env.Synonym_Global_Name(type_name).empty()) {
    Lexical::Error(type_name + " is already a type synonym");
    Lexical::Skip_To_Recovery();
    return;
  }
  d.Head = Types::Parse_Type(context)->To_Core();
  if (Lexical::Current_Kind() != TOK_EQUAL) {
    Lexical::Error("expected '='");
    Lexical::Skip_To_Recovery();
    return;
  }
  Lexical::Advance();
  // Must come before the constructors, which are added to this builder, and before the duplicate
  // test below, which reads the builder's Id.
  DB::Start(d.Builder, d.Head, d.Newtype);
  // A type the module or an import already has: its name is taken, or the
  // head resolved to a type that is (an imported one, or a synonym's).
  const bool type_twice = env.Has_Own_Entity(Names::To_Name(type_name), Entity::Type_Constructor) ||
                    env.Has_Own_Entity(d.Builder.Id, Entity::Type_Constructor);
  // Parsing goes on after this error, so mistakes in the constructors are reported as well;
  // type_twice stops the declaration before it is built.
  if (type_twice) Error_At(d.Location, "multiple declarations of " + type_name);
  while (true) {
    // Tested before the infix form, whose lookahead starts at the current token and would accept
    // an operator with no type on its left.
    if (At_Constructor_Operator_Token()) {
      Lexical::Error("expected a type before the constructor operator");
      Skip_Constructor();
    } else if (Is_Infix_Constructor()) {
      Constructor_Fields fields;
      Parse_Strictness_Mark(d);
      fields.Types.push_back(Types::Parse_Type(context));
      const std::string op = Parse_Constructor_Operator();
      Parse_Strictness_Mark(d);
      fields.Types.push_back(Types::Parse_Type(context));
      Declare_Constructor(d, op, fields, true);
    } else if (At_Constructor()) {
      const std::string name = Parse_Name();
      Constructor_Fields fields;
      if (Lexical::Current_Kind() == TOK_LEFT_BRACE) {
        Parse_Record_Fields(d, fields);
      } else {
        // Fields are atomic types, so "C Maybe a" reads as two fields, and the bare Maybe is then
        // a kind error; an applied type needs parentheses. The '!' is tested separately because it
        // begins a field without being a type.
        while (Types::At_Atomic_Type() ||
               (Lexical::Current_Kind() == TOK_IDENTIFIER && Lexical::Current_Text() == "!")) {
          Parse_Strictness_Mark(d);
          fields.Types.push_back(Types::Parse_Atomic_Type(context));
        }
      }
      Declare_Constructor(d, name, fields, false);
    } else {
      Lexical::Error("expected constructor");
      Skip_Constructor();
    }
    if (Lexical::Current_Kind() != TOK_VERTICAL_BAR) break;
    Lexical::Advance();
  }
  if (d.Constructor_Count == 0) {
    Lexical::Skip_To_Recovery();
    return;
  }
  if (d.Newtype && d.Constructor_Count >= 2) Lexical::Error("a newtype declares exactly one constructor");
  // The clause is read before the return for duplicates, so that its tokens do not remain for the
  // next declaration.
  if (Lexical::Current_Kind() == TOK_DERIVING) Parse_Deriving(d);
  if (type_twice || d.Duplicate) return;
  const std::size_t count = d.Constructors.size();
  if (count > Max_Encoded_Arguments) {
    Error_At(d.Location, type_name + " has " + std::to_string(count) + " constructors; a data type can have at most " +
                             std::to_string(Max_Encoded_Arguments));
    return;
  }
  // With 3 constructors the widest may have 156 fields, since 3 + 156 = 159; 157 is refused. The
  // count alone was bounded first, so the subtraction in the message cannot wrap around.
  if (count + d.Most_Fields > Max_Encoded_Arguments) {
    Error_At(d.Location, "constructor " + d.Widest + " has " + std::to_string(d.Most_Fields) + " fields; in a type of " +
                             std::to_string(count) + " constructors one can have at most " +
                             std::to_string(Max_Encoded_Arguments - count));
    return;
  }
  DB::Build(d.Builder);
  const Data_Types::Instance* data_type = DB::Result(d.Builder);
  env.Add_Data_Type(data_type);
  // Selectors are only queued here; Make_Selectors defines them later, when there is a binding
  // group to put them in.
  if (!d.Labels.empty() && !d.Field_Error) Selector_Sources().push_back(Selector_Source{data_type, d.Location});
  Derive(context, d, *data_type);
}

}  // namespace Brontel::Parser::Declarations

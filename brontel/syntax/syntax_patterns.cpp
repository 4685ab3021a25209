// Pattern nodes: builders, accessors with their kind checks, texts and Core patterns.
#include "brontel/syntax/syntax_patterns.hpp"

#include <vector>

#include "brontel/core/core_literals.hpp"
#include "brontel/syntax/syntax_records.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Syntax::Patterns {

// This and the accessors below share one scheme: the public function checks the kind, then calls a
// protected virtual Get_ function. A kind that answers true to a question must override the
// matching Get_ functions, or callers receive the base class's empty defaults.
std::string Instance::Variable_Name() const {
  Kelm::Require(Is_Variable(), "Syntax.Patterns.Variable_Name: not a variable pattern");
  return Get_Variable_Name();
}
std::string Instance::Constructor_Name() const {
  Kelm::Require(Is_Constructor(), "Syntax.Patterns.Constructor_Name: not a constructor pattern");
  return Get_Constructor_Name();
}
// Record patterns answer Is_Constructor too, so they also pass. For them the array is worked out
// anew on each call, and errors may be reported on the way.
Reference_Array Instance::Arguments() const {
  Kelm::Require(Is_Constructor(), "Syntax.Patterns.Arguments: not a constructor pattern");
  return Get_Arguments();
}
Syntax::Literal_Class Instance::Literal_Class() const {
  Kelm::Require(Is_Literal(), "Syntax.Patterns.Literal_Class: not a literal pattern");
  return Get_Literal_Class();
}
std::string Instance::Literal_Image() const {
  Kelm::Require(Is_Literal(), "Syntax.Patterns.Literal_Image: not a literal pattern");
  return Get_Literal_Image();
}
std::string Instance::As_Name() const {
  Kelm::Require(Is_As_Pattern(), "Syntax.Patterns.As_Name: not an as-pattern");
  return Get_As_Name();
}
Reference Instance::Inner() const {
  Kelm::Require(Is_As_Pattern(), "Syntax.Patterns.Inner: not an as-pattern");
  return Get_Inner();
}

// Variables.

namespace Variables {
const Core::Patterns::Instance* Instance::To_Core() const { return Core::Patterns::Variable_Pattern(Name); }
void Instance::Parts(Show_Parts<Patterns::Instance>& parts) const { parts.push_back({Names::To_String(Name)}); }
}  // namespace Variables

// Constructors.

namespace Constructors {
// Only names reach the Core pattern, so a nested pattern such as K (J x) is refused here, as is a
// null argument. The names keep the order of the arguments.
const Core::Patterns::Instance* Instance::To_Core() const {
  std::vector<Names::Name> names;
  names.reserve(Args.Length());
  for (Reference arg : Args.Elements()) {
    Kelm::Require(arg != nullptr && arg->Is_Variable(),
                  "Syntax.Patterns.To_Core: a constructor's argument is not a variable pattern");
    names.push_back(Names::To_Name(arg->Variable_Name()));
  }
  return Core::Patterns::Constructor_Pattern(Name, Names::Name_Array(std::move(names)));
}
void Instance::Parts(Show_Parts<Patterns::Instance>& parts) const {
  parts.push_back({Prefix_Name(Names::To_String(Name))});
  for (Reference arg : Args.Elements()) {
    parts.push_back({" "});
    parts.push_back({{}, arg, Show_Position::Argument});
  }
}
}  // namespace Constructors

// Literals.

namespace Literals {
// A character is built from Code, the other classes from Image. The string case leaves the switch
// for the final return, which gives the function a result on each path.
const Core::Patterns::Instance* Instance::To_Core() const {
  switch (Class) {
    case Syntax::Literal_Class::Integer_Literal:
      return Core::Patterns::Literal_Pattern(Core::Literals::Integer_Literal(Image));
    case Syntax::Literal_Class::Character_Literal:
      return Core::Patterns::Literal_Pattern(Core::Literals::Character_Literal(Code));
    case Syntax::Literal_Class::Float_Literal:
      return Core::Patterns::Literal_Pattern(Core::Literals::Float_Literal(Image));
    case Syntax::Literal_Class::String_Literal:
      break;
  }
  return Core::Patterns::Literal_Pattern(Core::Literals::String_Literal(Image));
}
Show_Level Instance::Level() const { return Syntax::Literal_Level(Image); }
void Instance::Parts(Show_Parts<Patterns::Instance>& parts) const {
  parts.push_back({Syntax::Literal_Image(Class, Code, Image)});
}

// The number stays as text and is not converted here, so its size is no concern at this point.
// Code is unused for this class and set to 0.
Reference Integer_Literal(const Source::Source_Location& location, std::string_view image) {
  return Allocate(Instance(location, Syntax::Literal_Class::Integer_Literal, 0, std::string(image)));
}
Reference Float_Literal(const Source::Source_Location& location, std::string_view image) {
  return Allocate(Instance(location, Syntax::Literal_Class::Float_Literal, 0, std::string(image)));
}
// Checked while still 64 bits wide, before the cast to 32 could change the value: 2147483647 is
// accepted, 2147483648 and -1 are thrown out. Image stays empty, as the code alone holds the
// character.
Reference Character_Literal(const Source::Source_Location& location, std::int64_t code) {
  if (code < 0 || code > INT32_MAX) throw Kelm::Constraint_Error("character code " + std::to_string(code) + " out of range");
  return Allocate(Instance(location, Syntax::Literal_Class::Character_Literal, static_cast<std::int32_t>(code), ""));
}
}  // namespace Literals

// As-patterns.

namespace As_Patterns {
// Reached when the as-pattern is itself the node being lowered. As a constructor's argument it is
// stopped earlier, by the variable check in Constructors::Instance::To_Core.
const Core::Patterns::Instance* Instance::To_Core() const {
  throw Kelm::Constraint_Error(Source::Show(Location) + ": an as-pattern is matched only in an equation");
}
void Instance::Parts(Show_Parts<Patterns::Instance>& parts) const {
  parts.push_back({Names::To_String(Name) + "@"});
  parts.push_back({{}, Inner_Pattern, Show_Position::Argument});
}
}  // namespace As_Patterns

// Record patterns.

namespace Records {
// Turns the fields as written into arguments by position. For a constructor K with fields x, y, z,
// the pattern K { z = p, x = q } gives q, _, p.
Reference_Array Instance::Get_Arguments() const {
  const std::string con = Names::To_String(Name);
  const Data_Types::Instance* data_type = Syntax::Records::Own_Data_Type(Env, con);
  // With no data type at hand the positions are unknown, so the patterns are returned in written
  // order, without wildcards. Reported stays as it was, which lets a later call that finds the
  // type still report errors.
  if (data_type == nullptr) {
    std::vector<Reference> written;
    for (const Record_Field& field : Fields.Elements()) written.push_back(field.Pattern);
    return Reference_Array(std::move(written));
  }
  const std::int32_t index = Syntax::Records::Find_Constructor(*data_type, con);
  Kelm::Require(index >= 1, "Syntax.Patterns.Records: the constructor is not in its data type");
  const std::int32_t arity = Data_Types::Con_Arity(*data_type, index);
  // A null slot means that no field has filled it yet. The loop uses this to notice a repeated
  // field, and the last step to place the wildcards.
  std::vector<Reference> args(static_cast<std::size_t>(arity), nullptr);
  // Read once before the loop, while the flag is set only after it, so the first call reports all
  // the errors it meets and not just the first one.
  const bool quiet = *Reported;
  for (const Record_Field& field : Fields.Elements()) {
    // Labels are looked up without their qualifier, so M.x is found as x.
    const std::string label = Syntax::Records::Without_Qualifier(Names::To_String(field.Label));
    const std::int32_t position = Data_Types::Label_Index(*data_type, index, label);
    // Positions count from 1, and one that is not positive means the constructor lacks the label.
    // For a field given twice the first pattern stays; the later one is only reported.
    if (position > 0 && args[static_cast<std::size_t>(position - 1)] == nullptr) {
      args[static_cast<std::size_t>(position - 1)] = field.Pattern;
    } else if (quiet) {
      continue;
    } else if (position > 0) {
      Syntax::Records::Report_Error(Location, "field " + label + " is given more than once");
    } else {
      Syntax::Records::Report_Error(Location, "constructor " + con + " has no field " + label);
    }
  }
  *Reported = true;
  // Fields left out match anything; their wildcards carry the location of the whole record
  // pattern.
  for (Reference& arg : args)
    if (arg == nullptr) arg = Wildcard(Location);
  return Reference_Array(std::move(args));
}

// Lowered through a temporary constructor pattern, so the same rule holds: each argument must be a
// variable. Going through Arguments means that this call can also report the field errors.
const Core::Patterns::Instance* Instance::To_Core() const {
  return Constructor(Location, Constructor_Name(), Arguments())->To_Core();
}

// Shows the fields as written, with their qualifiers and in their own order, for example "K {y =
// a, x = b}". The data type is not consulted, so showing a pattern reports nothing.
void Instance::Parts(Show_Parts<Patterns::Instance>& parts) const {
  parts.push_back({Prefix_Name(Names::To_String(Name)) + " {"});
  bool first = true;
  for (const Record_Field& field : Fields.Elements()) {
    parts.push_back({(first ? "" : ", ") + Names::To_String(field.Label) + " = "});
    parts.push_back({{}, field.Pattern, Show_Position::Top});
    first = false;
  }
  parts.push_back({"}"});
}
}  // namespace Records

// Builders.

Reference Variable(const Source::Source_Location& location, std::string_view name) {
  return Allocate(Variables::Instance(location, Names::To_Name(name)));
}

// A wildcard answers true to Is_Variable; only its name tells it from other variables.
Reference Wildcard(const Source::Source_Location& location) { return Variable(location, "_"); }

// The elements are copied into an array of the node's own, indexed from 1. Their kinds are not
// checked until To_Core, so nested patterns can be built freely.
Reference Constructor(const Source::Source_Location& location, std::string_view name, const Reference_Array& args) {
  return Allocate(Constructors::Instance(location, Names::To_Name(name), Reference_Array(args.Elements())));
}

Reference As_Pattern(const Source::Source_Location& location, std::string_view name, Reference inner) {
  return Allocate(As_Patterns::Instance(location, Names::To_Name(name), inner));
}

Reference Integer_Literal(const Source::Source_Location& location, std::string_view image) {
  return Literals::Integer_Literal(location, image);
}
Reference Float_Literal(const Source::Source_Location& location, std::string_view image) {
  return Literals::Float_Literal(location, image);
}
Reference Character_Literal(const Source::Source_Location& location, std::int64_t code) {
  return Literals::Character_Literal(location, code);
}

Reference String_Literal(const Source::Source_Location& location, std::string_view text) {
  // Kept whole, as the match compiler tests it with one (==) on the list,
  // which forces the argument's cells and characters in the order the
  // cons patterns would, and stops at the first difference. The empty
  // string is the constructor [].
  if (text.empty()) return Constructor(location, "[]", Reference_Array());
  // A non-empty text is one literal node, so Is_Literal holds for it, while the empty text answers
  // Is_Constructor. Code that handles strings has to expect both.
  return Allocate(Literals::Instance(location, Syntax::Literal_Class::String_Literal, 0, std::string(text)));
}

// Nothing is looked up here: unknown or repeated fields come to light when Arguments is called.
// The environment is kept in the node for that purpose.
Reference Record_Pattern(const Source::Source_Location& location, std::string_view name, const Record_Field_Array& fields,
                         Environment::Reference env) {
  return Allocate(Records::Instance(location, Names::To_Name(name), Record_Field_Array(fields.Elements()), env));
}

}  // namespace Brontel::Syntax::Patterns

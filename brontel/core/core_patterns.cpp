// Core patterns.
#include "brontel/core/core_patterns.hpp"

#include <algorithm>

#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Patterns {

// The builders fill only the fields that belong to their tag and pass placeholders for the others,
// so Tag has to be checked before any other field is read. Arg_Count takes its size from con_args
// before the vector is moved into Con_Args; this holds because members are initialized in
// declaration order, and Arg_Count is declared first.
Instance::Instance(Pattern_Tag tag, Literals::Instance literal, Names::Name var_id, Names::Name con_id,
                   std::vector<Names::Name> con_args)
    : Tag(tag),
      Arg_Count(static_cast<std::int32_t>(con_args.size())),
      Pattern_Id(Core::Typeable::New_Id()),
      Literal_Value(std::move(literal)),
      Var_Id(var_id),
      Con_Id(con_id),
      Con_Args(std::move(con_args)) {}

std::string Instance::Show() const {
  switch (Tag) {
    case Pattern_Tag::PVAR: return Names::To_String(Var_Id);
    case Pattern_Tag::PLIT: return Literal_Value.Image;
    case Pattern_Tag::PCON: {
      std::string text = Names::To_String(Con_Id);
      // Arguments are plain names, never nested patterns, so no parentheses are needed: Cons over
      // x and xs gives "Cons x xs".
      for (const Names::Name a : Con_Args) text += " " + Names::To_String(a);
      return text;
    }
  }
  return {};
}

// A wildcard is still a PVAR, so Is_Variable holds for it too and Binds treats it like any other
// variable.
bool Instance::Is_Wildcard() const { return Tag == Pattern_Tag::PVAR && Names::To_String(Var_Id) == "_"; }

Names::Name Instance::Variable_Name() const {
  Kelm::Require(Is_Variable(), "Brontel.Core.Patterns.Variable_Name: not a variable pattern");
  return Var_Id;
}

Names::Name Instance::Constructor_Name() const {
  Kelm::Require(Is_Constructor(), "Brontel.Core.Patterns.Constructor_Name: not a constructor pattern");
  return Con_Id;
}

Names::Name_Array Instance::Arguments() const {
  Kelm::Require(Is_Constructor(), "Brontel.Core.Patterns.Arguments: not a constructor pattern");
  return Names::Name_Array(Con_Args);
}

Literals::Instance Instance::Literal() const {
  Kelm::Require(Is_Literal(), "Brontel.Core.Patterns.Literal: not a literal pattern");
  return Literal_Value;
}

// The builders call this on a temporary that dies at the end of their return statement, so the
// pointer handed out has to be the allocator's and not this.
const Instance* Instance::Allocate() const { return Patterns::Allocator().Allocate(*this); }

const Instance* Literal_Pattern(const Literals::Instance& literal) {
  return Instance(Pattern_Tag::PLIT, literal, 0, 0, {}).Allocate();
}

const Instance* Variable_Pattern(Names::Name name) {
  // 0 fills the name fields that a tag does not use, so it cannot be a real name.
  Kelm::Require(name > 0, "Brontel.Core.Patterns.Variable_Pattern: name not positive");
  return Instance(Pattern_Tag::PVAR, Literals::Integer_Literal(""), name, 0, {}).Allocate();
}

const Instance* Constructor_Pattern(Names::Name constructor, const Names::Name_Array& arguments) {
  Kelm::Require(constructor > 0, "Brontel.Core.Patterns.Constructor_Pattern: constructor name not positive");
  for (const Names::Name a : arguments.Elements())
    Kelm::Require(a > 0, "Brontel.Core.Patterns.Constructor_Pattern: argument name not positive");
  return Instance(Pattern_Tag::PCON, Literals::Integer_Literal(""), 0, constructor, arguments.Elements()).Allocate();
}

// Refers_To prunes an alternative's expression by this test, while Walk_Scopes spells out the same
// rule by tag to count hidings; a new kind of binding pattern has to be added in both.
bool Binds(const Instance& pattern, Names::Name name) {
  switch (pattern.Tag) {
    case Pattern_Tag::PVAR: return pattern.Var_Id == name;
    case Pattern_Tag::PCON: return std::find(pattern.Con_Args.begin(), pattern.Con_Args.end(), name) != pattern.Con_Args.end();
    case Pattern_Tag::PLIT: return false;
  }
  return false;
}

}  // namespace Brontel::Core::Patterns

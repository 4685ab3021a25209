// Pattern nodes: variables (the wildcard is "_"), constructors, literals, as-patterns and record patterns, and their Core patterns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "brontel/core/core_patterns.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"
#include "brontel/syntax/syntax.hpp"

namespace Brontel::Syntax::Patterns {

class Instance;
using Reference = const Instance*;
// Indexed from 1.
using Reference_Array = Bounded_Array<Reference>;

// One field of a record pattern as written; a fresh one has neither.
struct Record_Field {
  Names::Name Label = 0;  // possibly qualified (M.x)
  Reference Pattern = nullptr;
};
using Record_Field_Array = Bounded_Array<Record_Field>;

// Each kind answers true to exactly one of the four questions. The
// accessors check, on every call, that the node is of their kind: a call on
// another kind fails with an Assertion_Error and changes nothing.
class Instance : public Syntax::Instance, public Showable::Abstraction {
 public:
  using Syntax::Instance::Instance;

  virtual bool Is_Variable() const { return false; }
  virtual bool Is_Constructor() const { return false; }
  virtual bool Is_Literal() const { return false; }
  virtual bool Is_As_Pattern() const { return false; }
  // Precondition: Is_Variable.
  std::string Variable_Name() const;
  // Precondition: Is_Constructor.
  std::string Constructor_Name() const;
  // A fresh array from 1. Precondition: Is_Constructor.
  Reference_Array Arguments() const;
  // Precondition: Is_Literal.
  Syntax::Literal_Class Literal_Class() const;
  // Empty for a character. Precondition: Is_Literal.
  std::string Literal_Image() const;
  // Precondition: Is_As_Pattern.
  std::string As_Name() const;
  Reference Inner() const;
  virtual Reference To_Reference() const { return this; }
  // A new Core pattern. Only flat patterns have one: a constructor's
  // arguments must be variables, and an as-pattern has none.
  virtual const Core::Patterns::Instance* To_Core() const = 0;

  std::string Show() const override { return Show_Tree(*this); }
  virtual Show_Level Level() const = 0;
  virtual void Parts(Show_Parts<Instance>& parts) const = 0;

 protected:
  virtual std::string Get_Variable_Name() const { return {}; }
  virtual std::string Get_Constructor_Name() const { return {}; }
  virtual Reference_Array Get_Arguments() const { return {}; }
  virtual Syntax::Literal_Class Get_Literal_Class() const { return Syntax::Literal_Class::Integer_Literal; }
  virtual std::string Get_Literal_Image() const { return {}; }
  virtual std::string Get_As_Name() const { return {}; }
  virtual Reference Get_Inner() const { return nullptr; }
};

namespace Variables {
class Instance : public Patterns::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name) : Patterns::Instance(location), Name(name) {}
  bool Is_Variable() const override { return true; }
  const Core::Patterns::Instance* To_Core() const override;
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Patterns::Instance>& parts) const override;

  Names::Name Name;

 protected:
  std::string Get_Variable_Name() const override { return Names::To_String(Name); }
};
}  // namespace Variables

namespace Constructors {
class Instance : public Patterns::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name, Reference_Array args)
      : Patterns::Instance(location), Arg_Count(static_cast<std::int32_t>(args.Length())), Name(name), Args(std::move(args)) {}
  bool Is_Constructor() const override { return true; }
  // Precondition: every argument is a variable pattern.
  const Core::Patterns::Instance* To_Core() const override;
  Show_Level Level() const override { return Arg_Count == 0 ? Show_Level::Atom : Show_Level::Application; }
  void Parts(Show_Parts<Patterns::Instance>& parts) const override;

  std::int32_t Arg_Count;
  Names::Name Name;
  Reference_Array Args;

 protected:
  std::string Get_Constructor_Name() const override { return Names::To_String(Name); }
  Reference_Array Get_Arguments() const override { return Reference_Array(Args.Elements()); }
};
}  // namespace Constructors

namespace Literals {
class Instance : public Patterns::Instance {
 public:
  Instance(const Source::Source_Location& location, Syntax::Literal_Class literal_class, std::int32_t code,
           std::string image)
      : Patterns::Instance(location), Class(literal_class), Code(code), Image(std::move(image)) {}
  bool Is_Literal() const override { return true; }
  const Core::Patterns::Instance* To_Core() const override;
  Show_Level Level() const override;
  void Parts(Show_Parts<Patterns::Instance>& parts) const override;

  Syntax::Literal_Class Class;
  std::int32_t Code;
  std::string Image;

 protected:
  Syntax::Literal_Class Get_Literal_Class() const override { return Class; }
  std::string Get_Literal_Image() const override { return Image; }
};
// One builder per class.
Reference Integer_Literal(const Source::Source_Location& location, std::string_view image);
Reference Float_Literal(const Source::Source_Location& location, std::string_view image);
// A negative code fails with a Constraint_Error.
Reference Character_Literal(const Source::Source_Location& location, std::int64_t code);
}  // namespace Literals

namespace As_Patterns {
class Instance : public Patterns::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name, Reference inner)
      : Patterns::Instance(location), Name(name), Inner_Pattern(inner) {}
  bool Is_As_Pattern() const override { return true; }
  // Always a Constraint_Error: as-patterns are removed before Core.
  const Core::Patterns::Instance* To_Core() const override;
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Patterns::Instance>& parts) const override;

  Names::Name Name;
  Reference Inner_Pattern;

 protected:
  std::string Get_As_Name() const override { return Names::To_String(Name); }
  Reference Get_Inner() const override { return Inner_Pattern; }
};
}  // namespace As_Patterns

// K { l1 = p1, .. }: to its readers a constructor pattern with one argument
// per constructor field, in declaration order, wildcards where no field is
// named. Its diagnostics are reported once, by the first Arguments that
// finds the data type; copies of the node share that memory.
namespace Records {
class Instance : public Patterns::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name, Record_Field_Array fields,
           Environment::Reference env)
      : Patterns::Instance(location),
        Count(static_cast<std::int32_t>(fields.Length())),
        Name(name),
        Fields(std::move(fields)),
        Env(env),
        Reported(std::make_shared<bool>(false)) {}
  bool Is_Constructor() const override { return true; }
  const Core::Patterns::Instance* To_Core() const override;
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Patterns::Instance>& parts) const override;

  std::int32_t Count;
  Names::Name Name;
  Record_Field_Array Fields;
  Environment::Reference Env;  // may be null
  std::shared_ptr<bool> Reported;

 protected:
  std::string Get_Constructor_Name() const override { return Names::To_String(Name); }
  Reference_Array Get_Arguments() const override;
};
}  // namespace Records

// Builders; every name text is interned.
Reference Variable(const Source::Source_Location& location, std::string_view name);
// The variable pattern "_".
Reference Wildcard(const Source::Source_Location& location);
Reference Constructor(const Source::Source_Location& location, std::string_view name, const Reference_Array& args);
Reference As_Pattern(const Source::Source_Location& location, std::string_view name, Reference inner);
Reference Integer_Literal(const Source::Source_Location& location, std::string_view image);
Reference Float_Literal(const Source::Source_Location& location, std::string_view image);
Reference Character_Literal(const Source::Source_Location& location, std::int64_t code);
// The list of its characters: ":" of each character's pattern and the rest,
// ending in "[]", every node at the one location.
Reference String_Literal(const Source::Source_Location& location, std::string_view text);
Reference Record_Pattern(const Source::Source_Location& location, std::string_view name, const Record_Field_Array& fields,
                         Environment::Reference env);

}  // namespace Brontel::Syntax::Patterns

// Expression nodes as the parser and the desugarings build them, their lowering to Core and their reading as patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brontel/core/core_expressions.hpp"
#include "brontel/core/environment_abstraction.hpp"
#include "brontel/foundations/bounded_arrays.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/foundations/showable.hpp"
#include "brontel/syntax/syntax.hpp"
#include "brontel/syntax/syntax_bindings.hpp"
#include "brontel/syntax/syntax_patterns.hpp"

namespace Brontel::Syntax::Expressions {

class Instance;
using Reference = const Instance*;
// Indexed from 1.
using Reference_Array = Bounded_Array<Reference>;

// One field of a record construction or update as written.
struct Record_Field {
  Names::Name Label = 0;  // possibly qualified (M.x)
  Reference Value = nullptr;
};
using Record_Field_Array = Bounded_Array<Record_Field>;

enum class Expression_Kind : std::uint8_t {
  Application,
  As_Pattern,
  Constructor,
  Lambda,
  Let,
  Literal,
  Variable,
  Record_Construction,
  Record_Update,
  Pattern_Bind
};

// Nodes are never changed after their builders return. Lowering reports
// source errors as diagnostics and goes on.
class Instance : public Syntax::Instance, public Showable::Abstraction {
 public:
  using Syntax::Instance::Instance;

  // A new Core expression; every Core node gets this node's location.
  virtual Core::Expressions::Instance* To_Core() const = 0;
  // The expression read in pattern position. The base reports "invalid
  // pattern" and answers a wildcard.
  virtual Patterns::Reference To_Pattern() const;
  // The negated literal, or none.
  virtual Reference Negated() const { return nullptr; }
  virtual Expression_Kind Kind() const = 0;

  std::string Show() const override { return Show_Tree(*this); }
  virtual Show_Level Level() const = 0;
  virtual void Parts(Show_Parts<Instance>& parts) const = 0;
};

namespace Applications {
// Made on the general heap: never recorded or counted by the syntax
// allocator (see Hold_Application).
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Reference left, Reference right)
      : Expressions::Instance(location), Left(left), Right(right) {}
  Core::Expressions::Instance* To_Core() const override;
  Patterns::Reference To_Pattern() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Application; }
  Show_Level Level() const override { return Show_Level::Application; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Reference Left;   // the function
  Reference Right;  // the argument
};
}  // namespace Applications

namespace As_Patterns {
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name, Reference inner)
      : Expressions::Instance(location), Name(name), Inner(inner) {}
  // Reports that an as-pattern is not an expression, then lowers Inner.
  Core::Expressions::Instance* To_Core() const override;
  Patterns::Reference To_Pattern() const override;
  Expression_Kind Kind() const override { return Expression_Kind::As_Pattern; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Names::Name Name;
  Reference Inner;
};
}  // namespace As_Patterns

namespace Constructors {
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name) : Expressions::Instance(location), Name(name) {}
  Core::Expressions::Instance* To_Core() const override;
  Patterns::Reference To_Pattern() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Constructor; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Names::Name Name;
};
// The text of a constructor node's name; empty for any other node.
std::string Constructor_Name(const Expressions::Instance& expression);
}  // namespace Constructors

namespace Lambdas {
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Patterns::Reference pat, Reference expr)
      : Expressions::Instance(location), Pat(pat), Expr(expr) {}
  // Only over a variable pattern; any other is a Constraint_Error.
  Core::Expressions::Instance* To_Core() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Lambda; }
  Show_Level Level() const override { return Show_Level::Open; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Patterns::Reference Pat;
  Reference Expr;
};
}  // namespace Lambdas

namespace Lets {
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Bindings::Reference bindings, Reference expr)
      : Expressions::Instance(location), Bindings(bindings), Expr(expr) {}
  Core::Expressions::Instance* To_Core() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Let; }
  Show_Level Level() const override { return Show_Level::Open; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Bindings::Reference Bindings;
  Reference Expr;
};
}  // namespace Lets

namespace Literals {
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Syntax::Literal_Class literal_class, std::int32_t index,
           std::string image)
      : Expressions::Instance(location), Class(literal_class), Index(index), Image(std::move(image)) {}
  Core::Expressions::Instance* To_Core() const override;
  Patterns::Reference To_Pattern() const override;
  // An integer or float literal with its leading "-" added or removed.
  Reference Negated() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Literal; }
  Show_Level Level() const override;
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Syntax::Literal_Class Class;
  std::int32_t Index;  // a character's code, else 0
  std::string Image;   // as written; empty for a character
};
}  // namespace Literals

namespace Variables {
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Names::Name name) : Expressions::Instance(location), Name(name) {}
  Core::Expressions::Instance* To_Core() const override;
  Patterns::Reference To_Pattern() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Variable; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;
  // The text of Name.
  std::string Name_Text() const { return Names::To_String(Name); }

  Names::Name Name;
};
}  // namespace Variables

// Builders: the location first; name texts are interned.
Reference Apply(const Source::Source_Location& location, Reference left, Reference right);
Reference Constructor(const Source::Source_Location& location, std::string_view name);
Reference Integer_Literal(const Source::Source_Location& location, std::string_view image);
Reference Float_Literal(const Source::Source_Location& location, std::string_view image);
// A negative code fails with a Constraint_Error.
Reference Character_Literal(const Source::Source_Location& location, std::int64_t code);
Reference String_Literal(const Source::Source_Location& location, std::string_view text);
Reference Variable(const Source::Source_Location& location, std::string_view name);
Reference Lambda(const Source::Source_Location& location, Patterns::Reference pat, Reference body);
Reference Let(const Source::Source_Location& location, Bindings::Reference bindings, Reference body);
Reference As_Pattern(const Source::Source_Location& location, std::string_view name, Reference inner);
// The pattern p of a do statement p <- value, the rest of the block, the
// bind operator, the fail function, and the module's environment (may be
// null).
Reference Pattern_Bind(const Source::Source_Location& location, Patterns::Reference pattern, Reference value,
                       Reference rest, Reference bind, Reference fail, Environment::Reference env);
Reference Record_Construction(const Source::Source_Location& location, std::string_view constructor,
                              const Record_Field_Array& fields, Environment::Reference env);
Reference Record_Update(const Source::Source_Location& location, Reference value, const Record_Field_Array& fields,
                        Environment::Reference env);

// The arguments of an application spine in source order (f a b c gives a,
// b, c); empty for any other node.
Reference_Array Arguments(const Instance& expression);
// The variable at the head of an application spine; empty when the head is
// not a variable.
std::string Head_Name(const Instance& expression);

}  // namespace Brontel::Syntax::Expressions

// Record construction K { l = e, .. } and record update e { l = e, .. }: their lowering to Core and, for a construction, its reading as a record pattern.
#pragma once

#include <cstdint>

#include "brontel/syntax/syntax_expressions.hpp"

namespace Brontel::Syntax::Expressions::Records {

// Lowers to the constructor applied to one argument per field in
// declaration order; a field not given becomes a call of the Prelude's error
// that fails only when the field is demanded.
class Construction_Instance : public Expressions::Instance {
 public:
  Construction_Instance(const Source::Source_Location& location, Names::Name constructor, Record_Field_Array fields,
                        Environment::Reference env)
      : Expressions::Instance(location),
        Count(static_cast<std::int32_t>(fields.Length())),
        Constructor(constructor),
        Fields(std::move(fields)),
        Env(env) {}
  Core::Expressions::Instance* To_Core() const override;
  // A record pattern of the fields read as patterns.
  Patterns::Reference To_Pattern() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Record_Construction; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  std::int32_t Count;
  Names::Name Constructor;  // as written, possibly qualified
  Record_Field_Array Fields;
  Environment::Reference Env;  // may be null
};

// Lowers to a local function with one equation per constructor that has all
// the given fields, applied to the value; after any error, to the value.
class Update_Instance : public Expressions::Instance {
 public:
  Update_Instance(const Source::Source_Location& location, Reference value, Record_Field_Array fields,
                  Environment::Reference env)
      : Expressions::Instance(location),
        Count(static_cast<std::int32_t>(fields.Length())),
        Value(value),
        Fields(std::move(fields)),
        Env(env) {}
  Core::Expressions::Instance* To_Core() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Record_Update; }
  Show_Level Level() const override { return Show_Level::Atom; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  std::int32_t Count;
  Reference Value;
  Record_Field_Array Fields;
  Environment::Reference Env;  // may be null
};

}  // namespace Brontel::Syntax::Expressions::Records

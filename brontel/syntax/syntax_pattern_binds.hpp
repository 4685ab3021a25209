// The do statement p <- e whose pattern is not a plain variable, with the rest of its block: a local function bound with the monad's bind.
#pragma once

#include "brontel/syntax/syntax_expressions.hpp"

namespace Brontel::Syntax::Expressions::Pattern_Binds {

// Lowers to let f p = rest; f _ = fail M in (>>=) e f, the second equation
// only where the pattern can fail; M gives the statement's position and
// ": Pattern match failure in do expression".
class Instance : public Expressions::Instance {
 public:
  Instance(const Source::Source_Location& location, Patterns::Reference pattern, Reference value, Reference rest,
           Reference bind, Reference fail, Environment::Reference env)
      : Expressions::Instance(location), Pattern(pattern), Value(value), Rest(rest), Bind(bind), Fail(fail), Env(env) {}
  Core::Expressions::Instance* To_Core() const override;
  Expression_Kind Kind() const override { return Expression_Kind::Pattern_Bind; }
  Show_Level Level() const override { return Show_Level::Open; }
  void Parts(Show_Parts<Expressions::Instance>& parts) const override;

  Patterns::Reference Pattern;
  Reference Value;
  Reference Rest;
  Reference Bind;
  Reference Fail;
  Environment::Reference Env;  // may be null
};

// Whether a value can fail to match the pattern: never for a variable; for
// an as-pattern as its inner pattern; always for a literal; for a
// constructor of a data type with one constructor (held in the
// environment's own table) only through its arguments, tried in order;
// always for any other constructor. Asking a record pattern for its
// arguments may report its diagnostics.
bool Can_Fail(Patterns::Reference pattern, const Environment::Abstraction* env);

}  // namespace Brontel::Syntax::Expressions::Pattern_Binds

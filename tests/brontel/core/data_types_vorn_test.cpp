// Tests of Scott-encoded constructors translated, compiled and run on the machine.
#include <gtest/gtest.h>

#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/calculus_to_vorn.hpp"
#include "tests/brontel/core/data_type_support.hpp"
#include "vorn/handles.hpp"

using namespace Data_Type_Support;

namespace {

Vorn::Object Install(const Vorn::Handles::Handle& h, Brontel::Calculus::Term t) {
  return Brontel::Calculus::Install(h, t, [&](std::string_view name) { return Vorn::Handles::Lookup(h, name); });
}

Vorn::Object Reduce(const Vorn::Handles::Handle& h, std::initializer_list<Vorn::Object> application) {
  bool first = true;
  for (Vorn::Object x : application) {
    Vorn::Handles::Push(h, x);
    if (!first) Vorn::Handles::Apply(h);
    first = false;
  }
  Vorn::Handles::Evaluate(h);
  return Vorn::Handles::Pop(h);
}

}  // namespace

TEST(Data_Types_On_The_Machine, Just_Five_Applied_To_Zero_And_I_Is_Five) {
  const D::Instance* maybe = Maybe();
  const Vorn::Handles::Handle h = Vorn::Handles::Create(10000);
  const Vorn::Object just = Install(h, D::Con_Defn(*maybe, 2));
  const Vorn::Object nothing = Install(h, D::Con_Defn(*maybe, 1));
  const Vorn::Object i = Vorn::Combinator_Object(Vorn::Comb_I);
  const Vorn::Object k = Vorn::Combinator_Object(Vorn::Comb_K);
  EXPECT_EQ(Reduce(h, {just, Vorn::To_Object(5), Vorn::To_Object(0), i}), Vorn::To_Object(5));
  // Nothing selects the first continuation.
  EXPECT_EQ(Reduce(h, {nothing, Vorn::To_Object(0), i}), Vorn::To_Object(0));
  // Just x applied to a default and a function gives the function of x.
  EXPECT_EQ(Reduce(h, {just, Vorn::To_Object(7), Vorn::To_Object(0), k, Vorn::To_Object(9)}), Vorn::To_Object(7));
}

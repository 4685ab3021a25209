// The desugarings' own placing of nodes; what each form becomes is tested through the parser that reads it.
#include "brontel/syntax/syntax_desugaring.hpp"

#include <gtest/gtest.h>

#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
namespace DS = Brontel::Syntax::Desugaring;
namespace S = Brontel::Source;

namespace {

class Desugaring : public Syntax_Test {};

const SX::Instance* Function_Of(const SX::Instance* e) {
  return dynamic_cast<const SX::Applications::Instance&>(*e).Left;
}

}  // namespace

TEST_F(Desugaring, Apply_Arguments_Places_Each_Application_At_Its_Argument) {
  const S::Source_Location at_a = S::To_Location("M.hs", 1, 3);
  const S::Source_Location at_b = S::To_Location("M.hs", 2, 7);
  const DS::Expression f = SX::Variable(S::To_Location("M.hs", 1, 1), "f");
  const DS::Expression e = DS::Apply_Arguments(f, {SX::Variable(at_a, "a"), SX::Variable(at_b, "b")});
  EXPECT_EQ(e->Show(), "f a b");
  EXPECT_EQ(S::Line(e->Location), 2);
  EXPECT_EQ(S::Column(e->Location), 7);
  EXPECT_EQ(S::Column(Function_Of(e)->Location), 3);
  EXPECT_EQ(Function_Of(Function_Of(e)), f);
  EXPECT_EQ(DS::Apply_Arguments(f, {}), f);
}

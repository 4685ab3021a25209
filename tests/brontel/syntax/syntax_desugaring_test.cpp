// The desugarings' own placing of nodes; what each form becomes is tested through the parser that reads it.
#include "brontel/syntax/syntax_desugaring.hpp"

#include <gtest/gtest.h>

#include "tests/brontel/syntax/syntax_test_support.hpp"

using namespace Syntax_Test_Support;
namespace DS = Brontel::Syntax::Desugaring;
namespace Src = Brontel::Source;

namespace {

class Desugaring : public Syntax_Test {};

// Casting to a reference makes a node that is not an application throw std::bad_cast, so a wrong
// tree shape fails the test instead of yielding a null pointer; e itself must not be null.
const SE::Instance* Function_Of(const SE::Instance* e) {
  return dynamic_cast<const SE::Applications::Instance&>(*e).Left;
}

}  // namespace

// The three positions differ, so each node's origin shows: (f a) b sits at b's 2:7 and the inner f
// a at a's column 3, not at f's column 1. The last two checks compare pointers: f is reused as it
// is, and an empty argument list gives back f itself with no node around it.
TEST_F(Desugaring, Apply_Arguments_Places_Each_Application_At_Its_Argument) {
  const Src::Source_Location at_a = Src::To_Location("M.hs", 1, 3);
  const Src::Source_Location at_b = Src::To_Location("M.hs", 2, 7);
  const DS::Expression f = SE::Variable(Src::To_Location("M.hs", 1, 1), "f");
  const DS::Expression e = DS::Apply_Arguments(f, {SE::Variable(at_a, "a"), SE::Variable(at_b, "b")});
  EXPECT_EQ(e->Show(), "f a b");
  EXPECT_EQ(Src::Line(e->Location), 2);
  EXPECT_EQ(Src::Column(e->Location), 7);
  EXPECT_EQ(Src::Column(Function_Of(e)->Location), 3);
  EXPECT_EQ(Function_Of(Function_Of(e)), f);
  EXPECT_EQ(DS::Apply_Arguments(f, {}), f);
}

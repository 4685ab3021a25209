// Tests of binding-group inference: generalised components, explicit signatures and their failure texts.
#include "brontel/core/core_binding_groups_inference.hpp"

#include <gtest/gtest.h>

#include "tests/brontel/core/diagnostics_support.hpp"
#include "tests/brontel/core/inference_support.hpp"

using namespace Inference_Support;

namespace {

struct Fixture {
  Class_Environment_Support::Test_Classes classes = Prelude_Classes();
  Inf::Inference_Context ctx = Inf::Initial_Context(Prelude());
  Diagnostics_Support::Collector collect;
  Fixture() { ctx.Set_Classes(&classes); }
};

}  // namespace

TEST(Core_Binding_Groups_Inference, Scratch) {
  Fixture f;
  // map f = let go [] = []; go (y:ys) = f y : go ys in go
  const B::Instance* go = Implicit("go", {Alt(PC("[]"), C("[]")),
                                          Alt(PC(":", {"y", "ys"}), Ap(C(":"), {Ap(V("f"), V("y")), Ap(V("go"), V("ys"))}))});
  const B::Instance* mymap = Implicit("mymap", {Alt(PV("f"), Let(Group_Of({}, {{go}}), V("go")))});
  const B::Instance* even = Implicit("even", {Alt(PI("0"), C("True")), Alt(PV("n"), Ap(V("odd"), Ap(V("-"), {V("n"), Int("1")})))});
  const B::Instance* odd = Implicit("odd", {Alt(PI("0"), C("False")), Alt(PV("n"), Ap(V("even"), Ap(V("-"), {V("n"), Int("1")})))});
  const B::Instance* two = Implicit("two", {A::New_Body_Alt(Ap(V("+"), {Int("1"), Int("1")}))});
  const B::Instance* half = Implicit("half", {A::New_Body_Alt(Ap(V("/"), {Int("1"), Int("2")}))});
  const B::Instance* ident = Implicit("ident", {Alt(PV("x"), V("x"))});
  const B::Instance* plus = Implicit("plus", {Alt(PV("x"), Ap(V("+"), {V("x"), V("x")}))});
  Inf::Inference_Context& ctx = f.ctx;
  Brontel::Core::Binding_Groups::Inference::Infer(ctx, *Group_Of({}, {{mymap}, {even, odd}, {two}, {half}, {ident}, {plus}}));
  for (auto n : {"mymap", "even", "odd", "two", "half", "ident", "plus"}) std::cout << n << " :: " << Scheme_Of(ctx, n) << "\n";
  std::cout << ctx.Success() << ctx.Rejected() << " " << ctx.Error_Message() << " preds " << Predicates_Text(ctx) << "\n";
  for (auto& d : f.collect.Diagnostics()) std::cout << d.Message << "\n";
}

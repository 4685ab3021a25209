// Measures type inference of two chains whose types share their parts:
//   f = id id ... id                       (N ids)
//   f0 = \x -> x; f1 = f0 f0; ... fN = fN-1 fN-1   (one component each)
// and prints, for each N, the fastest of ROUNDS inferences and the type pool
// bytes one inference made. A chain whose inference took longer than LIMIT
// seconds stops there: the sizes after it are not tried. Last, for the cost
// of ordinary small types, the fastest of ROUNDS inferences of 1,000 groups
// of everyday bindings (map by a local recursion, even and odd, overloaded
// arithmetic and show, an identity), each group in a context of its own.
//
// usage: inference_chain_bench [ROUNDS [LIMIT]]   (defaults 3 10)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "brontel/core/core_binding_groups_inference.hpp"
#include "brontel/core/core_inference.hpp"
#include "brontel/core/core_qualified_types.hpp"
#include "brontel/core/core_schemes.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/foundations/core_types.hpp"
#include "tests/brontel/core/core_node_support.hpp"
#include "tests/brontel/core/inference_support.hpp"

namespace {

using namespace Inference_Support;
namespace BI = Brontel::Core::Binding_Groups::Inference;

using Clock = std::chrono::steady_clock;

// id :: a -> a and nothing else.
const TE::Instance* With_Id() { return TE::Insert_Named(TE::Empty(), "id", Over(Fn(Var("a"), Var("a")))); }

const BG::Instance* Id_Chain(int n) {
  CE::Instance* chain = V("id");
  for (int k = 1; k < n; ++k) chain = Ap(chain, V("id"));
  return Group({Bind("f", chain)});
}

const BG::Instance* Let_Chain(int n) {
  BG::Instance_Builder builder;
  BG::Add_Implicit(builder, Bindings({Implicit("f0", {Alt(PV("x"), V("x"))})}));
  for (int k = 1; k <= n; ++k) {
    const std::string previous = "f" + std::to_string(k - 1);
    BG::Add_Implicit(builder, Bindings({Bind("f" + std::to_string(k), Ap(V(previous), V(previous)))}));
  }
  return BG::Build(builder);
}

struct Run {
  double Seconds;
  std::int64_t Bytes;
  std::string Outcome;  // the scheme, or what went wrong (on one line)
};

// One inference of a new chain, its nodes made in a scratch level of the pool
// and given back afterwards, so that no run leaves the next one less room.
Run Infer_Once(const BG::Instance* (*chain)(int), int n, const std::string& name) {
  const BG::Instance* group = chain(n);
  Inf::Inference_Context ctx = Inf::Initial_Context(With_Id());
  CT::Enter_Scratch();
  const Clock::time_point start = Clock::now();
  std::string outcome;
  try {
    BI::Infer(ctx, *group);
    if (!ctx.Success()) {
      outcome = ctx.Error_Message();
    } else {
      const Sch::Instance* s = TE::Find(ctx.Type_Env(), Nm(name));
      outcome = s == nullptr ? "unbound" : s->Show();
    }
  } catch (const std::exception& e) {
    outcome = e.what();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::int64_t bytes = CT::Type_Pool_Statistics().Scratch_Bytes;
  CT::Leave_Scratch();
  for (char& c : outcome)
    if (c == '\n') c = ' ';
  if (outcome.size() > 60) outcome = outcome.substr(0, 60) + "...";
  return {seconds, bytes, outcome};
}

// The fastest of the rounds; a round over the limit or with a wrong scheme
// ends the rounds and is the one reported.
Run Measure(const char* label, const BG::Instance* (*chain)(int), int n, const std::string& name, int rounds,
            double limit) {
  Run best{1e300, 0, ""};
  for (int r = 0; r < rounds; ++r) {
    const Run run = Infer_Once(chain, n, name);
    if (run.Seconds < best.Seconds) best = run;
    if (run.Seconds > limit || run.Outcome != "a -> a") {
      best = run;
      break;
    }
  }
  std::printf("| %s | %d | %.3f | %lld | %s |\n", label, n, best.Seconds * 1000.0, static_cast<long long>(best.Bytes),
              best.Outcome.c_str());
  std::fflush(stdout);
  return best;
}

// One group of everyday bindings, its names ending in the suffix.
const BG::Instance* Everyday_Group(const std::string& k) {
  CE::Instance* cons = Ap(C(":"), {Ap(V("f"), V("y")), Ap(V("go"), V("ys"))});
  const CB::Instance* go = Implicit("go", {Alt(PC("[]"), C("[]")), Alt(PC(":", {"y", "ys"}), cons)});
  const CB::Instance* mymap = Implicit("mymap" + k, {Alt(PV("f"), Let(Group_Of({}, {{go}}), V("go")))});
  auto parity = [&k](const std::string& name, const std::string& other, const std::string& at_zero) {
    CE::Instance* down = Ap(V(other + k), Ap(V("-"), {V("n"), Int("1")}));
    return Implicit(name + k, {Alt(PI("0"), C(at_zero)), Alt(PV("n"), down)});
  };
  const CB::Instance* shown = Implicit("shown" + k, {A::New_Body_Alt(Ap(V("show"), Ap(V("+"), {Int("1"), Int("2")})))});
  const CB::Instance* two = Implicit("two" + k, {A::New_Body_Alt(Ap(V("+"), {Int("1"), Int("1")}))});
  const CB::Instance* ident = Implicit("ident" + k, {Alt(PV("x"), V("x"))});
  const CB::Instance* even = parity("even", "odd", "True");
  const CB::Instance* odd = parity("odd", "even", "False");
  return Group_Of({}, {{mymap}, {even, odd}, {shown}, {two}, {ident}});
}

// The fastest of the rounds, in milliseconds; negative when a scheme was wrong.
double Everyday(int groups, int rounds) {
  const Class_Environment_Support::Test_Classes classes = Prelude_Classes();
  const TE::Instance* prelude = Prelude();
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    std::vector<const BG::Instance*> made;
    for (int k = 0; k < groups; ++k) made.push_back(Everyday_Group(std::to_string(k)));
    std::vector<Inf::Inference_Context> contexts;
    contexts.reserve(static_cast<std::size_t>(groups));
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < groups; ++k) {
      contexts.push_back(Inf::Initial_Context(prelude));
      contexts.back().Set_Classes(&classes);
      BI::Infer(contexts.back(), *made[static_cast<std::size_t>(k)]);
    }
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() * 1000.0);
    for (int k = 0; k < groups; ++k) {
      const Inf::Inference_Context& ctx = contexts[static_cast<std::size_t>(k)];
      if (!ctx.Success() || Scheme_Of(ctx, "mymap" + std::to_string(k)) != "(a -> b) -> [a] -> [b]" ||
          Scheme_Of(ctx, "even" + std::to_string(k)) != "(Num a,Eq a) => a -> Bool")
        return -1;
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  const double limit = argc > 2 ? std::atof(argv[2]) : 10.0;
  if (rounds < 1 || limit <= 0) {
    std::fprintf(stderr, "usage: inference_chain_bench [ROUNDS [LIMIT]]\n");
    return 2;
  }
  std::printf("| chain | N | ms | pool bytes | scheme |\n|---|---:|---:|---:|---|\n");
  // A wrong scheme fails the run; a chain over the time limit only stops.
  bool all_right = true;
  for (int n : {10, 12, 14, 16, 18, 20, 22, 24, 26, 40, 100, 200, 400, 800}) {
    const Run run = Measure("id", Id_Chain, n, "f", rounds, limit);
    if (run.Outcome != "a -> a") all_right = false;
    if (run.Seconds > limit || !all_right) break;
  }
  for (int n : {10, 40, 100, 200, 400, 800, 1600}) {
    const Run run = Measure("let", Let_Chain, n, "f" + std::to_string(n), rounds, limit);
    if (run.Outcome != "a -> a") all_right = false;
    if (run.Seconds > limit || !all_right) break;
  }
  const double everyday = Everyday(1000, rounds);
  if (everyday < 0) {
    std::printf("everyday groups: a wrong scheme\n");
    return 1;
  }
  std::printf("everyday groups: 1000 in %.1f ms\n", everyday);
  return all_right ? 0 : 1;
}

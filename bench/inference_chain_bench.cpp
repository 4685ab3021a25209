// Measures type inference of two chains whose types share their parts:
//   f = id id ... id                       (N ids)
//   f0 = \x -> x; f1 = f0 f0; ... fN = fN-1 fN-1   (one component each)
// and prints, for each N, the fastest of ROUNDS inferences and the type pool
// bytes one inference made. A chain whose inference took longer than LIMIT
// seconds stops there: the sizes after it are not tried.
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

namespace {

using namespace Core_Node_Support;
namespace T = Brontel::Core::Types;
namespace Inf = Brontel::Core::Inference;
namespace Env = Brontel::Core::Type_Env;
namespace Sch = Brontel::Core::Schemes;
namespace QT = Brontel::Core::Qualified_Types;
namespace BI = Brontel::Core::Binding_Groups::Inference;

using Clock = std::chrono::steady_clock;

// id :: a -> a and nothing else.
const Env::Instance* With_Id() {
  const T::Reference a = T::Variable_Type(Brontel::Core::Tyvars::Tyvar(Nm("a"), Brontel::Core::Kinds::Star));
  const QT::Instance* q = QT::Qualified_Type(Brontel::Core::Predicates::Predicate_Array(), T::Function_Type(a, a));
  return Env::Insert_Named(Env::Empty(), "id", Sch::Quantify(q->Tyvars(), q));
}

const G::Instance* Id_Chain(int n) {
  E::Instance* chain = V("id");
  for (int k = 1; k < n; ++k) chain = Ap(chain, V("id"));
  return Group({Bind("f", chain)});
}

const G::Instance* Let_Chain(int n) {
  G::Instance_Builder builder;
  G::Add_Implicit(builder, Bindings({B::New_Implicit(Nm("f0"), Alts({A::New_Alt(Pat::Variable_Pattern(Nm("x")), V("x"))}), false)}));
  for (int k = 1; k <= n; ++k) {
    const std::string previous = "f" + std::to_string(k - 1);
    G::Add_Implicit(builder, Bindings({Bind("f" + std::to_string(k), Ap(V(previous), V(previous)))}));
  }
  return G::Build(builder);
}

std::int64_t Pool_Bytes() {
  const T::Pool_Statistics s = T::Type_Pool_Statistics();
  return s.Permanent_Bytes + s.Scratch_Bytes;
}

struct Run {
  double Seconds;
  std::int64_t Bytes;
  std::string Outcome;  // the scheme, or what went wrong
};

Run Infer_Once(const G::Instance* group, const std::string& name) {
  Inf::Inference_Context ctx = Inf::Initial_Context(With_Id());
  const std::int64_t before = Pool_Bytes();
  const Clock::time_point start = Clock::now();
  try {
    BI::Infer(ctx, *group);
  } catch (const std::exception& e) {
    return {std::chrono::duration<double>(Clock::now() - start).count(), Pool_Bytes() - before, e.what()};
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::string outcome;
  if (!ctx.Success()) {
    outcome = ctx.Error_Message();
  } else {
    const Sch::Instance* s = Env::Find(ctx.Type_Env(), Nm(name));
    outcome = s == nullptr ? "unbound" : s->Show();
  }
  return {seconds, Pool_Bytes() - before, outcome};
}

// The fastest of the rounds; a round over the limit or with a wrong scheme
// ends the rounds and is the one reported.
Run Measure(const char* chain, int n, const G::Instance* group, const std::string& name, int rounds, double limit) {
  Run best{1e300, 0, ""};
  for (int r = 0; r < rounds; ++r) {
    const Run run = Infer_Once(group, name);
    if (run.Seconds < best.Seconds) best = run;
    if (run.Seconds > limit || run.Outcome != "a -> a") {
      best = run;
      break;
    }
  }
  std::printf("| %s | %d | %.3f | %lld | %s |\n", chain, n, best.Seconds * 1000.0, static_cast<long long>(best.Bytes),
              best.Outcome.c_str());
  std::fflush(stdout);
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
    const Run run = Measure("id", n, Id_Chain(n), "f", rounds, limit);
    if (run.Outcome != "a -> a") all_right = false;
    if (run.Seconds > limit || !all_right) break;
  }
  for (int n : {10, 40, 100, 200, 400, 800, 1600}) {
    const Run run = Measure("let", n, Let_Chain(n), "f" + std::to_string(n), rounds, limit);
    if (run.Outcome != "a -> a") all_right = false;
    if (run.Seconds > limit || !all_right) break;
  }
  return all_right ? 0 : 1;
}

// Measures the Core node allocator: N nodes allocated, every tenth kept, one
// prune, for doubling N; prints the time per node of each phase, which stays
// flat when the cost is linear in the number of nodes.
//
// usage: allocator_bench [N [ROUNDS]]   (defaults 1000000 3: N/4, N/2, N, 2N)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "brontel/core/allocator.hpp"

namespace {

struct Node {
  virtual ~Node() = default;
  long Value = 0;
};
struct Leaf final : Node {
  long Extra[3] = {};
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Times {
  double Allocate, Keep, Prune;
};

// One round over a new allocator; the kept nodes are freed afterwards.
Times Round(long n) {
  Brontel::Allocator<Node> allocator("bench allocator:");
  std::vector<Node*> nodes;
  nodes.reserve(static_cast<std::size_t>(n));
  const Clock::time_point start = Clock::now();
  for (long k = 0; k < n; ++k) nodes.push_back(allocator.Allocate(Leaf()));
  const Clock::time_point allocated = Clock::now();
  for (long k = 0; k < n; k += 10) allocator.Keep(nodes[static_cast<std::size_t>(k)]);
  const Clock::time_point kept = Clock::now();
  allocator.Prune();
  const Clock::time_point pruned = Clock::now();
  const long expected_frees = n - (n + 9) / 10;
  if (allocator.Free_Count() != expected_frees) {
    std::fprintf(stderr, "allocator_bench: %d frees, expected %ld\n", allocator.Free_Count(), expected_frees);
    std::exit(1);
  }
  for (long k = 0; k < n; k += 10) delete nodes[static_cast<std::size_t>(k)];
  return {Seconds(allocated - start), Seconds(kept - allocated), Seconds(pruned - kept)};
}

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (n < 4 || rounds < 1) {
    std::fprintf(stderr, "usage: allocator_bench [N [ROUNDS]]\n");
    return 2;
  }
  std::printf("%10s %8s %12s %12s %12s %12s\n", "nodes", "kept", "alloc ms", "keep ms", "prune ms", "ns/node");
  for (long size : {n / 4, n / 2, n, 2 * n}) {
    Times best{1e9, 1e9, 1e9};
    for (int r = 0; r < rounds; ++r) {
      const Times t = Round(size);
      best = {std::min(best.Allocate, t.Allocate), std::min(best.Keep, t.Keep), std::min(best.Prune, t.Prune)};
    }
    const double total = best.Allocate + best.Keep + best.Prune;
    std::printf("%10ld %8ld %12.1f %12.1f %12.1f %12.1f\n", size, (size + 9) / 10, best.Allocate * 1e3,
                best.Keep * 1e3, best.Prune * 1e3, total * 1e9 / static_cast<double>(size));
  }
  return 0;
}

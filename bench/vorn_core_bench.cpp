// Measures the machine core alone: a Y-based countdown built by hand as
// combinator cells, reduced with three small integer primitives, timed with
// the host's steady clock. Prints steps, cells, collections and rates.
//
// usage: vorn_core_bench [N [CORE_CELLS [REPEAT]]]   (defaults 10000000 262144 3)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "vorn/machines.hpp"
#include "vorn/objects.hpp"

namespace {

using namespace Vorn;
namespace M = Vorn::Machines;

std::int32_t Value(Object x) { return Vorn_Representation::To_Integer(x); }

class Binary final : public Primitive_Evaluator_Interface {
 public:
  explicit Binary(bool equal) : equal_(equal) {}
  std::size_t Arity() const override { return 2; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Strict}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& a, int) override {
    return equal_ ? To_Object(Value(a[0]) == Value(a[1]) ? 1 : 0) : To_Object(Value(a[0]) - Value(a[1]));
  }

 private:
  bool equal_;
};

// choose c a b: a when c is 0, else b.
class Choose final : public Primitive_Evaluator_Interface {
 public:
  std::size_t Arity() const override { return 3; }
  std::vector<Argument_Mode> Argument_Modes() const override { return {Strict, Lazy, Lazy}; }
  Object Evaluate(User_Data_Interface*, const Object_Array& a, int) override { return Value(a[0]) == 0 ? a[1] : a[2]; }
};

Object C(Combinator c) { return Combinator_Object(c); }

// Y (\f.\n. choose (equal n 0) (f (sub n 1)) n) n, abstracted:
// Y (C (B* S (S' choose (C equal 0)) (C B (C sub 1))) I) n.
Object Countdown(M::Instance& m, Object choose, Object equal, Object sub, std::int32_t n) {
  auto ap = [&m](Object f, Object x) { return M::Append(m, f, x); };
  const Object dec = ap(ap(C(Comb_C), sub), To_Object(1));
  const Object test = ap(ap(C(Comb_C), equal), To_Object(0));
  const Object select = ap(ap(C(Comb_S_Prime), choose), test);
  const Object body = ap(ap(C(Comb_C), ap(ap(ap(C(Comb_B_Star), C(Comb_S)), select), ap(ap(C(Comb_C), C(Comb_B)), dec))),
                         C(Comb_I));
  return ap(ap(C(Comb_Y), body), To_Object(n));
}

}  // namespace

int main(int argc, char** argv) {
  const std::int32_t n = argc > 1 ? std::atoi(argv[1]) : 10000000;
  const std::uint32_t core = argc > 2 ? static_cast<std::uint32_t>(std::atol(argv[2])) : 262144;
  const int repeat = argc > 3 ? std::atoi(argv[3]) : 3;
  try {
    for (int round = 0; round < repeat; ++round) {
      M::Instance m(core);
      M::Initialise(m);
      Binary equal(true), sub(false);
      Choose choose;
      const Object c = M::Add_Primitive(m, &choose);
      const Object e = M::Add_Primitive(m, &equal);
      const Object s = M::Add_Primitive(m, &sub);
      M::Push(m, Countdown(m, c, e, s, n));
      const std::uint64_t cells_before = m.Core.Stats.Alloc_Count;
      const auto start = std::chrono::steady_clock::now();
      M::Evaluate(m, nullptr, 0);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const Object value = M::Pop(m);
      const std::uint64_t cells = m.Core.Stats.Alloc_Count - cells_before;
      std::printf("countdown %d: value %d, %llu steps, %llu cells, %.3f s, %.1f Msteps/s, %.1f Mcells/s, %llu collections\n",
                  n, Value(value), static_cast<unsigned long long>(M::Steps(m)), static_cast<unsigned long long>(cells), seconds,
                  static_cast<double>(M::Steps(m)) / seconds / 1e6, static_cast<double>(cells) / seconds / 1e6,
                  static_cast<unsigned long long>(M::GC_Count(m)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn_core_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

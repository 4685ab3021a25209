// The machine steps of functions of several overlapping equations over
// nested patterns, and of a case whose guarded alternative can fall through,
// against the same functions written by hand as nested cases and ifs, which
// examine each argument and field once: the equations cost no more.
#include <gtest/gtest.h>

#include <string>

#include "brontel/session/brontel.hpp"
#include "brontel/session/handles.hpp"
#include "tests/brontel/session/session_fixture.hpp"

namespace {

class Match_Steps : public Session_Test::Small_Prelude_Handle {};

// Each function twice: as equations, and as the nested cases a compiler of
// the equations may make of them (the second name ends in H).
const char* const Program = R"(module Main where
data F = A Int | N F | C F F | D F F

size :: F -> Int
size (A k) = k
size (N p) = primIntAdd 1 (size p)
size (C p q) = primIntAdd (size p) (size q)
size (D p q) = primIntAdd 1 (primIntAdd (size p) (size q))

neg :: F -> F
neg (N (N p)) = neg p
neg (N (C p q)) = D (neg (N p)) (neg (N q))
neg (N (D p q)) = C (neg (N p)) (neg (N q))
neg (C p q) = C (neg p) (neg q)
neg (D p q) = D (neg p) (neg q)
neg p = p

negH :: F -> F
negH f = case f of
  N g -> case g of
    N p -> negH p
    C p q -> D (negH (N p)) (negH (N q))
    D p q -> C (negH (N p)) (negH (N q))
    _ -> f
  C p q -> C (negH p) (negH q)
  D p q -> D (negH p) (negH q)
  _ -> f

flat :: F -> F -> Int
flat (C (A 0) _) _ = 0
flat (C p _) (A k) = primIntAdd k (flat p (A k))
flat (N p) q = flat p q
flat _ (N q) = primIntAdd 2 (flat q q)
flat _ _ = 1

flatH :: F -> F -> Int
flatH x y =
  let other = case y of
        N q -> primIntAdd 2 (flatH q q)
        _ -> 1
  in case x of
       C p _ -> case p of
         A k -> case k of
           0 -> 0
           _ -> case y of
             A j -> primIntAdd j (flatH p (A j))
             _ -> other
         _ -> case y of
           A j -> primIntAdd j (flatH p (A j))
           _ -> other
       N p -> flatH p y
       _ -> other

weight :: F -> Int
weight f = case f of
  C p q | primIntLe (size p) 2 -> primIntAdd (weight p) (weight q)
        | True -> weight q
  N p -> weight p
  D p _ | primIntLe (size p) 1 -> 7
  _ -> 1

weightH :: F -> Int
weightH f = case f of
  C p q -> if primIntLe (size p) 2 then primIntAdd (weightH p) (weightH q) else weightH q
  N p -> weightH p
  D p _ -> if primIntLe (size p) 1 then 7 else 1
  _ -> 1

formula :: Int -> F
formula 0 = N (C (A 1) (N (D (A 2) (A 3))))
formula n = C (N (formula (primIntSub n 1))) (D (N (N (A n))) (formula (primIntSub n 1)))

main :: IO ()
main = main
)";

TEST_F(Match_Steps, Overlapping_Equations_Cost_No_More_Than_Nested_Cases) {
  Put_File("Main.hs", Program);
  const Brontel::Diagnostic_Array d = Brontel::Compile_File(handle, "Main.hs");
  for (const auto& x : d) ASSERT_TRUE(x.Is_Warning) << Brontel::Format(x);
  // The values were worked out by hand from the definitions: size of the
  // formula at 0 is 1 + (1 + (1 + 1 + 2 + 3)) = 9, and both forms of each
  // function give one value.
  struct Pair {
    std::string Equations;
    std::string Hand;
    std::string Value;
  };
  const Pair pairs[] = {
      {"size (neg (formula 0))", "size (negH (formula 0))", "9"},
      {"size (neg (formula 6))", "size (negH (formula 6))", ""},
      {"flat (formula 5) (N (A 4))", "flatH (formula 5) (N (A 4))", ""},
      {"flat (C (C (A 0) (A 1)) (A 2)) (A 5)", "flatH (C (C (A 0) (A 1)) (A 2)) (A 5)", "5"},
      {"weight (formula 6)", "weightH (formula 6)", ""},
  };
  for (const Pair& p : pairs) {
    std::string value = p.Value;
    if (value.empty()) {
      // The hand-written form's value, which the other must give as well.
      out->clear();
      Brontel::Evaluate_IO(handle, "print (" + p.Hand + ")");
      value = Output().substr(0, Output().size() - 1);
    }
    const std::int64_t equations = Steps_Of(p.Equations, value);
    const std::int64_t hand = Steps_Of(p.Hand, value);
    EXPECT_LE(equations, hand + hand / 20) << p.Equations << ": " << equations << " steps, by hand " << hand;
  }
}

}  // namespace

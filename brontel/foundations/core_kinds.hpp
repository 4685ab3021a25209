// Kinds: the kind of types and kind functions, each a small number shared by equal kinds.
#pragma once

#include <cstdint>
#include <string>

namespace Brontel::Core::Kinds {

// 0 is Star, the kind of types; N > 0 is entry N of the kind-function table.
using Kind = std::int32_t;

inline constexpr Kind Star = 0;

// The number of the kind Left -> Right, entered into the table when new.
// Precondition: both are kinds that exist.
Kind KFun(Kind left, Kind right);
// The two sides of a kind function. Precondition: K is not Star.
Kind Left(Kind k);
Kind Right(Kind k);
// «*», «*->*», «*->(*->*)»; the right operand is parenthesised when it is a
// kind function, the left never.
std::string Show(Kind k);
bool Is_Star(Kind k);

// What carries a kind: type constructors, type variables and types.
class Has_Kind {
 public:
  virtual ~Has_Kind() = default;
  virtual Kinds::Kind Kind() const = 0;
};

}  // namespace Brontel::Core::Kinds

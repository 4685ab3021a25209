// A census of the live cells: what holds them and what shape they have.
// A developer's measure of where a program's space goes; nothing on the
// reduction's or the collector's path calls it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kelm/base/line_sink.hpp"
#include "vorn/machines.hpp"

namespace Vorn::Census {

// Cells by the first root that reaches them, the roots taken in the
// collector's order: the four list registers, R(1) .. R(4) together, the
// environment's values, the extra roots.
struct Holders {
  std::uint64_t Stack = 0, Control = 0, Secondary_Stack = 0, Base = 0, R = 0, Environment = 0, Extra = 0;
};

// Live cells of one shape: the atom at the head of the cell's left spine and
// the cell's place on that spine (1 for the cell that applies the atom
// itself). A constructor value of the Scott encoding shows as its head's
// shape, K/1 for one of any but the first constructor with fields.
struct Shape {
  std::string Head;
  std::uint32_t Place = 0;
  std::uint64_t Cells = 0;
};

struct Instance {
  std::uint32_t Live = 0;  // the allocated cells of to-space
  Holders By_Holder;
  std::vector<Shape> Shapes;  // the most cells first, then by head and place
};

// Places beyond this are counted as one shape, of Place Deepest + 1.
constexpr std::uint32_t Deepest = 12;

// Takes the census of the machine's to-space; call it between operations,
// such as right after a collection, when every allocated cell is live.
Instance Take(const Machines::Instance& m, const Object_Array& extra_roots);

// Three lines: the live cells, their holders, and the Shapes most cells have.
void Report(const Instance& census, std::size_t shapes, const Kelm::Line_Sink& put_line);

}  // namespace Vorn::Census

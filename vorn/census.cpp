// The census of live cells: a marking walk from each root in the collector's
// order, and a count of every allocated cell by its spine's head.
#include "vorn/census.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "kelm/base/number_images.hpp"
#include "vorn/debug.hpp"

namespace Vorn::Census {

namespace {

// Marks the to-space cells reachable from x and not marked before; returns
// how many. An explicit stack, since a list is as deep as it is long.
std::uint64_t Mark_From(const Memory::Memory_Record& core, std::vector<bool>& marked, std::vector<Object>& pending,
                        Object x) {
  // Counts only what this call marks; cells marked from an earlier root are not counted again.
  std::uint64_t count = 0;
  pending.push_back(x);
  while (!pending.empty()) {
    const Object y = pending.back();
    pending.pop_back();
    if (!Is_Application(y) || !Memory::Is_Valid_Address(core, y)) continue;
    // The marks are indexed from the start of to-space, so the address check above must come
    // first.
    const std::uint32_t i = Cell_Index(y) - core.To_Space;
    // Stops at shared cells and also at cycles, which would otherwise keep the loop running for
    // good.
    if (marked[i]) continue;
    marked[i] = true;
    ++count;
    const Memory::Cell& cell = core.Core[Cell_Index(y)];
    pending.push_back(cell.Right);
    // Pushed last and so taken first: the left spine is followed before the arguments.
    pending.push_back(cell.Left);
  }
  return count;
}

// Expects a head that is no application. Integers of every value fall under one name, so they make
// one shape.
std::string Head_Image(Object head) {
  if (Is_Float(head)) return "float";
  if (!Is_Primitive(head)) return "integer";
  return Debug::Object_Image(head);
}

}  // namespace

Instance Take(const Machines::Instance& m, const Object_Array& extra_roots) {
  const Memory::Memory_Record& core = m.Core;
  Instance census;
  census.Live = Memory::Allocated(core);
  // One set of marks serves all the roots, so a cell reached from both Stack and R counts for
  // Stack alone. Changing the order of the calls below changes the figures.
  std::vector<bool> marked(census.Live, false);
  std::vector<Object> pending;
  const auto from = [&](Object x) { return Mark_From(core, marked, pending, x); };
  Holders& h = census.By_Holder;
  h.Stack = from(m.Internal[Machines::Stack]);
  h.Control = from(m.Internal[Machines::Control]);
  h.Secondary_Stack = from(m.Internal[Machines::Secondary_Stack]);
  h.Base = from(m.Internal[Machines::Base]);
  for (const Object r : m.R) h.R += from(r);
  for (const auto& binding : m.Environment) h.Environment += from(binding.second);
  for (const Object x : extra_roots) h.Extra += from(x);

  std::map<std::pair<std::string, std::uint32_t>, std::uint64_t> counts;
  // Goes over the allocated cells themselves, not the marks, so cells that no root reaches are
  // counted among the shapes too.
  for (std::uint32_t i = core.To_Space; i < core.Free; ++i) {
    Object x = core.Core[i].Left;
    // Place is the cell's position on its spine: in S f g the cell (S f) is at 1 and the one
    // applying it to g at 2.
    std::uint32_t place = 1;
    // The bound limits the cost of long spines and ends the walk on a cyclic one.
    while (Is_Application(x) && place <= Deepest) {
      x = core.Core[Cell_Index(x)].Left;
      ++place;
    }
    // The head may turn up just as place passes the bound: with Deepest 2, a third cell leaves the
    // loop at its head with place 3 and is still "deeper".
    if (Is_Application(x) || place > Deepest)
      ++counts[{"deeper", Deepest + 1}];
    else
      ++counts[{Head_Image(x), place}];
  }
  for (const auto& [shape, cells] : counts) census.Shapes.push_back(Shape{shape.first, shape.second, cells});
  // Being stable, the sort keeps the map's order by head and place among equal counts, so reports
  // are repeatable.
  std::stable_sort(census.Shapes.begin(), census.Shapes.end(),
                   [](const Shape& a, const Shape& b) { return a.Cells > b.Cells; });
  return census;
}

void Report(const Instance& census, std::size_t shapes, const Kelm::Line_Sink& put_line) {
  using Kelm::Image;
  const Holders& h = census.By_Holder;
  put_line("Live cells:" + Image(census.Live));
  put_line("Held by: stack" + Image(h.Stack) + ", control" + Image(h.Control) + ", secondary stack" +
           Image(h.Secondary_Stack) + ", base" + Image(h.Base) + ", R" + Image(h.R) + ", environment" +
           Image(h.Environment) + ", extra roots" + Image(h.Extra));
  std::string line = "Shapes:";
  // The shapes are sorted, so a cut keeps the most frequent; with none, the bare label is written.
  for (std::size_t k = 0; k < census.Shapes.size() && k < shapes; ++k) {
    const Shape& s = census.Shapes[k];
    line += (k == 0 ? " " : ", ") + s.Head + "/" + std::to_string(s.Place) + Image(s.Cells);
  }
  put_line(line);
}

}  // namespace Vorn::Census

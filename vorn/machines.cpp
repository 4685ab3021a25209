// The machine record: stack operations, evaluation with its recovery, the
// collection driver and its roots, the environment, primitive and foreign
// tables, and the statistics report.
#include "vorn/machines.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "kelm/runtime/clock_source.hpp"
#include "kelm/base/exceptions.hpp"
#include "kelm/base/number_images.hpp"
#include "vorn/debug.hpp"

namespace Vorn::Machines {

namespace {

constexpr std::uint32_t Primitive_Table_Limit = Primitive_Function_Last - Primitive_Function_Base + 1;
constexpr std::uint32_t Foreign_Table_Limit = Foreign_Last - Foreign_Base + 1;

using Kelm::Image;
// The report's name for the image of a signed count of milliseconds.

// Whole milliseconds, rounded to the nearest (halves away from zero).
std::int64_t Milliseconds(Duration d) { return d >= 0 ? (d + 500000) / 1000000 : -((-d + 500000) / 1000000); }

// A timing reading: the clock the launch bound, else the runtime's monotonic
// clock, so that a program that binds no clock service can still be timed.
Duration Timing_Now() {
  if (Kelm::Clock_Source::Has_Source()) return Kelm::Clock_Source::Realtime();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Duration Add_Duration(Duration total, Duration more) {
  Duration sum;
  if (__builtin_add_overflow(total, more, &sum)) throw Kelm::Constraint_Error("time overflow");
  return sum;
}

void Require_Application(const Instance& m, Object x) {
  Kelm::Require(Is_Application(x), "object is not an application");
  Kelm::Require(Memory::Is_Valid_Address(m.Core, x), "application object is not a valid address");
}

// Counts a write that stores a young address into the static region.
void Count_Write(Instance& m, std::uint32_t cell, Object value) {
  Memory::Statistics& s = m.Core.Stats;
  if (cell < s.Static_Top && Is_Application(value) && Cell_Index(value) >= s.Static_Top) {
    ++s.Remembered_Writes;
    ++s.Epoch_Remembered;
  }
}

bool Is_Live_Slot(const Instance& m, Object reference) {
  if (!Is_Foreign_Object(reference)) return false;
  const std::uint32_t slot = Payload_Of(reference) - Foreign_Base;
  return slot < m.Foreign.size() && m.Foreign[slot].Ref != nullptr;
}

void Clear_Marks(Instance& m, std::size_t from) {
  for (std::size_t s = from; s < m.Foreign.size(); ++s) m.Foreign[s].Marked = false;
}

}  // namespace

Instance::Instance(std::uint32_t core_size) : Core_Size(core_size), Core(core_size) {
  Internal.fill(Nil);
  R.fill(Nil);
}

void Initialise(Instance& m) { Memory::Initialise(m.Core); }

// ---------------------------------------------------------------- stacks

void Push(Instance& m, Object x) {
  Kelm::Require(x != Nil, "push of nil");
  m.Internal[Stack] = Apply_Cell(m, x, m.Internal[Stack]);
}

Object Pop(Instance& m) {
  const Object top = m.Internal[Stack];
  Kelm::Require(top != Nil, "pop from an empty STACK register");
  const Memory::Cell& cell = m.Core.Core[Cell_Index(top)];
  m.Internal[Stack] = cell.Right;
  return cell.Left;
}

void Apply(Instance& m) {
  const Object argument = Pop(m);
  const Object function = Pop(m);
  Push(m, Apply_Cell(m, function, argument));
}

// ---------------------------------------------------------------- evaluation

namespace {
Collection_Observer Observer = nullptr;
Evaluation_Observer Evaluation_Watcher = nullptr;
}  // namespace

void Set_Collection_Observer(Collection_Observer observer) { Observer = observer; }
void Set_Evaluation_Observer(Evaluation_Observer observer) { Evaluation_Watcher = observer; }

void Evaluate(Instance& m, User_Data_Interface* user_data, int mode) {
  Kelm::Require(mode >= 0, "negative evaluation mode");
  const Duration start = m.Timing ? Timing_Now() : 0;
  const Object x = Pop(m);
  m.Steps = 0;
  const bool application = Is_Application(x);
  bool done = false;
  try {
    if (application) {
      m.Internal[Base] = m.Internal[Stack];
      m.Internal[Control] = Apply_Cell(m, x, m.Internal[Control]);
      Run(m, user_data, std::min(mode, 2));
      done = true;
      m.Internal[Base] = Nil;
    } else {
      Push(m, x);
      done = true;
    }
    if (m.Timing) m.Eval_Time = Add_Duration(m.Eval_Time, Timing_Now() - start);
    m.Evaluated = true;
    if (Evaluation_Watcher != nullptr) [[unlikely]] Evaluation_Watcher(m);
  } catch (...) {
    if (Evaluation_Watcher != nullptr) [[unlikely]] Evaluation_Watcher(m);
    // What lay below X is read from a root here, never from an address kept
    // across the collections that the run may have made.
    Object rest;
    if (done)
      rest = m.Core.Core[Cell_Index(m.Internal[Stack])].Right;
    else if (application)
      rest = m.Internal[Base];
    else
      rest = m.Internal[Stack];
    m.Advancing_Primitive = false;
    m.Internal[Stack] = rest;
    m.Internal[Control] = Nil;
    m.Internal[Secondary_Stack] = Nil;
    m.Internal[Base] = Nil;
    m.R.fill(Nil);
    try {
      Object_Array none;
      Collect_With_Roots(m, none);
    } catch (...) {
      // The first failure is the one to report; the machine is usable either way.
    }
    throw;
  }
}

void Set_Minimum_Free(Instance& m, unsigned percent) {
  Kelm::Require(percent <= 100, "minimum free percentage above 100");
  m.Minimum_Free = static_cast<std::uint32_t>(static_cast<std::uint64_t>(m.Core.Space_Size) * percent / 100);
}

void Set_Step_Limit(Instance& m, std::uint64_t limit) { m.Step_Limit = limit == 0 ? UINT64_MAX : limit; }

void Set_Timing(Instance& m, bool flag) { m.Timing = flag; }

std::string Show(const Instance& m, Object x) { return Debug::Image(m.Core, x); }

void Report(const Instance& m, const Kelm::Line_Sink& put_line) {
  if (m.Timing) {
    put_line("Evaluation:" + Image(Milliseconds(m.Eval_Time)) + "ms");
    put_line("GC:" + Image(m.GC_Count) + " @" + Image(Milliseconds(m.GC_Time)) + "ms");
  } else {
    put_line("GC:" + Image(m.GC_Count));
  }
  Memory::Report(m.Core, put_line);
}

// ---------------------------------------------------------------- memory

Object Apply_Cell(Instance& m, Object left, Object right) {
  if (m.Core.Free != m.Core.Top) return Memory::Allocate(m.Core, left, right);
  Object_Array roots{left, right};
  Collect_With_Roots(m, roots);
  if (m.Core.Free != m.Core.Top && Memory::Free_Cells(m.Core) >= m.Minimum_Free)
    return Memory::Allocate(m.Core, roots[0], roots[1]);
  throw Memory_Exhausted("out of memory:" + Image(m.Core.Free - m.Core.To_Space) + " cells live of" +
                         Image(m.Core.Space_Size));
}

void Reserve(Instance& m, std::uint32_t cells, Object_Array& roots) {
  if (Memory::Free_Cells(m.Core) >= cells) return;
  Collect_With_Roots(m, roots);
  const std::uint32_t free = Memory::Free_Cells(m.Core);
  if (free >= cells && free >= m.Minimum_Free) return;
  throw Memory_Exhausted("out of memory:" + Image(m.Core.Free - m.Core.To_Space) + " cells live of" +
                         Image(m.Core.Space_Size));
}

Object Append(Instance& m, Object left, Object right) {
  Kelm::Require(left != Nil && right != Nil, "append of nil");
  if (m.Core.Free == m.Core.Top) throw Append_Overflow("machine memory overflow in Append");
  return Memory::Allocate(m.Core, left, right);
}

Object Left(const Instance& m, Object x) {
  Require_Application(m, x);
  return m.Core.Core[Cell_Index(x)].Left;
}

Object Right(const Instance& m, Object x) {
  Require_Application(m, x);
  return m.Core.Core[Cell_Index(x)].Right;
}

void Set_Left(Instance& m, Object x, Object value) {
  Require_Application(m, x);
  Kelm::Require(Memory::Is_Valid_Object(m.Core, value), "store of an invalid object");
  Count_Write(m, Cell_Index(x), value);
  m.Core.Core[Cell_Index(x)].Left = value;
}

void Set_Right(Instance& m, Object x, Object value) {
  Require_Application(m, x);
  Kelm::Require(Memory::Is_Valid_Object(m.Core, value), "store of an invalid object");
  Count_Write(m, Cell_Index(x), value);
  m.Core.Core[Cell_Index(x)].Right = value;
}

void Collect(Instance& m) {
  Object_Array none;
  Collect_With_Roots(m, none);
}

// A full collection. Roots: the eight registers, the environment values,
// the extra roots, and the foreign objects that are pinned or reachable.
void Collect_With_Roots(Instance& m, Object_Array& extra_roots) {
  m.Evaluated = false;
  const Duration start = m.Timing ? Timing_Now() : 0;
  Memory::Memory_Record& core = m.Core;
  try {
    Memory::Flip(core);
    // The four list registers' cells and entries first, so that the scan,
    // which passes over indirections, never takes a list cell that holds I
    // for one.
    for (const Object r : m.Internal) Memory::Forward_List(core, r);
    for (Object& r : m.Internal) r = Memory::Forward_Root(core, r);
    for (Object& r : m.R) r = Memory::Forward_Root(core, r);
    for (auto& binding : m.Environment) binding.second = Memory::Forward(core, binding.second);
    for (Object& x : extra_roots) x = Memory::Forward(core, x);
    Mark_Pinned_Foreign(m);
    Mark_Foreign_Roots(m, extra_roots);
    if (m.Foreign.empty()) {
      Memory::Scan(core);
    } else {
      std::size_t looked = 0;
      do Memory::Scan(core);
      while (Mark_Foreign_In_Cells(m, looked));
    }
    Memory::Finish_Collection(core);
  } catch (...) {
    Clear_Marks(m, 0);
    throw;
  }
  Sweep_Foreign(m);
  if (m.Timing) m.GC_Time = Add_Duration(m.GC_Time, Timing_Now() - start);
  ++m.GC_Count;
  if (Observer != nullptr) [[unlikely]] Observer(m, extra_roots);
}

// ---------------------------------------------------------------- environment and primitives

void Bind(Instance& m, Object symbol, Object value) { m.Environment[Payload_Of(symbol) - Symbol_Base] = value; }

void Unbind_All(Instance& m) { m.Environment.clear(); }

Object Lookup(const Instance& m, Object symbol) {
  Kelm::Require(Is_Symbol(symbol), "lookup of an object that is not a symbol");
  const auto found = m.Environment.find(Payload_Of(symbol) - Symbol_Base);
  return found == m.Environment.end() ? Undefined : found->second;
}

Object Add_Primitive(Instance& m, Primitive_Evaluator_Interface* evaluator) {
  Kelm::Require(evaluator != nullptr, "null primitive evaluator");
  if (m.Prims.size() >= Primitive_Table_Limit) throw Kelm::Constraint_Error("too many primitives");
  const std::size_t arity = evaluator->Arity();
  Primitive_Entry entry;
  entry.Modes = evaluator->Argument_Modes();
  Kelm::Require(entry.Modes.size() == arity, "argument modes of a primitive do not match its arity");
  Kelm::Require(arity < Payload_Limit, "primitive arity out of range");
  entry.Arity = static_cast<std::uint32_t>(arity);
  entry.Arguments = std::make_unique<Object_Array>(arity);
  const std::uint32_t index = static_cast<std::uint32_t>(m.Prims.size());
  m.Prims.push_back(evaluator);
  m.Prim_Entries.push_back(std::move(entry));
  return Primitive_Function_Object(index);
}

// ---------------------------------------------------------------- foreign objects

Object Add_Foreign_Object(Instance& m, std::unique_ptr<Foreign_Object_Interface> object) {
  Kelm::Require(object != nullptr, "null foreign object");
  std::uint32_t slot;
  if (!m.Free_Slots.empty()) {
    slot = m.Free_Slots.back();
    m.Free_Slots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m.Foreign.size());
    m.Foreign.emplace_back();
  }
  m.Foreign[slot] = Foreign_Slot{std::move(object), true, false};
  Kelm::Require(slot < Foreign_Table_Limit, "foreign table full");
  return Foreign_Object_Reference(slot);
}

void Release_Foreign_Object(Instance& m, Object reference) {
  Kelm::Require(Is_Live_Slot(m, reference), "not a live foreign object");
  m.Foreign[Payload_Of(reference) - Foreign_Base].Pinned = false;
}

Foreign_Object_Interface* Foreign_Object(const Instance& m, Object reference) {
  Kelm::Require(Is_Live_Slot(m, reference), "not a live foreign object");
  return m.Foreign[Payload_Of(reference) - Foreign_Base].Ref.get();
}

bool Is_Live_Foreign(const Instance& m, Object reference) { return Is_Live_Slot(m, reference); }

void Clear_Foreign_Objects(Instance& m) {
  Clear_Marks(m, 0);
  // By index: a Release may add to the table and so move it.
  for (std::size_t s = 0; s < m.Foreign.size(); ++s) {
    if (m.Foreign[s].Ref == nullptr) continue;
    m.Foreign[s].Ref->Release();
    m.Foreign[s] = Foreign_Slot{};
  }
  m.Foreign.clear();
  m.Free_Slots.clear();
}

void Register_Class(Instance& m, const std::string& name, Constructor constructor) {
  m.Classes[name] = std::move(constructor);
}

std::unique_ptr<Foreign_Object_Interface> Create_Foreign_Object(const Instance& m, const std::string& name,
                                                                const Byte_Array& state,
                                                                const Object_Array& children) {
  const auto found = m.Classes.find(name);
  if (found == m.Classes.end()) return nullptr;
  return found->second(state, children);
}

// Marks a live foreign object and forwards the machine objects it holds,
// marking those that are foreign objects in their turn.
bool Mark_Foreign(Instance& m, Object x) {
  if (!Is_Foreign_Object(x)) return false;
  const std::uint32_t s = Payload_Of(x) - Foreign_Base;
  if (s >= m.Foreign.size() || m.Foreign[s].Ref == nullptr || m.Foreign[s].Marked) return false;
  m.Foreign[s].Marked = true;
  m.Foreign[s].Ref->Children([&m](Object& child) {
    child = Memory::Forward_Root(m.Core, child);
    Mark_Foreign(m, child);
  });
  return true;
}

void Mark_Pinned_Foreign(Instance& m) {
  for (std::size_t s = 0; s < m.Foreign.size(); ++s) {
    if (m.Foreign[s].Pinned) Mark_Foreign(m, Foreign_Object_Reference(static_cast<std::uint32_t>(s)));
  }
}

void Mark_Foreign_Roots(Instance& m, Object_Array& extra_roots) {
  if (m.Foreign.empty()) return;
  for (const Object r : m.Internal) Mark_Foreign(m, r);
  for (const Object r : m.R) Mark_Foreign(m, r);
  for (const auto& binding : m.Environment) Mark_Foreign(m, binding.second);
  for (const Object x : extra_roots) Mark_Foreign(m, x);
}

// The scan notes each side that names a foreign object as it takes the
// cell, in the cells' order, and rewrites only cell references, so the list
// holds the foreign objects that the sides of to-space's cells hold; FROM
// says how far the collection's earlier looks took it, and those are marked
// already.
bool Mark_Foreign_In_Cells(Instance& m, std::size_t& from) {
  if (m.Foreign.empty() || Memory::Allocated(m.Core) == 0) return false;
  bool marked = false;
  // Marking may copy cells but adds nothing to the list until the next scan.
  const std::vector<Object>& seen = m.Core.Foreign_Seen;
  for (; from < seen.size(); ++from) marked |= Mark_Foreign(m, seen[from]);
  return marked;
}

// Releases and frees the unmarked foreign objects. A Release that raises
// ends the sweep, but only after every later slot is unmarked, so that the
// next collection marks and forwards them afresh.
void Sweep_Foreign(Instance& m) {
  // By index: a Release may add to the table and so move it.
  for (std::size_t s = 0; s < m.Foreign.size(); ++s) {
    if (m.Foreign[s].Ref == nullptr) continue;
    if (m.Foreign[s].Marked || m.Foreign[s].Pinned) {  // pinned: added by a Release of this sweep
      m.Foreign[s].Marked = false;
      continue;
    }
    try {
      m.Foreign[s].Ref->Release();
    } catch (...) {
      Clear_Marks(m, s);
      throw;
    }
    m.Foreign[s] = Foreign_Slot{};
    m.Free_Slots.push_back(static_cast<std::uint32_t>(s));
  }
}

}  // namespace Vorn::Machines

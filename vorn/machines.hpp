// The combinator machine: cell memory, the eight registers, the host tables,
// settings and statistics, and the operations that drive it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorn/memory.hpp"
#include "vorn/objects.hpp"

namespace Vorn::Machines {

// The list registers; Internal is indexed by these.
enum Register : std::uint8_t { Stack, Control, Secondary_Stack, Base };

// Nanoseconds.
using Duration = std::int64_t;

struct Foreign_Slot {
  std::unique_ptr<Foreign_Object_Interface> Ref;
  bool Pinned = false;
  bool Marked = false;
};

// Rebuilds a foreign object from its state and children (an image load).
using Constructor =
    std::function<std::unique_ptr<Foreign_Object_Interface>(const Byte_Array& state, const Object_Array& children)>;

using Primitive_Function_Vectors = std::vector<Primitive_Evaluator_Interface*>;
using Environment_Maps = std::map<std::uint32_t, Object>;
using Foreign_Object_Vectors = std::vector<Foreign_Slot>;
using Free_Slot_Vectors = std::vector<std::uint32_t>;
using Class_Maps = std::map<std::string, Constructor>;

// What the reduction needs of a primitive, asked once when it is added.
struct Primitive_Entry {
  std::uint32_t Arity = 0;
  std::vector<Argument_Mode> Modes;
  // The argument array handed to it, Arity long, kept to spare an allocation
  // per call; held apart, so that it stays in place while the table grows.
  std::unique_ptr<Object_Array> Arguments;
};

// The machine. Make it with its core size, then Initialise it. It owns the
// host objects in its foreign table: a collection releases and frees those
// found unreachable and unpinned, and Clear_Foreign_Objects all of them; the
// ones still there when the machine is destroyed are freed without a
// Release, so their owner clears them first. The primitive evaluators and
// the user data are not owned and must outlive it.
struct Instance {
  explicit Instance(std::uint32_t core_size);
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  const std::uint32_t Core_Size;
  // Stack, Control, Secondary_Stack, Base.
  std::array<Object, 4> Internal{};
  // R(1) .. R(4) are R[0] .. R[3].
  std::array<Object, 4> R{};
  bool Advancing_Primitive = false;
  Primitive_Function_Vectors Prims;
  Environment_Maps Environment;
  Foreign_Object_Vectors Foreign;
  Free_Slot_Vectors Free_Slots;
  Class_Maps Classes;
  Duration GC_Time = 0;
  std::uint64_t GC_Count = 0;
  Duration Eval_Time = 0;
  bool Evaluated = false;
  std::uint64_t Step_Limit = UINT64_MAX;
  std::uint64_t Steps = 0;
  std::uint32_t Minimum_Free = 0;
  bool Timing = false;
  Memory::Memory_Record Core;
  // Arity and argument modes of Prims, entry for entry.
  std::vector<Primitive_Entry> Prim_Entries;
};

void Initialise(Instance& m);

// Stack operations.
void Push(Instance& m, Object x);
Object Pop(Instance& m);
void Apply(Instance& m);
// Reduces the top of the Stack to weak head normal form in place. The user
// data goes unread to every primitive, as does the mode (0 to 2).
void Evaluate(Instance& m, User_Data_Interface* user_data, int mode);

// Settings.
void Set_Minimum_Free(Instance& m, unsigned percent);
void Set_Step_Limit(Instance& m, std::uint64_t limit);
void Set_Timing(Instance& m, bool flag);

// Statistics.
inline Duration GC_Time(const Instance& m) { return m.GC_Time; }
inline std::uint64_t GC_Count(const Instance& m) { return m.GC_Count; }
inline Duration Eval_Time(const Instance& m) { return m.Eval_Time; }
inline std::uint64_t Steps(const Instance& m) { return m.Steps; }
inline bool Evaluated(const Instance& m) { return m.Evaluated; }

// The debug image of the object's graph.
std::string Show(const Instance& m, Object x);
// The statistics report, line by line to the sink.
void Report(const Instance& m, const Kelm::Line_Sink& put_line);

// Memory. Apply_Cell may collect; Append never does.
Object Apply_Cell(Instance& m, Object left, Object right);
// Makes room for CELLS cells that Append then takes without a collection:
// when fewer are free, collects with the roots (forwarded in place) and
// fails with Memory_Exhausted as Apply_Cell does when the room is still short.
void Reserve(Instance& m, std::uint32_t cells, Object_Array& roots);
Object Append(Instance& m, Object left, Object right);
Object Left(const Instance& m, Object x);
Object Right(const Instance& m, Object x);
void Set_Left(Instance& m, Object x, Object value);
void Set_Right(Instance& m, Object x, Object value);
void Collect(Instance& m);
// The extra roots are forwarded in place.
void Collect_With_Roots(Instance& m, Object_Array& extra_roots);
// A procedure of the program's own that every machine calls at the end of
// each collection, with that collection's extra roots; none unless set. For
// developers' measures of space: it must not change the machine.
using Collection_Observer = void (*)(const Instance& m, const Object_Array& extra_roots);
void Set_Collection_Observer(Collection_Observer observer);
// Likewise at the end of each evaluation, finished or failed, when Steps
// holds the steps it took: for developers' measures of work.
using Evaluation_Observer = void (*)(const Instance& m);
void Set_Evaluation_Observer(Evaluation_Observer observer);

// Environment, primitives, foreign objects and classes. Add_Primitive asks the
// evaluator its arity and modes once, and refuses a 4,033rd primitive with a
// constraint error (its object would be a symbol).
void Bind(Instance& m, Object symbol, Object value);
Object Lookup(const Instance& m, Object symbol);
// Forgets every binding; what is reachable from the registers stays.
void Unbind_All(Instance& m);
Object Add_Primitive(Instance& m, Primitive_Evaluator_Interface* evaluator);
Object Add_Foreign_Object(Instance& m, std::unique_ptr<Foreign_Object_Interface> object);
void Release_Foreign_Object(Instance& m, Object reference);
Foreign_Object_Interface* Foreign_Object(const Instance& m, Object reference);
bool Is_Live_Foreign(const Instance& m, Object reference);
void Clear_Foreign_Objects(Instance& m);
void Register_Class(Instance& m, const std::string& name, Constructor constructor);
std::unique_ptr<Foreign_Object_Interface> Create_Foreign_Object(const Instance& m, const std::string& name,
                                                                const Byte_Array& state,
                                                                const Object_Array& children);

// Steps of a collection.
bool Mark_Foreign(Instance& m, Object x);
void Mark_Pinned_Foreign(Instance& m);
void Mark_Foreign_Roots(Instance& m, Object_Array& extra_roots);
// Marks the foreign objects the scans met from FROM on in the memory's list
// of them (0 at a collection's first look), and moves FROM past them.
bool Mark_Foreign_In_Cells(Instance& m, std::size_t& from);
void Sweep_Foreign(Instance& m);

// The reduction loop; only Evaluate calls it.
void Run(Instance& m, User_Data_Interface* user_data, int mode);

}  // namespace Vorn::Machines

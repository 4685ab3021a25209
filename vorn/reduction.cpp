// Graph reduction: the step loop that reduces the expression on the Control
// register to weak head normal form, with the nine combinator rules written
// in place and the pending primitive calls kept on the Secondary_Stack.
//
// The loop keeps the allocation pointer and the Stack, Control and
// Secondary_Stack registers in locals. Every allocation that finds to-space
// full writes them back to the machine, goes through Apply_Cell (which
// collects with the two sides as extra roots) and reads them again; so does
// every call that leaves the loop (a primitive's evaluation, a failure).
// Nothing else is held across an allocation: a rule reads its arguments
// afresh from R(1) .. R(n), which are roots, and the stop afresh from the
// Secondary_Stack.
#include <cstddef>
#include <string>
#include <utility>

#include "kelm/base/exceptions.hpp"
#include "vorn/debug.hpp"
#include "vorn/machines.hpp"

namespace Vorn::Machines {

namespace {

using Memory::Cell;

constexpr std::uint32_t Application_Word = static_cast<std::uint32_t>(Application_Object) << Payload_Bits;

// The combinator rules as data. A rule's program builds its result on the
// Stack: an argument step (1 to 4) pushes that argument of the redex, an
// Apply_Step pops a function and an argument and pushes their application.
// Every count of cells below comes from these programs.
constexpr std::uint8_t Apply_Step = 0;
constexpr std::uint32_t Max_Program = 9;
constexpr std::uint32_t Max_Program_Depth = 8;  // the room of a Program_Stack
struct Rule {
  std::uint32_t Arity;
  bool Indirection;  // leaves an indirection to its result (K and I)
  bool Self_Naming;  // one cell that names itself, no program (Y)
  std::uint32_t Length;
  std::uint8_t Program[Max_Program];
};
constexpr std::uint8_t A = Apply_Step;
constexpr Rule Rules[9] = {
    {3, false, false, 7, {1, 3, A, 2, 3, A, A}},        // S f g x = f x (g x)
    {2, true, false, 1, {1}},                           // K x y = x
    {1, true, false, 1, {1}},                           // I x = x
    {3, false, false, 5, {1, 3, A, 2, A}},              // C f g x = f x g
    {3, false, false, 5, {1, 2, 3, A, A}},              // B f g x = f (g x)
    {4, false, false, 9, {1, 2, 4, A, A, 3, 4, A, A}},  // S' c f g x = c (f x) (g x)
    {4, false, false, 7, {1, 2, 3, 4, A, A, A}},        // B* c f g x = c (f (g x))
    {4, false, false, 7, {1, 2, 4, A, A, 3, A}},        // C' c f g x = c (f x) g
    {1, false, true, 0, {}},                            // Y f = f (Y f)
};

// A push is one cell, an application one more; every rule ends by pushing
// its root (or result) back on Control.
constexpr std::uint32_t Push_Cells = 1;
constexpr std::uint32_t Apply_Cells = 1 + Push_Cells;
constexpr std::uint32_t Cells_Of(const Rule& rule) {
  std::uint32_t cells = Push_Cells;
  for (std::uint32_t k = 0; k < rule.Length; ++k) cells += rule.Program[k] == Apply_Step ? Apply_Cells : Push_Cells;
  return cells;
}
// A program takes only the redex's arguments, never applies fewer than two
// values, stays within a Program_Stack and leaves exactly its result.
constexpr bool Well_Formed(const Rule& rule) {
  if (rule.Arity < 1 || rule.Arity > 4 || rule.Length > Max_Program) return false;
  if (rule.Self_Naming) return rule.Length == 0 && rule.Arity == 1 && !rule.Indirection;
  std::uint32_t depth = 0;
  for (std::uint32_t k = 0; k < rule.Length; ++k) {
    const std::uint8_t step = rule.Program[k];
    if (step == Apply_Step) {
      if (depth < 2) return false;
      --depth;
    } else {
      if (step > rule.Arity || ++depth > Max_Program_Depth) return false;
    }
  }
  // A rule that copies its result into the root builds it last.
  return depth == 1 && (rule.Indirection || rule.Program[rule.Length - 1] == Apply_Step);
}
constexpr bool All_Well_Formed() {
  for (const Rule& rule : Rules)
    if (!Well_Formed(rule)) return false;
  return true;
}
static_assert(All_Well_Formed(), "a combinator rule's program is malformed");
static_assert(sizeof Rules / sizeof Rules[0] == Comb_Y + 1, "one rule per combinator");

template <Combinator C>
constexpr std::uint32_t Rule_Cells = Cells_Of(Rules[C]);

// Setting up a call of a primitive of n arguments: the chain of p applied to
// its n spine nodes, two cells of saved state on the Secondary_Stack, the
// suspended root, and the call record.
constexpr std::uint64_t Call_Cells(std::uint64_t n) {
  return Push_Cells + n * (Push_Cells + Apply_Cells) + 2 + (Push_Cells + Apply_Cells) + 1;
}

inline Object Address(std::uint32_t cell) { return Object{Application_Word | cell}; }
inline std::uint32_t At(Object x) { return Payload_Of(x); }

[[noreturn, gnu::cold]] void Raise_Empty(const char* register_image) {
  throw Kelm::Assertion_Error(std::string("pop from an empty ") + register_image + " register");
}

[[noreturn, gnu::cold]] void Raise_Assertion(const char* what) { throw Kelm::Assertion_Error(what); }

[[noreturn, gnu::cold]] void Raise_Bad_Head(const Instance& m, const char* what, Object head) {
  throw Kelm::Constraint_Error(std::string(what) + Debug::Image(m.Core, head));
}

[[noreturn, gnu::cold]] void Raise_Step_Limit(std::uint64_t limit) {
  throw Step_Limit_Exceeded("step limit of " + std::to_string(limit) + " reached");
}

// A strict argument with its indirections skipped, at most Indirection_Limit
// of them; out of the loop's way, whose registers it would crowd.
[[gnu::noinline]] Object Skip_Argument_Indirections(const Cell* core, Object x) {
  for (unsigned k = 0; k < Indirection_Limit && Is_Application(x) && core[At(x)].Left == I_Object; ++k)
    x = core[At(x)].Right;
  return x;
}

// The allocation that may collect, out of the loop's way.
[[gnu::noinline]] Object Allocate_Collecting(Instance& m, Object left, Object right) {
  return Apply_Cell(m, left, right);
}

// The loop's state: the machine, and the registers it keeps in locals. Every
// operation is inlined into Reduce, so that the state lives in machine
// registers and no store into a cell is taken to change it.
struct Loop {
  Loop(Instance& machine, User_Data_Interface* user, int evaluation_mode)
      : m(machine), core(machine.Core.Core.data()), user_data(user), mode(evaluation_mode),
        limit(machine.Step_Limit), steps(machine.Steps) {}

  Instance& m;
  Cell* const core;
  User_Data_Interface* const user_data;
  const int mode;
  const std::uint64_t limit;
  std::uint64_t steps;
  std::uint32_t free = 0, top = 0, counted = 0, static_top = 0;
  Object stack, control, secondary;
  Object r[4];  // R(1) .. R(4)

  [[gnu::always_inline]] void Sync_Out() {
    m.Core.Stats.Alloc_Count += free - counted;
    counted = free;
    m.Core.Free = free;
    m.Internal[Stack] = stack;
    m.Internal[Control] = control;
    m.Internal[Secondary_Stack] = secondary;
    for (int k = 0; k < 4; ++k) m.R[k] = r[k];
    m.Steps = steps;
  }
  [[gnu::always_inline]] void Sync_In() {
    free = counted = m.Core.Free;
    top = m.Core.Top;
    stack = m.Internal[Stack];
    control = m.Internal[Control];
    secondary = m.Internal[Secondary_Stack];
    for (int k = 0; k < 4; ++k) r[k] = m.R[k];
    static_top = m.Core.Stats.Static_Top;
  }
  // One cell; when to-space is full, Apply_Cell collects first. Unchecked
  // allocation is for a caller that has made sure of the room.
  template <bool Checked = true>
  [[gnu::always_inline]] Object Allocate(Object left, Object right) {
    if (Checked && free == top) [[unlikely]] {
      Sync_Out();
      const Object cell = Allocate_Collecting(m, left, right);
      Sync_In();
      return cell;
    }
    core[free] = Cell{left, right};
    return Address(free++);
  }
  // Pushes a spine node on Control; the node is read back from there only
  // when the push collected and so moved it.
  [[gnu::always_inline]] void Push_Spine_Node(Object& node) {
    if (free == top) [[unlikely]] {
      control = Allocate(node, control);
      node = core[At(control)].Left;
      return;
    }
    core[free] = Cell{node, control};
    control = Address(free++);
  }
  [[gnu::always_inline]] void Push(Object x) {
    Check_Push(x);
    stack = Allocate(x, stack);
  }
  [[gnu::always_inline]] void Check_Push(Object x) {
    if (x == Nil) [[unlikely]] {
      Sync_Out();
      Raise_Assertion("push of nil");
    }
  }
  [[gnu::always_inline]] Object Pop() {
    const Cell& c = core[At(stack)];
    stack = c.Right;
    return c.Left;
  }
  [[gnu::always_inline]] void Apply() {
    const Object argument = Pop();
    const Object function = Pop();
    const Object cell = Allocate(function, argument);
    stack = Allocate(cell, stack);
  }
  [[gnu::always_inline]] Object Pop_Control() {
    if (control == Nil) [[unlikely]] {
      Sync_Out();
      Raise_Empty("CONTROL");
    }
    const Cell& c = core[At(control)];
    control = c.Right;
    return c.Left;
  }
  [[gnu::always_inline]] Object Pop_Secondary() {
    if (secondary == Nil) [[unlikely]] {
      Sync_Out();
      Raise_Empty("SECONDARY_STACK");
    }
    const Cell& c = core[At(secondary)];
    secondary = c.Right;
    return c.Left;
  }
  // An in-place write, counted when it stores a young address into the static region.
  [[gnu::always_inline]] void Write(Object& side, std::uint32_t cell, Object value) {
    if (cell < static_top && Is_Application(value) && At(value) >= static_top) [[unlikely]] {
      ++m.Core.Stats.Remembered_Writes;
      ++m.Core.Stats.Epoch_Remembered;
    }
    side = value;
  }
  [[gnu::always_inline]] void Set_Left(Object cell, Object value) {
    Write(core[At(cell)].Left, At(cell), value);
  }
  [[gnu::always_inline]] void Set_Right(Object cell, Object value) {
    Write(core[At(cell)].Right, At(cell), value);
  }
  // X with the indirections in front of it skipped, at most
  // Indirection_Limit of them; Skipped counts them.
  [[gnu::always_inline]] Object Skip_Indirections(Object x, unsigned& skipped) const {
    skipped = 0;
    while (Is_Application(x) && core[At(x)].Left == I_Object && skipped < Indirection_Limit) {
      x = core[At(x)].Right;
      ++skipped;
    }
    return x;
  }

  // Whether the expression is a redex at its head: a combinator or a
  // primitive with all its arguments. A spine longer than any rule takes
  // counts as not (a primitive of more arguments only keeps its indirection).
  [[gnu::always_inline]] bool Is_Reducible(Object x) const {
    constexpr std::uint32_t spine_limit = 8;
    std::uint32_t arguments = 0;
    while (Is_Application(x)) {
      if (++arguments > spine_limit) return false;
      x = core[At(x)].Left;
    }
    if (Is_Combinator(x)) return arguments >= Rules[To_Combinator(x)].Arity;
    if (!Is_Primitive_Function(x)) return false;
    const std::uint32_t index = Payload_Of(x) - Primitive_Function_Base;
    return index < m.Prims.size() && arguments >= m.Prim_Entries[index].Arity;
  }

  // Makes the root stand for the result, and gives what to reduce next. A
  // result that is not a redex (an atom or a value) leaves an indirection to
  // it. A redex is moved into the root, which is reduced next, and its old
  // cell becomes the indirection to the root, so whoever shares it sees the
  // one value: a loop whose every round ends in a K, an I or a call (a tail
  // call through if, case or seq) keeps rewriting the one root its caller
  // holds, where a chain of indirections from that root to every round's
  // result would stay live. A value is never moved, or every inspection of
  // a shared one would lengthen a chain from it.
  [[gnu::always_inline]] Object Redirect(Object root, Object result) {
    unsigned skipped;
    result = Skip_Indirections(result, skipped);
    if (!Is_Application(result) || result == root || !Is_Reducible(result)) {
      Set_Left(root, I_Object);
      Set_Right(root, result);
      return result;
    }
    const Cell moved = core[At(result)];
    Set_Left(root, moved.Left);
    Set_Right(root, moved.Right);
    Set_Left(result, I_Object);
    Set_Right(result, root);
    return root;
  }

  // Whether a call is pending, and its saved Control: no rule may take the
  // spine nodes from the stop down.
  [[gnu::always_inline]] bool Pending_Call(Object& stop) {
    if (!Is_Application(secondary)) return false;
    const Cell& first = core[At(secondary)];
    if (!Is_Application(first.Left) || core[At(first.Left)].Right != Suspend) return false;
    stop = core[At(first.Right)].Left;
    return true;
  }

  // Pops the primitive's arguments from the Stack (the first argument from
  // the top), calls it and pushes its result.
  [[gnu::always_inline]] void Call_Primitive(std::uint32_t index) {
    Primitive_Entry& entry = m.Prim_Entries[index];
    Object_Array& arguments = *entry.Arguments;
    for (std::uint32_t k = 0; k < entry.Arity; ++k) arguments[k] = Pop();
    Sync_Out();
    const Object result = m.Prims[index]->Evaluate(user_data, arguments, mode);
    Sync_In();
    if (result == Nil) [[unlikely]] Raise_Assertion("primitive returned nil");
    if (Is_Application(result) && (At(result) < m.Core.To_Space || At(result) >= free)) [[unlikely]]
      Raise_Assertion("primitive returned an invalid address");
    Push(result);
  }

  // Takes arguments of the innermost pending call, last first, until a
  // strict one must be reduced, or makes the call once all are taken.
  [[gnu::always_inline]] void Advance_Primitive() {
    m.Advancing_Primitive = true;
    for (;;) {
      if (secondary == Nil) [[unlikely]] {
        Sync_Out();
        Raise_Empty("SECONDARY_STACK");
      }
      const Object record = core[At(secondary)].Left;
      r[0] = record;
      const Object chain = core[At(record)].Left;
      r[1] = chain;
      if (Is_Application(chain)) {
        std::uint32_t k = 0;
        Object head = chain;
        while (Is_Application(head)) {
          ++k;
          head = core[At(head)].Left;
        }
        const Primitive_Entry& entry = m.Prim_Entries[Payload_Of(head) - Primitive_Function_Base];
        if (k > entry.Arity) [[unlikely]] {
          Sync_Out();
          Raise_Assertion("pending primitive call has more arguments than its primitive takes");
        }
        const Object argument = core[At(core[At(chain)].Right)].Right;
        if (entry.Modes[k - 1] == Lazy) {
          Push(argument);
          Set_Left(r[0], core[At(r[1])].Left);
          continue;
        }
        Set_Left(core[At(secondary)].Right, control);  // the saved Control
        // A strict argument is reduced from what its indirections lead to, as
        // the spine walk does for a left side: the I steps are spared, and no
        // count depends on whether a collection has passed over them.
        control = Allocate(Skip_Argument_Indirections(core, argument), control);
        Set_Left(r[0], core[At(r[1])].Left);
        break;
      }
      const std::uint32_t index = Payload_Of(chain) - Primitive_Function_Base;
      (void)Pop_Secondary();  // the call record
      (void)Pop_Secondary();  // the saved Control
      Call_Primitive(index);
      const Object result = Pop();
      const Object root = Pop_Secondary();
      control = Allocate(Redirect(root, result), control);
      break;
    }
    m.Advancing_Primitive = false;
  }

#ifdef BRONTEL_SANITIZE
  // After an unchecked rewrite: it took no more than the room it made sure of.
  [[gnu::noinline]] void Check_Room(std::uint32_t start, std::uint64_t reserved, const char* what) {
    if (free < start || free - start > reserved || free > top) {
      Sync_Out();
      Raise_Assertion(what);
    }
  }
#endif

  // The Stack as a rule's program uses it. Checked, it is the Stack register,
  // and every push may collect. Unchecked, to-space has room for the whole
  // rule: the same cells are written in the same order, and the values
  // pushed are kept here instead of read back from them.
  struct Program_Stack {
    Object value[Max_Program_Depth];
    Object list[Max_Program_Depth + 1];  // list[0] is the Stack before the program
    unsigned depth = 0;
    // The sides of the latest application cell, so that a rule copies them
    // into its root without loading the cell back: a load of the whole cell
    // just after its two sides were stored waits for both stores to retire.
    Object applied_left, applied_right;
  };
  template <bool Checked>
  [[gnu::always_inline]] void Program_Push(Program_Stack& p, Object x) {
    if constexpr (Checked) {
      Push(x);
    } else {
      Check_Push(x);
      p.list[p.depth + 1] = Allocate<false>(x, p.list[p.depth]);
      p.value[p.depth++] = x;
    }
  }
  // Pushes argument k (from 1) of the redex, the right side of R(k), read
  // afresh, since the previous push may have collected.
  template <bool Checked>
  [[gnu::always_inline]] void Program_Argument(Program_Stack& p, unsigned k) {
    Program_Push<Checked>(p, core[At(r[k - 1])].Right);
  }
  template <bool Checked>
  [[gnu::always_inline]] void Program_Apply(Program_Stack& p) {
    if constexpr (Checked) {
      Apply();
    } else {
      const Object argument = p.value[--p.depth];
      const Object function = p.value[--p.depth];
      p.applied_left = function;
      p.applied_right = argument;
      Program_Push<false>(p, Allocate<false>(function, argument));
    }
  }
  template <bool Checked>
  [[gnu::always_inline]] Object Program_Pop(Program_Stack& p) {
    if constexpr (Checked) {
      return Pop();
    } else {
      --p.depth;
      stack = p.list[p.depth];
      return p.value[p.depth];
    }
  }

  template <bool Checked, std::uint8_t Step>
  [[gnu::always_inline]] void Program_Step(Program_Stack& p) {
    if constexpr (Step == Apply_Step)
      Program_Apply<Checked>(p);
    else
      Program_Argument<Checked>(p, Step);
  }

  // The rule's program, one step after another (a lambda here would not be
  // inlined, and the loop's registers would go through memory).
  template <bool Checked, Combinator C, std::size_t... K>
  [[gnu::always_inline]] void Run_Program(Program_Stack& p, std::index_sequence<K...>) {
    (Program_Step<Checked, Rules[C].Program[K]>(p), ...);
  }

  // A combinator rule on the redex in R(1) .. R(n), whose root is R(n):
  // the result is built on the Stack with the rule's program, unrolled here,
  // and then written into the root. K and I leave an indirection to their
  // result; the others copy their new cell's sides into the root.
  template <bool Checked, Combinator C>
  [[gnu::always_inline]] void Rewrite() {
    constexpr Rule rule = Rules[C];
    if constexpr (rule.Self_Naming) {
      const Object root = r[0];
      Set_Left(root, core[At(root)].Right);
      Set_Right(root, root);
      control = Allocate<Checked>(root, control);
    } else {
      Program_Stack p;
      p.list[0] = stack;
      Run_Program<Checked, C>(p, std::make_index_sequence<rule.Length>{});
      const Object result = Program_Pop<Checked>(p);
      const Object root = r[rule.Arity - 1];
      if constexpr (rule.Indirection) {
        control = Allocate<Checked>(Redirect(root, result), control);
      } else {
        // The result is the cell of the program's last step, an application.
        const Cell built = Checked ? core[At(result)] : Cell{p.applied_left, p.applied_right};
        Set_Left(root, built.Left);
        Set_Right(root, built.Right);
        control = Allocate<Checked>(root, control);
      }
    }
  }

  template <bool Checked>
  [[gnu::always_inline]] void Set_Up_Call(Object p, std::uint32_t n) {
    Program_Stack q;
    q.list[0] = stack;
    Program_Push<Checked>(q, p);
    for (std::uint32_t k = 0; k < n; ++k) {
      Program_Push<Checked>(q, Pop_Control());
      Program_Apply<Checked>(q);
    }
    const Object chain = Checked ? core[At(stack)].Left : q.value[0];
    secondary = Allocate<Checked>(core[At(chain)].Right, secondary);
    secondary = Allocate<Checked>(Nil, secondary);
    Program_Push<Checked>(q, Suspend);
    Program_Apply<Checked>(q);
    secondary = Allocate<Checked>(Program_Pop<Checked>(q), secondary);
  }

  // Takes the N spine nodes of a redex off Control into R(1) .. R(N); when
  // fewer than N lie above the stop, Control is left as it was.
  template <std::uint32_t N>
  [[gnu::always_inline]] bool Take_Redex() {
    Object stop = Nil;
    Pending_Call(stop);
    Object entry = control;
    // Unrolled, so that R(1) .. R(N) are written at once, not through a loop over the array.
#pragma GCC unroll 4
    for (std::uint32_t k = 0; k < N; ++k) {
      if (entry == Nil || entry == stop) return false;
      const Cell& cell = core[At(entry)];
      r[k] = cell.Left;
      entry = cell.Right;
    }
    control = entry;
    return true;
  }

  // One combinator rule, or nothing when the combinator lacks arguments.
  // With room for all the rule's cells it allocates without testing for a
  // full to-space.
  template <Combinator C>
  [[gnu::always_inline]] bool Reduce_Combinator() {
    if (!Take_Redex<Rules[C].Arity>()) return false;
    if (top - free >= Rule_Cells<C>) {
#ifdef BRONTEL_SANITIZE
      const std::uint32_t start = free;
#endif
      Rewrite<false, C>();
#ifdef BRONTEL_SANITIZE
      Check_Room(start, Rule_Cells<C>, "a combinator rule took more cells than it reserved");
#endif
    } else {
      Rewrite<true, C>();
    }
    return true;
  }

  // The step loop.
  [[gnu::always_inline]] void Reduce() {
    Sync_In();
    for (;;) {
      // Count the step.
      if (++steps > limit) [[unlikely]] {
        Sync_Out();
        Raise_Step_Limit(limit);
      }

      // Take the expression off Control and walk its spine to the head,
      // skipping indirections and shortening them.
      Object head = Pop_Control();
      const bool applied = Is_Application(head);
      if (applied) {
        Object node = head;
        Push_Spine_Node(node);
        for (;;) {
          unsigned skipped;
          const Object left = Skip_Indirections(core[At(node)].Left, skipped);
          if (skipped != 0) Set_Left(node, left);
          if (!Is_Application(left)) {
            head = left;
            break;
          }
          node = left;
          Push_Spine_Node(node);
        }
      }

      // Dispatch on the head.
      if (Is_Primitive(head)) {
        const std::uint32_t payload = Payload_Of(head);
        if (payload >= 1 && payload <= 9) {
          // A combinator rule, unless the combinator lacks arguments.
          if (m.Advancing_Primitive) [[unlikely]] {
            Sync_Out();
            Raise_Assertion("combinator evaluated while Advance_Primitive is active");
          }
          bool reduced = false;
          switch (static_cast<Combinator>(payload - 1)) {
            case Comb_S: reduced = Reduce_Combinator<Comb_S>(); break;
            case Comb_K: reduced = Reduce_Combinator<Comb_K>(); break;
            case Comb_I: reduced = Reduce_Combinator<Comb_I>(); break;
            case Comb_C: reduced = Reduce_Combinator<Comb_C>(); break;
            case Comb_B: reduced = Reduce_Combinator<Comb_B>(); break;
            case Comb_S_Prime: reduced = Reduce_Combinator<Comb_S_Prime>(); break;
            case Comb_B_Star: reduced = Reduce_Combinator<Comb_B_Star>(); break;
            case Comb_C_Prime: reduced = Reduce_Combinator<Comb_C_Prime>(); break;
            case Comb_Y: reduced = Reduce_Combinator<Comb_Y>(); break;
          }
          if (reduced) continue;
        } else if (payload >= Primitive_Function_Base && payload <= Primitive_Function_Last) {
          const std::uint32_t index = payload - Primitive_Function_Base;
          if (index >= m.Prims.size()) [[unlikely]] {
            Sync_Out();
            Raise_Bad_Head(m, "undefined primitive: ", head);
          }
          const std::uint32_t n = m.Prim_Entries[index].Arity;
          if (n == 0) {
            // Called at once; its result becomes the head, so the spine nodes
            // above it apply the result and the primitive is not called again.
            Call_Primitive(index);
            control = Allocate(Pop(), control);
            continue;
          }
          Object stop = Nil;
          Pending_Call(stop);
          Object entry = control;
          std::uint32_t found = 0;
          while (found < n && entry != Nil && entry != stop) {
            ++found;
            entry = core[At(entry)].Right;
          }
          if (found == n) {
            // Set up the call, unchecked when to-space has room for all of
            // its cells.
            if (top - free >= Call_Cells(n)) {
#ifdef BRONTEL_SANITIZE
              const std::uint32_t start = free;
#endif
              Set_Up_Call<false>(head, n);
#ifdef BRONTEL_SANITIZE
              Check_Room(start, Call_Cells(n), "a primitive call's set-up took more cells than it reserved");
#endif
            } else {
              Set_Up_Call<true>(head, n);
            }
            Advance_Primitive();
            continue;
          }
        } else if (applied || !Is_Foreign_Object(head)) {
          Sync_Out();
          Raise_Bad_Head(m, "invalid primitive: ", head);
        }
        // A foreign object alone is a value, as a primitive short of
        // arguments is; applied, it is a bad head.
      } else {
        // An integer or a float is a value.
        Push(head);
      }

      // No progress: the head with the arguments above the stop is a value.
      Object stop = Nil;
      if (Pending_Call(stop)) {
        // The value handed to the call is the outermost spine node above the
        // stop, or the head itself when there is none.
        if (control != stop) {
          if (!Is_Primitive(head)) (void)Pop();
          Object value = head;
          while (control != stop) value = Pop_Control();
          Push(value);
        } else if (Is_Primitive(head)) {
          Push(head);
        }
        Advance_Primitive();
        continue;
      }
      if (Is_Primitive(head)) Push(head);
      // At the outermost level the value is a fresh application of the head to
      // the arguments on Control.
      while (control != Nil) {
        const Object node = Pop_Control();
        Push(core[At(node)].Right);
        Apply();
      }
      Sync_Out();
      return;
    }
  }
};

}  // namespace

void Run(Instance& m, User_Data_Interface* user_data, int mode) {
  Loop loop(m, user_data, mode);
  loop.Reduce();
}

}  // namespace Vorn::Machines

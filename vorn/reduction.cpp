// Graph reduction: the step loop that reduces the expression on the Control
// register to weak head normal form, with the nine combinator rules written
// in place and the pending primitive calls kept on the Secondary_Stack.
//
// The loop keeps the allocation pointer and the Stack and Control registers
// in locals. Every allocation that finds to-space full writes them back to
// the machine, goes through Apply_Cell (which collects with the two sides as
// extra roots) and reads them again; so does everything that may allocate or
// raise outside the loop. Nothing else is held across an allocation: each
// rule reads its arguments afresh from R(1) .. R(n), which are roots.
#include <string>

#include "kelm/runtime/exceptions.hpp"
#include "vorn/debug.hpp"
#include "vorn/machines.hpp"

namespace Vorn::Machines {

namespace {

using Memory::Cell;

constexpr Object I_Object{0x40000003u};
constexpr std::uint32_t Application_Word = static_cast<std::uint32_t>(Application_Object) << Payload_Bits;
constexpr std::uint32_t Arities[9] = {3, 2, 1, 3, 3, 4, 4, 4, 1};
constexpr unsigned Indirection_Limit = 100;

inline Object Address(std::uint32_t cell) { return Object{Application_Word | cell}; }

[[noreturn, gnu::cold]] void Raise_Empty(const char* register_image) {
  throw Kelm::Assertion_Error(std::string("pop from an empty ") + register_image + " register");
}

[[gnu::noinline]] Object Allocate_Collecting(Instance& m, Object left, Object right) {
  return Apply_Cell(m, left, right);
}

// Is a call pending, and if so, what is its saved Control (the stop)?
inline bool Pending_Call(const Instance& m, Object& stop) {
  const Cell* core = m.Core.Core.data();
  const Object ss = m.Internal[Secondary_Stack];
  if (!Is_Application(ss)) return false;
  const Object record = core[Cell_Index(ss)].Left;
  if (!Is_Application(record) || core[Cell_Index(record)].Right != Suspend) return false;
  stop = core[Cell_Index(core[Cell_Index(ss)].Right)].Left;
  return true;
}

Object Pop_Register(Instance& m, Register r, const char* image) {
  const Object top = m.Internal[r];
  if (top == Nil) Raise_Empty(image);
  const Cell& cell = m.Core.Core[Cell_Index(top)];
  m.Internal[r] = cell.Right;
  return cell.Left;
}

void Push_Register(Instance& m, Register r, Object x) { m.Internal[r] = Apply_Cell(m, x, m.Internal[r]); }

// Pops the primitive's arguments from the Stack, calls it and pushes its result.
void Call_Primitive(Instance& m, std::uint32_t index, User_Data_Interface* user_data, int mode) {
  const std::uint32_t n = m.Prim_Entries[index].Arity;
  Object_Array& arguments = m.Argument_Buffer;
  arguments.assign(n, Nil);
  for (std::uint32_t k = 0; k < n; ++k) arguments[k] = Pop(m);
  Kelm::Require(arguments.size() == n, "argument array does not match the primitive's arity");
  const Object result = m.Prims[index]->Evaluate(user_data, arguments, mode);
  Kelm::Require(result != Nil, "primitive returned nil");
  Push(m, result);
}

// Takes arguments of the innermost pending call until one must be reduced
// first, or makes the call once all are taken.
void Advance_Primitive(Instance& m, User_Data_Interface* user_data, int mode) {
  m.Advancing_Primitive = true;
  for (;;) {
    const Object ss = m.Internal[Secondary_Stack];
    if (ss == Nil) Raise_Empty("SECONDARY_STACK");
    m.R[0] = Left(m, ss);
    m.R[1] = Left(m, m.R[0]);
    const Object chain = m.R[1];
    if (Is_Application(chain)) {
      std::uint32_t k = 0;
      Object head = chain;
      while (Is_Application(head)) {
        ++k;
        head = Left(m, head);
      }
      const Primitive_Entry& entry = m.Prim_Entries[Primitive_Function_Index(head)];
      Kelm::Require(k <= entry.Arity, "pending primitive call has more arguments than its primitive takes");
      const Object argument = Right(m, Right(m, chain));
      if (entry.Modes[k - 1] == Lazy) {
        Push(m, argument);
        Set_Left(m, m.R[0], Left(m, m.R[1]));
        continue;
      }
      Set_Left(m, Right(m, m.Internal[Secondary_Stack]), m.Internal[Control]);
      Push_Register(m, Control, argument);
      Set_Left(m, m.R[0], Left(m, m.R[1]));
      m.Advancing_Primitive = false;
      return;
    }
    const std::uint32_t index = Primitive_Function_Index(chain);
    Pop_Register(m, Secondary_Stack, "SECONDARY_STACK");
    Pop_Register(m, Secondary_Stack, "SECONDARY_STACK");
    Call_Primitive(m, index, user_data, mode);
    const Object result = Pop(m);
    const Object root = Pop_Register(m, Secondary_Stack, "SECONDARY_STACK");
    Set_Left(m, root, I_Object);
    Set_Right(m, root, result);
    Push_Register(m, Control, result);
    m.Advancing_Primitive = false;
    return;
  }
}

// Builds the pending call of primitive p of arity n from the n spine nodes on
// top of Control, then advances it.
void Set_Up_Call(Instance& m, Object p, std::uint32_t n, User_Data_Interface* user_data, int mode) {
  Push(m, p);
  for (std::uint32_t k = 0; k < n; ++k) {
    Push(m, Pop_Register(m, Control, "CONTROL"));
    Apply(m);
  }
  const Object chain = m.Core.Core[Cell_Index(m.Internal[Stack])].Left;
  Push_Register(m, Secondary_Stack, Right(m, chain));
  Push_Register(m, Secondary_Stack, Nil);
  Push(m, Suspend);
  Apply(m);
  Push_Register(m, Secondary_Stack, Pop(m));
  Advance_Primitive(m, user_data, mode);
}

[[noreturn, gnu::cold]] void Raise_Bad_Head(const Instance& m, const char* what, Object head) {
  throw Kelm::Constraint_Error(std::string(what) + Debug::Image(m.Core, head));
}

}  // namespace

void Run(Instance& m, User_Data_Interface* user_data, int mode) {
  Cell* const core = m.Core.Core.data();
  const std::uint64_t limit = m.Step_Limit;
  std::uint64_t steps = m.Steps;
  std::uint32_t free, top, counted;
  Object stack, control;

  // Registers to and from the machine; see the file's opening comment.
  auto sync_out = [&]() __attribute__((always_inline)) {
    m.Core.Stats.Alloc_Count += free - counted;
    counted = free;
    m.Core.Free = free;
    m.Internal[Stack] = stack;
    m.Internal[Control] = control;
    m.Steps = steps;
  };
  auto sync_in = [&]() __attribute__((always_inline)) {
    free = counted = m.Core.Free;
    top = m.Core.Top;
    stack = m.Internal[Stack];
    control = m.Internal[Control];
  };
  auto alloc = [&](Object left, Object right) __attribute__((always_inline)) -> Object {
    if (free == top) [[unlikely]] {
      sync_out();
      const Object cell = Allocate_Collecting(m, left, right);
      sync_in();
      return cell;
    }
    core[free] = Cell{left, right};
    return Address(free++);
  };
  auto push = [&](Object x) __attribute__((always_inline)) {
    if (x == Nil) [[unlikely]] {
      sync_out();
      throw Kelm::Assertion_Error("push of nil");
    }
    stack = alloc(x, stack);
  };
  auto pop = [&]() __attribute__((always_inline)) -> Object {
    const Cell& c = core[Cell_Index(stack)];
    stack = c.Right;
    return c.Left;
  };
  auto apply = [&]() __attribute__((always_inline)) {
    const Object argument = pop();
    const Object function = pop();
    const Object cell = alloc(function, argument);
    stack = alloc(cell, stack);
  };
  auto pop_control = [&]() __attribute__((always_inline)) -> Object {
    const Cell& c = core[Cell_Index(control)];
    control = c.Right;
    return c.Left;
  };
  // An in-place write, counted when it stores a young address into the static region.
  auto write = [&](Object& side, std::uint32_t cell, Object value) __attribute__((always_inline)) {
    const std::uint32_t static_top = m.Core.Stats.Static_Top;
    if (cell < static_top && Is_Application(value) && Cell_Index(value) >= static_top) [[unlikely]] {
      ++m.Core.Stats.Remembered_Writes;
      ++m.Core.Stats.Epoch_Remembered;
    }
    side = value;
  };
  auto set_left = [&](Object cell, Object value) __attribute__((always_inline)) {
    write(core[Cell_Index(cell)].Left, Cell_Index(cell), value);
  };
  auto set_right = [&](Object cell, Object value) __attribute__((always_inline)) {
    write(core[Cell_Index(cell)].Right, Cell_Index(cell), value);
  };
  // Argument k (from 1) of the redex: the right side of R(k), read afresh.
  auto arg = [&](unsigned k) __attribute__((always_inline)) -> Object {
    return core[Cell_Index(m.R[k - 1])].Right;
  };

  sync_in();
  for (;;) {
    // 1. Count the step.
    if (++steps > limit) [[unlikely]] {
      sync_out();
      throw Step_Limit_Exceeded("step limit of " + std::to_string(limit) + " reached");
    }

    // 3, 4. Take the expression off Control and walk its spine to the head.
    if (control == Nil) [[unlikely]] {
      sync_out();
      Raise_Empty("CONTROL");
    }
    Object head = pop_control();
    if (Is_Application(head)) {
      control = alloc(head, control);
      for (;;) {
        const Object node = core[Cell_Index(control)].Left;
        Object left = core[Cell_Index(node)].Left;
        unsigned skipped = 0;
        while (Is_Application(left) && core[Cell_Index(left)].Left == I_Object && skipped < Indirection_Limit) {
          left = core[Cell_Index(left)].Right;
          ++skipped;
        }
        if (skipped != 0) set_left(node, left);
        if (!Is_Application(left)) {
          head = left;
          break;
        }
        control = alloc(left, control);
      }
    }

    // 5. Dispatch on the head.
    if (Is_Primitive(head)) {
      const std::uint32_t payload = Payload_Of(head);
      if (payload >= 1 && payload <= 9) {
        // A combinator rule: take its n spine nodes into R(1) .. R(n).
        if (m.Advancing_Primitive) [[unlikely]] {
          sync_out();
          throw Kelm::Assertion_Error("combinator evaluated while Advance_Primitive is active");
        }
        const Combinator c = static_cast<Combinator>(payload - 1);
        const std::uint32_t n = Arities[c];
        Object stop = Nil;
        Pending_Call(m, stop);
        Object entry = control;
        bool enough = true;
        for (std::uint32_t k = 0; k < n; ++k) {
          if (entry == Nil || entry == stop) {
            enough = false;
            break;
          }
          const Cell& cell = core[Cell_Index(entry)];
          m.R[k] = cell.Left;
          entry = cell.Right;
        }
        if (enough) {
          control = entry;
          // The root is R(n). K and I leave an indirection to their result;
          // the others copy their new cell's sides into the root.
          bool indirection = false;
          switch (c) {
            case Comb_S:  // S f g x = f x (g x)
              push(arg(1)); push(arg(3)); apply(); push(arg(2)); push(arg(3)); apply(); apply();
              break;
            case Comb_K:  // K x y = x
              push(arg(1));
              indirection = true;
              break;
            case Comb_I:  // I x = x
              push(arg(1));
              indirection = true;
              break;
            case Comb_C:  // C f g x = f x g
              push(arg(1)); push(arg(3)); apply(); push(arg(2)); apply();
              break;
            case Comb_B:  // B f g x = f (g x)
              push(arg(1)); push(arg(2)); push(arg(3)); apply(); apply();
              break;
            case Comb_S_Prime:  // S' c f g x = c (f x) (g x)
              push(arg(1)); push(arg(2)); push(arg(4)); apply(); apply(); push(arg(3)); push(arg(4)); apply(); apply();
              break;
            case Comb_B_Star:  // B* c f g x = c (f (g x))
              push(arg(1)); push(arg(2)); push(arg(3)); push(arg(4)); apply(); apply(); apply();
              break;
            case Comb_C_Prime:  // C' c f g x = c (f x) g
              push(arg(1)); push(arg(2)); push(arg(4)); apply(); apply(); push(arg(3)); apply();
              break;
            case Comb_Y: {  // Y f = f (Y f), one cell that names itself
              const Object root = m.R[0];
              set_left(root, arg(1));
              set_right(root, root);
              control = alloc(root, control);
              continue;
            }
          }
          const Object result = pop();
          const Object root = m.R[n - 1];
          if (indirection) {
            set_left(root, I_Object);
            set_right(root, result);
            control = alloc(result, control);
          } else {
            const Cell built = core[Cell_Index(result)];
            set_left(root, built.Left);
            set_right(root, built.Right);
            control = alloc(root, control);
          }
          continue;
        }
      } else if (payload >= Primitive_Function_Base && payload <= Primitive_Function_Last) {
        const std::uint32_t index = payload - Primitive_Function_Base;
        if (index >= m.Prims.size()) [[unlikely]] {
          sync_out();
          Raise_Bad_Head(m, "undefined primitive: ", head);
        }
        const std::uint32_t n = m.Prim_Entries[index].Arity;
        if (n == 0) {
          // Called at once; its result becomes the head, so the spine nodes
          // above it apply the result and the primitive is not called again.
          sync_out();
          Call_Primitive(m, index, user_data, mode);
          Push_Register(m, Control, Pop(m));
          sync_in();
          continue;
        }
        Object stop = Nil;
        Pending_Call(m, stop);
        Object entry = control;
        std::uint32_t found = 0;
        while (found < n && entry != Nil && entry != stop) {
          ++found;
          entry = core[Cell_Index(entry)].Right;
        }
        if (found == n) {
          sync_out();
          Set_Up_Call(m, head, n, user_data, mode);
          sync_in();
          continue;
        }
      } else {
        sync_out();
        Raise_Bad_Head(m, "invalid primitive: ", head);
      }
    } else {
      // An integer or a float is a value.
      push(head);
    }

    // 7. No progress: the head with the arguments above the stop is a value.
    Object stop = Nil;
    const bool pending = Pending_Call(m, stop);
    if (pending) {
      // The value handed to the call is the outermost spine node above the
      // stop, or the head itself when there is none.
      if (control != stop) {
        if (!Is_Primitive(head)) (void)pop();
        Object value = head;
        while (control != stop) {
          if (control == Nil) [[unlikely]] {
            sync_out();
            Raise_Empty("CONTROL");
          }
          value = pop_control();
        }
        push(value);
      } else if (Is_Primitive(head)) {
        push(head);
      }
      sync_out();
      Advance_Primitive(m, user_data, mode);
      sync_in();
      continue;
    }
    if (Is_Primitive(head)) push(head);
    // At the outermost level the value is a fresh application of the head to
    // the arguments on Control.
    while (control != Nil) {
      const Object node = pop_control();
      push(core[Cell_Index(node)].Right);
      apply();
    }
    sync_out();
    return;
  }
}

}  // namespace Vorn::Machines

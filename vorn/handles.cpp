// Vorn handles: symbols, installation of compiled terms into cells, and the
// stack machine and settings handed on to the machine.
#include "vorn/handles.hpp"

#include <utility>

#include "kelm/base/exceptions.hpp"
#include "vorn/texts.hpp"
#include "vorn/vectors.hpp"

namespace Vorn::Handles {

namespace {

// The operations below reach the state through this check, so a default-made handle is refused
// before anything is dereferenced. The reference stays good only while some copy of the handle
// keeps the state alive.
State& S(const Handle& h) {
  Kelm::Require(h.H != nullptr, "handle without state");
  return *h.H;
}

// Builds the term into cells with Append, which never collects: the cells
// built so far are held only by this walk. The argument of an application is
// built before its function, each with an explicit stack, so a deep term costs
// no native stack.
Object Install_Term(State& s, Terms::Term t, const Resolver& resolver) {
  // visited is 0 for a new node, 1 once its argument has been pushed and 2 once its function has;
  // an application met at 2 has both objects waiting on done.
  struct Frame {
    Terms::Term t;
    int visited;
  };
  std::vector<Frame> walk{{t, 0}};
  std::vector<Object> done;
  while (!walk.empty()) {
    // f points into walk and dangles after a push_back, so visited is updated before each push and
    // the term is read through the copy u.
    Frame& f = walk.back();
    Terms::Term u = f.t;
    switch (Terms::Kind_Of(u)) {
      case Terms::Term_Kind::Apply:
        if (f.visited == 0) {
          f.visited = 1;
          walk.push_back({Terms::Right(u), 0});
        } else if (f.visited == 1) {
          f.visited = 2;
          walk.push_back({Terms::Left(u), 0});
        } else {
          walk.pop_back();
          // The function was built last and lies on top, with the argument beneath it; the new
          // cell takes the argument's slot. For S K K, which is (S K) K, the first Append joins S
          // and K, the second joins that cell and the outer K.
          Object left = done.back();
          done.pop_back();
          done.back() = Machines::Append(s.Machine, left, done.back());
        }
        continue;
      case Terms::Term_Kind::Const_Integer:
      case Terms::Term_Kind::Const_Float:
      case Terms::Term_Kind::Primitive:
        done.push_back(Terms::To_Object(u));
        walk.pop_back();
        continue;
      case Terms::Term_Kind::Const_Text:
        done.push_back(Texts::Add_Text(s.Machine, Terms::Text_Of(u)));
        walk.pop_back();
        continue;
      case Terms::Term_Kind::Symbol:
        // The resolver may install further terms into this handle.
        done.push_back(resolver(Terms::Name_Of(u)));
        walk.pop_back();
        continue;
      // The other kinds continue the loop; a lambda leaves the switch and reaches the throw, since
      // only compiled terms can be built.
      case Terms::Term_Kind::Lambda:
        break;
    }
    throw Kelm::Constraint_Error("cannot install term: " + Terms::Image(u));
  }
  // Each finished subterm leaves exactly one object on done, so the one left here is the whole
  // term's.
  return done.back();
}

}  // namespace

State::State(std::uint32_t core_size, Output_Procedure output, User_Data_Interface* user_data)
    : Output(std::move(output)), User_Data(user_data), Machine(core_size) {}

Handle Create(std::uint32_t core_size, Output_Procedure output, User_Data_Interface* user_data) {
  // Checked before the state is made, so a size out of range never reaches the machine's
  // constructor.
  Kelm::Require(core_size >= 1 && core_size <= (std::uint32_t{1} << 30), "core size must be 1 to 2**30 cells");
  Handle h{std::make_shared<State>(core_size, std::move(output), user_data)};
  Machines::Initialise(h.H->Machine);
  Texts::Register_Text_Class(h.H->Machine);
  Vectors::Register_Vector_Class(h.H->Machine);
  return h;
}

// The symbol of a name, made on first use; numbers run from 0 in order of
// first use and never change. A 61,441st symbol would not be a symbol object.
Object Symbol(const Handle& h, std::string_view name) {
  State& s = S(h);
  std::string key(name);
  auto found = s.Symbol_Map.find(key);
  if (found != s.Symbol_Map.end()) return found->second;
  // Tested only for a new name: a full table still finds the symbols it has.
  if (s.Symbol_Names.size() >= Max_Symbols)
    throw Kelm::Constraint_Error("too many symbols: a handle holds at most 61440");
  // The number is the count of names so far, which is also the index the name gets on the next
  // line. Symbol_Names[n] is therefore the name of symbol n, and Symbol_Name relies on that;
  // entries must never be removed or reordered.
  Object symbol = Symbol_Object(static_cast<std::uint32_t>(s.Symbol_Names.size()));
  s.Symbol_Names.push_back(key);
  s.Symbol_Map.emplace(std::move(key), symbol);
  return symbol;
}

void Bind(const Handle& h, std::string_view name, Object value) {
  Object symbol = Symbol(h, name);
  Machines::Bind(S(h).Machine, symbol, value);
}

void Unbind_All(const Handle& h) { Machines::Unbind_All(S(h).Machine); }

// Looking up a name not seen before also makes its symbol, so it uses up one of the handle's
// numbers.
Object Lookup(const Handle& h, std::string_view name) {
  Object symbol = Symbol(h, name);
  return Machines::Lookup(S(h).Machine, symbol);
}

// The reference points into Symbol_Names, which may move its strings when a new symbol is added;
// copy the name if it must outlast the next new symbol.
const std::string& Symbol_Name(const Handle& h, Object symbol) {
  State& s = S(h);
  Kelm::Require(Is_Symbol(symbol) && Symbol_Number(symbol) < s.Symbol_Names.size(),
                "Symbol_Name of an object that is not a symbol of this handle");
  return s.Symbol_Names[Symbol_Number(symbol)];
}

// Only the outermost installation collects, and only when an evaluation has
// made garbage since the latest collection.
Object Install(const Handle& h, Terms::Term term, const Resolver& resolver) {
  State& s = S(h);
  // A resolver may call Install again while the outer walk still holds unrooted cells on its done
  // stack. Collecting at that point would lose them, so a depth above 0 rules it out. Objects the
  // caller keeps outside the machine's roots face the same risk at an outermost call.
  if (s.Install_Depth == 0 && Machines::Evaluated(s.Machine)) Machines::Collect(s.Machine);
  s.Install_Depth += 1;
  Object result;
  try {
    result = Install_Term(s, term, resolver);
  } catch (...) {
    // Without this, one failed installation would leave the depth above 0 and no later Install on
    // this handle would collect.
    s.Install_Depth -= 1;
    throw;
  }
  s.Install_Depth -= 1;
  return result;
}

// The term is installed completely before the push, so when the build throws, nothing of it has
// been pushed.
void Push_Term(const Handle& h, Terms::Term term, const Resolver& resolver) { Push(h, Install(h, term, resolver)); }

void Push(const Handle& h, Object x) {
  Kelm::Require(x != Nil, "push of nil");
  Machines::Push(S(h).Machine, x);
}

Object Pop(const Handle& h) {
  Kelm::Require(!Is_Empty(h), "pop from an empty stack");
  return Machines::Pop(S(h).Machine);
}

// The Stack register holds Nil when nothing is on the stack.
bool Is_Empty(const Handle& h) { return S(h).Machine.Internal[Machines::Stack] == Nil; }

void Apply(const Handle& h) { Machines::Apply(S(h).Machine); }

// The host's user data given to Create is handed over afresh at each call.
void Evaluate(const Handle& h) {
  State& s = S(h);
  Machines::Evaluate(s.Machine, s.User_Data, 0);
}

Object Left(const Handle& h, Object x) {
  Kelm::Require(Is_Application(x), "Left of an object that is not an application");
  return Machines::Left(S(h).Machine, x);
}

Object Right(const Handle& h, Object x) {
  Kelm::Require(Is_Application(x), "Right of an object that is not an application");
  return Machines::Right(S(h).Machine, x);
}

std::string Show(const Handle& h, Object x) { return Machines::Show(S(h).Machine, x); }

// The text is made before the output is tested, so an object that Show rejects raises its error
// even when there is no output procedure.
void Put(const Handle& h, Object x) {
  State& s = S(h);
  std::string text = Show(h, x);
  if (!s.Output) return;
  for (char c : text) s.Output(c);
}

// The plain pointer is passed on without taking ownership, so the caller must keep the evaluator
// alive for as long as the machine may use it.
Object Add_Primitive(const Handle& h, Primitive_Evaluator_Interface* evaluator) {
  return Machines::Add_Primitive(S(h).Machine, evaluator);
}

// Ownership leaves the caller here; afterwards the object is named by the returned reference,
// which Release_Foreign_Object takes.
Object Add_Foreign_Object(const Handle& h, std::unique_ptr<Foreign_Object_Interface> object) {
  return Machines::Add_Foreign_Object(S(h).Machine, std::move(object));
}

void Release_Foreign_Object(const Handle& h, Object reference) {
  Machines::Release_Foreign_Object(S(h).Machine, reference);
}

void Clear_Foreign_Objects(const Handle& h) { Machines::Clear_Foreign_Objects(S(h).Machine); }

void Register_Class(const Handle& h, const std::string& name, Machines::Constructor constructor) {
  Machines::Register_Class(S(h).Machine, name, std::move(constructor));
}

void Set_Minimum_Free(const Handle& h, unsigned percent) { Machines::Set_Minimum_Free(S(h).Machine, percent); }
void Set_Step_Limit(const Handle& h, std::uint64_t limit) { Machines::Set_Step_Limit(S(h).Machine, limit); }
void Set_Timing(const Handle& h, bool flag) { Machines::Set_Timing(S(h).Machine, flag); }
Machines::Duration Evaluation_Time(const Handle& h) { return Machines::Eval_Time(S(h).Machine); }
Machines::Duration GC_Time(const Handle& h) { return Machines::GC_Time(S(h).Machine); }
std::uint64_t Steps(const Handle& h) { return Machines::Steps(S(h).Machine); }
void Report(const Handle& h, const Kelm::Line_Sink& put_line) { Machines::Report(S(h).Machine, put_line); }
// Gives direct access to the mutable machine, past the checks that Push, Pop, Left and Right make
// above.
Machines::Instance& Machine(const Handle& h) { return S(h).Machine; }

}  // namespace Vorn::Handles

// The server framework: endpoint table, receive loop and dispatch, held calls,
// instance capabilities and identifiers, interface tables, publishing and signals.
#include "kelm/server/server.hpp"

#include <istream>
#include <ostream>

#include "kelm/invocation/system_calls.hpp"
#include "kelm/server/process_interfaces.hpp"
#include "kelm/server/server_system_calls.hpp"

namespace Kelm::Server {

namespace {

namespace SC = Kelm::System_Calls;
using F = Kelm::Invocation::Invocation_Flag;
using E = Kelm::Invocation::Invocation_Error;

// Process-wide state.
struct Process_State {
  // Holds each endpoint once, in order of first creation: Note_Registered and Register_Endpoints
  // both check before they append.
  Endpoint_Vectors registered;
  // Filled by Read_Endpoints and emptied by Register_Endpoints once the endpoints have been
  // created again.
  Endpoint_Vectors taken;
  // Shared by all contexts, so the operations that serve one context filter on the call's CONTEXT.
  Deferred_Maps held;
  // Only ever counts up, so the map's ascending key order is the order of arrival.
  Arrival_Key next_arrival = 0;
  // The highest identifier handed out or read back; freeing an identifier does not lower it.
  Identifier last_given = 0;
  Identifier_Sets in_use;
  std::array<Signal_Handler, 32> signal_handlers{};
};

// A function-local static is built on first use, so it can be reached even while other static
// objects are still being initialised.
Process_State& State() {
  static Process_State state;
  return state;
}

void Note_Registered(Object_Id endpoint) {
  auto& list = State().registered;
  for (Object_Id id : list)
    if (id == endpoint) return;
  list.push_back(endpoint);
}

bool Is_Registered(Object_Id endpoint) {
  for (Object_Id id : State().registered)
    if (id == endpoint) return true;
  return false;
}

// The registration steps every registering operation shares.
void Register(Server_Context& context, const Endpoint_Record& entry) {
  const Capability create = SC::Create_Endpoint_Capability();
  if (create != 0) {
    // Several entries may share an endpoint, for instance with different predicates. Only the
    // first one in this context's table creates the kernel endpoint; the later ones just add a
    // table entry.
    bool held = false;
    for (int i = 1; i <= context.Handler_Count && !held; ++i) held = context.Entry(i).Endpoint == entry.Endpoint;
    if (!held) {
      SC::Server::Create_Anonymous_Endpoint(create, entry.Endpoint);
      Note_Registered(entry.Endpoint);
    }
  }
  if (context.Handler_Count == Max_Handlers) return;
  // Raised before the store because entry numbers start at 1: the first registration becomes entry
  // 1, which is Endpoints[0].
  ++context.Handler_Count;
  context.Entry(context.Handler_Count) = entry;
}

// Little-endian values on a byte stream.
template <typename T>
void Put(std::ostream& stream, T value) {
  char bytes[sizeof(T)];
  // A signed value is sign-extended to 64 bits here, which does no harm because only the low
  // sizeof(T) bytes are written. The 32-bit value 258 (0x102) goes out as 02 01 00 00.
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  stream.write(bytes, sizeof(T));
  // A stream reports failure through its state by default, so without this test a truncated write
  // would pass unnoticed.
  if (!stream) throw Use_Error("the stream refused a write");
}

// Rebuilds what Put wrote: byte i supplies bits 8*i to 8*i+7, so 02 01 00 00 gives 2 + 256 = 258.
// Fewer bytes than T needs raise End_Error before any value is formed.
template <typename T>
T Get(std::istream& stream) {
  char bytes[sizeof(T)];
  stream.read(bytes, sizeof(T));
  if (stream.gcount() != static_cast<std::streamsize>(sizeof(T))) throw End_Error("the stream ended");
  std::uint64_t value = 0;
  // The step through unsigned char matters: where plain char is signed, a byte 0xFF would widen to
  // all ones and overwrite the higher bytes.
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return static_cast<T>(value);
}

// Checked before any element is read, so callers can loop up to the count without a test of their
// own.
std::int32_t Get_Count(std::istream& stream) {
  const auto count = Get<std::int32_t>(stream);
  if (count < 0) throw Constraint_Error("a negative count");
  return count;
}

void Run_Entry(Server_Context& context, const Endpoint_Record& entry, Message& message) {
  Call_Handler(context, entry.Handler, entry.Context_Handler, message);
}

// Builds the reply in a message of its own, so the message the caller is working on stays
// unchanged.
void Send_Error_Reply(Capability reply_cap, E error) {
  Message reply;
  SC::Initialize_Reply(reply, reply_cap);
  SC::Send_Error(reply, error);
  SC::Invoke_Capability(reply);
}

// Stores a copy of the message but only the address of the context, which must therefore outlive
// its held calls. The limit is not checked here; Defer and Defer_Call do that first.
void Hold(Server_Context& context, int entry_number, const Message& message) {
  Process_State& s = State();
  s.held.emplace(s.next_arrival, Deferred_Call{&context, entry_number, message});
  ++s.next_arrival;
}

}  // namespace

Interface_Table::~Interface_Table() = default;

Endpoint_Record& Server_Context::Entry(int index) {
  if (index < 1 || index > Max_Handlers) throw Constraint_Error("an endpoint entry 1 .. 256");
  return Endpoints[static_cast<std::size_t>(index - 1)];
}

const Endpoint_Record& Server_Context::Entry(int index) const {
  if (index < 1 || index > Max_Handlers) throw Constraint_Error("an endpoint entry 1 .. 256");
  return Endpoints[static_cast<std::size_t>(index - 1)];
}

// ================================================================ endpoint table

void Register_Handler(Server_Context& context, Object_Id endpoint, Handler handler) {
  Register(context, Endpoint_Record{endpoint, handler, nullptr, nullptr, nullptr});
}

void Register_Handler(Server_Context& context, Object_Id endpoint, Handler handler, Predicate predicate) {
  Register(context, Endpoint_Record{endpoint, handler, predicate, nullptr, nullptr});
}

void Register_Context_Handler(Server_Context& context, Object_Id endpoint, Context_Handler handler,
                              Context_Predicate predicate) {
  Register(context, Endpoint_Record{endpoint, nullptr, nullptr, handler, predicate});
}

void Add_Handler(Server_Context& context, Object_Id endpoint, Handler handler, Predicate predicate,
                 Context_Handler context_handler, Context_Predicate context_predicate) {
  // Both kinds of routine may be given at once. Serves and Call_Handler then prefer the context
  // versions, each choosing independently of the other.
  Register(context, Endpoint_Record{endpoint, handler, predicate, context_handler, context_predicate});
}

Capability Create_Endpoint(Object_Id endpoint, Identifier identifier) {
  Note_Registered(endpoint);
  return SC::Server::Create_Endpoint(SC::Create_Endpoint_Capability(), endpoint, identifier);
}

void Create_Anonymous_Endpoint(Object_Id endpoint) {
  SC::Server::Create_Anonymous_Endpoint(SC::Create_Endpoint_Capability(), endpoint);
  Note_Registered(endpoint);
}

const Endpoint_Vectors& Registered() { return State().registered; }
const Endpoint_Vectors& Taken_Endpoints() { return State().taken; }

void Write_Endpoints(std::ostream& stream) {
  // Only endpoints already created are written; those still waiting in the taken list are not.
  const auto& list = State().registered;
  Put<std::int32_t>(stream, static_cast<std::int32_t>(list.size()));
  for (Object_Id id : list) Put<std::uint64_t>(stream, id);
}

void Read_Endpoints(std::istream& stream) {
  auto& taken = State().taken;
  // Dropped before the count is read, so a count that is refused leaves the list empty rather than
  // holding the previous contents.
  taken.clear();
  const std::int32_t count = Get_Count(stream);
  for (std::int32_t i = 0; i < count; ++i) taken.push_back(Get<std::uint64_t>(stream));
}

void Register_Endpoints() {
  const Capability create = SC::Create_Endpoint_Capability();
  // Without the capability the taken list is kept, so a later call can still create the endpoints.
  if (create == 0) return;
  auto& taken = State().taken;
  for (Object_Id id : taken) {
    // Also catches an identifier that occurs twice in the taken list, since the first occurrence
    // has been appended to registered by then.
    if (Is_Registered(id)) continue;
    SC::Server::Create_Anonymous_Endpoint(create, id);
    State().registered.push_back(id);
  }
  taken.clear();
}

// ================================================================ receive loop

bool Serves(const Server_Context& context, const Endpoint_Record& entry, Identifier identifier) {
  // At most one predicate is asked: a context predicate hides a plain one, and an entry with
  // neither accepts every identifier.
  if (entry.Context_Predicate != nullptr) return entry.Context_Predicate(context, identifier);
  if (entry.Predicate != nullptr) return entry.Predicate(identifier);
  return true;
}

void Call_Handler(Server_Context& context, Handler handler, Context_Handler context_handler, Message& message) {
  if (context_handler != nullptr) {
    context_handler(context, message);
  } else if (handler != nullptr) {
    handler(message);
  } else {
    throw Constraint_Error("an endpoint entry without a handler");
  }
}

void Reply_Error(const Message& message, E error) {
  if (message.REPLY_CAP == 0) return;
  Send_Error_Reply(message.REPLY_CAP, error);
}

void Set_Receive_Hook(Server_Context& context, Receive_Hook_Procedure hook) { context.Receive_Hook = hook; }

// Handles exactly one message: receive, hook, orphan cleanup, then a search of the table in entry
// order. The first entry that accepts the message ends the search, so registration order decides
// between entries for the same endpoint. An exception from a handler is not caught here and also
// leaves Start_Server.
void Receive_Message(Server_Context& context) {
  Message message{};
  if (context.Receive_Cap == 0) context.Receive_Cap = SC::Server::Create_Receive_Cap(SC::Create_Endpoint_Capability());
  SC::Initialize_Receive(message, context.Receive_Cap);
  SC::Receive_Words(message, 8);
  SC::Receive_Caps(message, 4);
  SC::Expect_Buffer(message);
  if (SC::Have_Buffer()) SC::Receive_Buffer(message);
  SC::Invoke_Capability(message);

  // Runs before dispatch, so the hook sees every message received, including those no entry will
  // take.
  if (context.Receive_Hook != nullptr) context.Receive_Hook(message);
  // A restore call without a reply capability lists the callers that are gone.
  if (message.ENDPOINT == Kelm::Interfaces::Processes::Restorable::Restored_Endpoint && message.REPLY_CAP == 0)
    Forget_Orphaned_Calls(context, message);

  bool refused = false;
  for (int i = 1; i <= context.Handler_Count; ++i) {
    // The handler may turn message into its reply, so the call as it arrived is kept here in case
    // it has to be held and run again.
    const Message copy = message;
    const Endpoint_Record entry = context.Entry(i);
    if (entry.Endpoint != message.ENDPOINT) continue;
    const Capability saved_reply = message.REPLY_CAP;
    if (!Serves(context, entry, message.IDENTIFIER)) {
      // Remembers that the endpoint is known while the search goes on. With two entries for
      // endpoint 5 accepting identifiers 1 and 2, identifier 2 is served by the second, identifier
      // 3 gets INVALID_OPERATION, and a message to an endpoint with no entry gets
      // INVALID_ENDPOINT.
      refused = true;
      continue;
    }
    // Only a routine that ran can have blocked this call: Blocked may still
    // be set by an earlier deferral, which an entry without one must not take
    // for its own.
    const bool runs = entry.Handler != nullptr || entry.Context_Handler != nullptr;
    // Call_Handler throws for an entry with neither routine; skipping the call keeps such an entry
    // from ending the receive loop.
    if (runs) {
      context.Blocked = false;
      Run_Entry(context, entry, message);
    }
    // Block_Current_Request only sets the flag, so it takes effect here, after the handler has
    // returned.
    if (runs && context.Blocked) {
      Message held = copy;
      held.REPLY_CAP = saved_reply;
      // When the context already holds its limit of calls, the caller is told so at once instead
      // of being left waiting.
      if (!Defer(context, i, held) && saved_reply != 0) Send_Error_Reply(saved_reply, E::REQUEST_WOULD_BLOCK);
      return;
    }
    // Only a message the handler turned into a reply is sent. A handler that leaves it alone, or
    // has answered by other means, causes no reply here.
    if (message.CONTROL.Has(F::REPLY) && message.CAP != 0) SC::Invoke_Capability(message);
    return;
  }
  if (message.REPLY_CAP == 0) return;
  const Capability reply_cap = message.REPLY_CAP;
  SC::Initialize_Reply(message, reply_cap);
  SC::Send_Error(message, refused ? E::INVALID_OPERATION : E::INVALID_ENDPOINT);
  SC::Invoke_Capability(message);
}

void Start_Server(Server_Context& context) {
  for (;;) Receive_Message(context);
}

// ================================================================ deferred calls

void Block_Current_Request(Server_Context& context) { context.Blocked = true; }

void Set_Deferred_Limit(Server_Context& context, int limit) {
  if (limit < 0) throw Constraint_Error("a negative deferred-call limit");
  // Lowering the limit drops nothing already held; it only refuses new calls until the count falls
  // below it. With 0 every deferral is refused.
  context.Deferred_Limit = limit;
}

int Deferred_Count(const Server_Context& context) {
  // Walks the held calls of all contexts, so the cost grows with the whole store and not just with
  // this context's share.
  int count = 0;
  for (const auto& [key, call] : State().held)
    if (call.CONTEXT == &context) ++count;
  return count;
}

bool Defer(Server_Context& context, int entry_number, const Message& message) {
  // With the default limit of 64, the 64th call is still held (63 >= 64 is false) and the 65th is
  // refused.
  if (Deferred_Count(context) >= context.Deferred_Limit) return false;
  Hold(context, entry_number, message);
  return true;
}

// Holds a call without running a handler, under the first entry that would serve it. Returns
// false, with nothing stored and no reply sent, when no entry serves it, that entry has no
// routine, or the limit is reached; the caller must then deal with the message.
bool Defer_Call(Server_Context& context, const Message& message) {
  int found = 0;
  for (int i = 1; i <= context.Handler_Count && found == 0; ++i) {
    const Endpoint_Record& entry = context.Entry(i);
    if (entry.Endpoint == message.ENDPOINT && Serves(context, entry, message.IDENTIFIER)) found = i;
  }
  if (found == 0) return false;
  const Endpoint_Record& entry = context.Entry(found);
  // Such a call could never be replayed, because Call_Handler throws for an entry without a
  // routine.
  if (entry.Handler == nullptr && entry.Context_Handler == nullptr) return false;
  if (Deferred_Count(context) >= context.Deferred_Limit) return false;
  Hold(context, found, message);
  return true;
}

// Returns keys rather than iterators, oldest call first, so callers can run code that changes the
// store between one key and the next. The rule itself runs during the walk and must not add or
// remove held calls.
Arrival_Vectors Select_Calls(const Call_Rule& rule) {
  Arrival_Vectors keys;
  for (const auto& [key, call] : State().held)
    if (rule(call)) keys.push_back(key);
  return keys;
}

void Unblock_Calls(Server_Context& context, Object_Id endpoint, Identifier identifier, bool all) {
  // This may be called from inside a handler, and the replays below reuse the flag. Saving it
  // keeps a block already requested for the outer call, and keeps a replayed call's block from
  // being taken for the outer one's.
  const bool saved = context.Blocked;
  const auto keys = Select_Calls([&](const Deferred_Call& call) {
    return call.CONTEXT == &context && call.PARAMS.ENDPOINT == endpoint &&
           (all || call.PARAMS.IDENTIFIER == identifier);
  });
  // The keys are fixed beforehand, so each call is replayed at most once per pass, even if it
  // blocks again or a handler holds new calls.
  for (Arrival_Key key : keys) {
    auto& held = State().held;
    auto found = held.find(key);
    // A handler replayed earlier in this loop may have closed or unblocked this call already.
    if (found == held.end()) continue;
    const Deferred_Call call = found->second;
    if (call.HANDLER < 1 || call.HANDLER > Max_Handlers) throw Constraint_Error("a held call's entry 1 .. 256");
    // Removed before its handler runs, so a nested unblock from that handler cannot replay the
    // same call again.
    held.erase(found);
    // The handler works on this copy, while call keeps the message as it arrived in case it must
    // go back into the store.
    Message copy = call.PARAMS;
    const Endpoint_Record entry = context.Entry(call.HANDLER);
    context.Blocked = false;
    Run_Entry(context, entry, copy);
    if (context.Blocked) {
      // Blocked once more: back under its old key, so it keeps its place.
      State().held.emplace(key, call);
    } else if (copy.CONTROL.Has(F::REPLY) && copy.CAP != 0) {
      SC::Invoke_Capability(copy);
    }
  }
  context.Blocked = saved;
}

void Unblock(Server_Context& context, Object_Id endpoint, Identifier identifier) {
  // Identifier 0 is matched like any other value and selects only calls that carry 0;
  // Unblock_Endpoint is the way to select them all.
  Unblock_Calls(context, endpoint, identifier, false);
}

void Unblock_Endpoint(Server_Context& context, Object_Id endpoint) { Unblock_Calls(context, endpoint, 0, true); }

void Update_Deferred_Calls(Server_Context& context, const Update_Procedure& update) {
  const auto keys = Select_Calls([&](const Deferred_Call& call) { return call.CONTEXT == &context; });
  for (Arrival_Key key : keys) {
    auto found = State().held.find(key);
    if (found == State().held.end()) continue;
    // The update gets a copy, so it may change the store freely; its edits to the message are
    // written back only if the call is kept and still present.
    Deferred_Call copy = found->second;
    bool keep = true;
    update(copy.PARAMS, keep);
    // The update may have changed the store: look the key up again. A call
    // the update took out itself (closed, answered) stays out: its reply
    // capability is spent.
    auto& held = State().held;
    auto still = held.find(key);
    if (still == held.end()) continue;
    if (keep) {
      still->second = copy;
    } else {
      // A call dropped this way gets no reply here, so an update that clears keep must answer the
      // caller itself if an answer is due.
      held.erase(still);
    }
  }
}

// Answers every held call carrying the identifier with CLOSED, whatever its context or endpoint. 0
// stands for no identifier, so it is ignored; otherwise all calls without one would be closed.
void Close_Deferred_Calls(Identifier identifier) {
  if (identifier == 0) return;
  const auto keys = Select_Calls([&](const Deferred_Call& call) { return call.PARAMS.IDENTIFIER == identifier; });
  for (Arrival_Key key : keys) {
    auto& held = State().held;
    auto found = held.find(key);
    if (found == held.end()) continue;
    // Copied out first, because erasing the entry invalidates found.
    const Capability reply_cap = found->second.PARAMS.REPLY_CAP;
    held.erase(found);
    if (reply_cap != 0) Send_Error_Reply(reply_cap, E::CLOSED);
  }
}

void Forget_Orphaned_Calls(Server_Context& context, const Message& message) {
  // The words are compared whether or not the message says it sent them: a
  // restore call without words thus drops held calls whose reply capability is 0.
  const unsigned last = message.CONTROL.LAST_SENT_WORD();
  // Selects this context's held calls whose reply capability appears in words 0 to last inclusive;
  // a last word of 2 means three words are compared. The calls are erased without a reply, since
  // their callers are gone.
  const auto keys = Select_Calls([&](const Deferred_Call& call) {
    if (call.CONTEXT != &context) return false;
    for (unsigned i = 0; i <= last; ++i)
      if (call.PARAMS.REPLY_CAP == message.DATA[i]) return true;
    return false;
  });
  for (Arrival_Key key : keys) State().held.erase(key);
}

const Deferred_Maps& Held_Calls() { return State().held; }

// ================================================================ instances and identifiers

bool Has_Instance(const Server_Instance& instance, Object_Id endpoint, Identifier identifier) {
  auto found = instance.Instance_Map.find(identifier);
  if (found == instance.Instance_Map.end()) return false;
  for (const Instanced_Handler_Record& r : found->second)
    if (r.ENDPOINT == endpoint) return true;
  return false;
}

Capability Get_Instance_Cap(const Server_Instance& instance, Object_Id endpoint, Identifier identifier) {
  auto found = instance.Instance_Map.find(identifier);
  // 0 also comes back for a recorded capability that is itself 0; Has_Instance tells the two cases
  // apart.
  if (found == instance.Instance_Map.end()) return 0;
  for (const Instanced_Handler_Record& r : found->second)
    if (r.ENDPOINT == endpoint) return r.CAPABILITY;
  return 0;
}

void Set_Instance_Cap(Server_Instance& instance, Object_Id endpoint, Identifier identifier, Capability cap) {
  if (Has_Instance(instance, endpoint, identifier)) return;
  instance.Instance_Map[identifier].push_back(Instanced_Handler_Record{endpoint, cap});
}

// Leaves the identifier itself in use; Free_Identifier is a separate step.
void Remove_Instance(Server_Instance& instance, Identifier identifier) {
  auto found = instance.Instance_Map.find(identifier);
  if (found != instance.Instance_Map.end()) {
    // The records are moved out and the map entry erased before any capability is deleted, so the
    // map never offers one that is already gone.
    const Handler_Vectors records = std::move(found->second);
    instance.Instance_Map.erase(found);
    for (const Instanced_Handler_Record& r : records) SC::Delete_Cap(r.CAPABILITY);
  }
  // Done even when no capability was recorded, so held calls for the identifier are closed either
  // way.
  Close_Deferred_Calls(identifier);
}

Identifier New_Identifier() {
  Process_State& s = State();
  // Tested before the increment, which would otherwise wrap to 0, the value that means no
  // identifier.
  if (s.last_given == 0xFFFFFFFF) throw Constraint_Error("Kelm.Server: no identifiers left");
  ++s.last_given;
  if (!s.in_use.insert(s.last_given).second) throw Program_Error("an identifier handed out twice");
  return s.last_given;
}

// The number is not given out again: after 1, 2, 3 and freeing 3, the next is still 4. Freeing one
// that is not in use does nothing.
void Free_Identifier(Identifier identifier) { State().in_use.erase(identifier); }

Identifier Last_Given() { return State().last_given; }

const Identifier_Sets& In_Use() { return State().in_use; }

void Write_Identifiers(std::ostream& stream) {
  const auto& set = State().in_use;
  Put<std::int32_t>(stream, static_cast<std::int32_t>(set.size()));
  for (Identifier id : set) Put<std::uint32_t>(stream, id);
}

// Nothing is cleared first. With a last given identifier of 5, reading 3 and 9 adds both and
// raises it to 9, so the next new one is 10. If the stream ends early, the identifiers read so far
// stay joined.
void Read_Identifiers(std::istream& stream) {
  const std::int32_t count = Get_Count(stream);
  for (std::int32_t i = 0; i < count; ++i) {
    const auto id = Get<std::uint32_t>(stream);
    Process_State& s = State();
    s.in_use.insert(id);
    if (s.last_given < id) s.last_given = id;
  }
}

// ================================================================ tables, publishing, signals

void Add_Table(Server_Context& context, std::uint64_t interface_id, Interface_Table* table) {
  // Appends without looking for an earlier table under the same interface; Table returns the first
  // match, so a second one stays hidden behind it.
  context.Tables.push_back(Table_Record{interface_id, table});
}

Interface_Table* Table(const Server_Context& context, std::uint64_t interface_id) {
  for (const Table_Record& r : context.Tables)
    if (r.INTERFACE_ID == interface_id) return r.TABLE;
  return nullptr;
}

void Publish_Interface(Capability cap) {
  const Capability publish =
      SC::Get_Interface_Cap(Kelm::Interfaces::Processes::Process::Process_Slot,
                            Kelm::Interfaces::Processes::Process::Publish_Interface_Method);
  Message params;
  SC::Initialize_Send(params, publish);
  SC::Send_Cap(params, cap);
  SC::Invoke_Capability(params);
  // The publish capability was fetched for this one call and is deleted after it; cap is left to
  // the caller.
  SC::Delete_Cap(publish);
}

void Set_Signal_Handler(Server_Context& context, int signal, Signal_Handler handler) {
  if (signal < 0 || signal > 31) throw Constraint_Error("a signal 0 .. 31");
  // The handler table belongs to the process, not to the context, so setting a signal through one
  // context replaces the handler set through another.
  State().signal_handlers[static_cast<std::size_t>(signal)] = handler;
  if (signal <= 7) SC::Handle_Named_Signal(static_cast<Word>(signal));
  // One endpoint entry serves all signals, so each context registers it only once, however many
  // handlers are set.
  if (context.Signal_Registered) return;
  Register_Handler(context, Kelm::Interfaces::Processes::Signalled::Signal_Endpoint, Handle_Signal);
  context.Signal_Registered = true;
}

// Runs the handlers in ascending signal order: a mask of 5 (bits 0 and 2) calls handler 0, then
// handler 2. Signals without a handler are skipped, and no reply is prepared.
void Handle_Signal(Message& message) {
  const Word mask = message.DATA[0];
  for (int n = 0; n < 32; ++n) {
    if ((mask & (Word{1} << n)) == 0) continue;
    // Read the table afresh: a handler may change the others.
    if (Signal_Handler handler = State().signal_handlers[static_cast<std::size_t>(n)]) handler();
  }
}

Signal_Handler Signal_Handlers(int signal) {
  if (signal < 0 || signal > 31) throw Constraint_Error("a signal 0 .. 31");
  return State().signal_handlers[static_cast<std::size_t>(signal)];
}

// Assigns into the same static object, so references returned by Registered or Held_Calls stay
// valid and show empty tables. Contexts keep their own endpoint entries, and no kernel capability
// is deleted. Identifiers start again at 1.
void Reset_Process_State() { State() = Process_State{}; }

}  // namespace Kelm::Server

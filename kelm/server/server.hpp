// The server framework: how a process serves invocations of its own endpoints.
//
// A Server_Context holds one receive capability and an endpoint table of at most
// 256 entries, each tying an endpoint identifier to the routines that accept and
// handle a message sent to it. Receive_Message waits for one message, lets the first
// entry that takes it run, and sends the reply the handler prepared in the message
// itself (Initialize_Reply), holds the call when the handler blocked it, or answers
// an error when no entry took it. Beside the context the process keeps:
// the endpoints it created (Registered), the held calls (ordered by arrival), the
// identifiers it handed out to its objects, and the signal handlers.
//
// One thread; nothing here is locked. Handlers may call back into this module
// (register, make capabilities, defer or unblock calls): every operation on held
// calls looks its keys up again and never keeps a reference across a handler.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "kelm/invocation/invocation.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Server {

using Kelm::Capability;
using Kelm::Object_Id;
using Kelm::Word;
using Message = Kelm::Invocation::Invocation_Record;
// The 32-bit number a capability carries beside its endpoint; 0 is none.
using Identifier = std::uint32_t;

struct Server_Context;

using Handler = void (*)(Message& message);
using Predicate = bool (*)(Identifier identifier);
using Context_Handler = void (*)(Server_Context& context, Message& message);
using Context_Predicate = bool (*)(const Server_Context& context, Identifier identifier);
using Receive_Hook_Procedure = void (*)(const Message& message);
using Signal_Handler = void (*)();

// The containers of this module, by their names.
using Endpoint_Vectors = std::vector<Object_Id>;

inline constexpr int Max_Handlers = 256;
inline constexpr int Default_Deferred_Limit = 64;

// One entry of the endpoint table; a fresh one has every routine null.
struct Endpoint_Record {
  Object_Id Endpoint = 0;
  Kelm::Server::Handler Handler = nullptr;
  Kelm::Server::Predicate Predicate = nullptr;
  Kelm::Server::Context_Handler Context_Handler = nullptr;
  Kelm::Server::Context_Predicate Context_Predicate = nullptr;
};

// The base of every per-interface table a context keeps.
class Interface_Table {
 public:
  static constexpr const char* External_Tag = "KELM.SERVER.INTERFACE_TABLE";
  virtual ~Interface_Table();
};

// An element of a context's Tables: the table is not owned by the record.
struct Table_Record {
  std::uint64_t INTERFACE_ID = 0;
  Interface_Table* TABLE = nullptr;
};

using Table_Vectors = std::vector<Table_Record>;

// One server: its receive capability, endpoint table, deferral state and
// interface tables. Held calls point at their context, so it is never copied.
struct Server_Context {
  Server_Context() = default;
  Server_Context(const Server_Context&) = delete;
  Server_Context& operator=(const Server_Context&) = delete;

  Capability Receive_Cap = 0;  // made by the first receive
  int Handler_Count = 0;       // entries 1 .. Handler_Count are in use
  std::array<Endpoint_Record, Max_Handlers> Endpoints{};  // entry I is Endpoints[I - 1]
  bool Blocked = false;
  int Deferred_Limit = Default_Deferred_Limit;
  bool Signal_Registered = false;
  Receive_Hook_Procedure Receive_Hook = nullptr;
  Table_Vectors Tables;

  // Entry I, 1 .. Max_Handlers (Constraint_Error otherwise).
  Endpoint_Record& Entry(int index);
  const Endpoint_Record& Entry(int index) const;
};

// ---------------------------------------------------------------- endpoint table

// Each adds an entry after creating the kernel endpoint for an identifier the
// table does not hold yet (only with a create-endpoint capability); a full table
// drops the entry silently.
void Register_Handler(Server_Context& context, Object_Id endpoint, Handler handler);
void Register_Handler(Server_Context& context, Object_Id endpoint, Handler handler, Predicate predicate);
void Register_Context_Handler(Server_Context& context, Object_Id endpoint, Context_Handler handler,
                              Context_Predicate predicate);
void Add_Handler(Server_Context& context, Object_Id endpoint, Handler handler, Predicate predicate,
                 Context_Handler context_handler, Context_Predicate context_predicate);

// A capability naming Endpoint and carrying Identifier, 0 when the kernel gives none.
Capability Create_Endpoint(Object_Id endpoint, Identifier identifier);
// Creates Endpoint for the process; the capability that comes with it is dropped.
void Create_Anonymous_Endpoint(Object_Id endpoint);

// The endpoints the process created, each once, in the order first created.
const Endpoint_Vectors& Registered();
// Endpoints read back by Read_Endpoints and not yet created again.
const Endpoint_Vectors& Taken_Endpoints();
// The count (32-bit signed) and each identifier (64-bit), little-endian.
void Write_Endpoints(std::ostream& stream);
// A negative count is a Constraint_Error; a short stream an End_Error, and the
// identifiers read before it stay taken.
void Read_Endpoints(std::istream& stream);
void Register_Endpoints();

// ---------------------------------------------------------------- receive loop

void Receive_Message(Server_Context& context);
[[noreturn]] void Start_Server(Server_Context& context);
void Set_Receive_Hook(Server_Context& context, Receive_Hook_Procedure hook);
// Entry's acceptance of a message with Identifier.
bool Serves(const Server_Context& context, const Endpoint_Record& entry, Identifier identifier);
// Context_Handler when not null, else Handler; both null is a Constraint_Error.
void Call_Handler(Server_Context& context, Handler handler, Context_Handler context_handler, Message& message);
// A reply carrying only Error to the message's reply capability, when it has one.
void Reply_Error(const Message& message, Kelm::Invocation::Invocation_Error error);

// ---------------------------------------------------------------- deferred calls

struct Deferred_Call {
  Server_Context* CONTEXT = nullptr;
  int HANDLER = 0;  // the entry of CONTEXT that took the call
  Message PARAMS{};  // as it arrived, with its reply capability
};

using Arrival_Key = std::uint64_t;
using Deferred_Maps = std::map<Arrival_Key, Deferred_Call>;
using Arrival_Vectors = std::vector<Arrival_Key>;
using Call_Rule = std::function<bool(const Deferred_Call& call)>;
// Receives the held message (it may change it) and Keep, True on entry.
using Update_Procedure = std::function<void(Message& message, bool& keep)>;

void Block_Current_Request(Server_Context& context);
void Set_Deferred_Limit(Server_Context& context, int limit);
int Deferred_Count(const Server_Context& context);
bool Defer(Server_Context& context, int entry_number, const Message& message);
bool Defer_Call(Server_Context& context, const Message& message);
Arrival_Vectors Select_Calls(const Call_Rule& rule);
void Unblock_Calls(Server_Context& context, Object_Id endpoint, Identifier identifier, bool all);
void Unblock(Server_Context& context, Object_Id endpoint, Identifier identifier);
void Unblock_Endpoint(Server_Context& context, Object_Id endpoint);
void Update_Deferred_Calls(Server_Context& context, const Update_Procedure& update);
void Close_Deferred_Calls(Identifier identifier);
void Forget_Orphaned_Calls(Server_Context& context, const Message& message);

// The store itself, for inspection.
const Deferred_Maps& Held_Calls();

// ---------------------------------------------------------------- instances and identifiers

struct Instanced_Handler_Record {
  Object_Id ENDPOINT = 0;
  Capability CAPABILITY = 0;
};

struct Hash_Identifier {
  std::size_t operator()(Identifier identifier) const { return identifier; }
};

using Handler_Vectors = std::vector<Instanced_Handler_Record>;
using Instance_Maps = std::unordered_map<Identifier, Handler_Vectors, Hash_Identifier>;
using Identifier_Sets = std::set<Identifier>;

// The capabilities a server made for each of its objects, one per endpoint.
class Server_Instance {
 public:
  Instance_Maps Instance_Map;
};

bool Has_Instance(const Server_Instance& instance, Object_Id endpoint, Identifier identifier);
Capability Get_Instance_Cap(const Server_Instance& instance, Object_Id endpoint, Identifier identifier);
// The first capability recorded stays; a later one is neither recorded nor deleted.
void Set_Instance_Cap(Server_Instance& instance, Object_Id endpoint, Identifier identifier, Capability cap);
// Deletes and forgets Identifier's capabilities and closes its held calls.
void Remove_Instance(Server_Instance& instance, Identifier identifier);

// 1, 2, 3, ...: never one handed out before; Constraint_Error
// "Kelm.Server: no identifiers left" after 0xFFFFFFFF.
Identifier New_Identifier();
void Free_Identifier(Identifier identifier);
Identifier Last_Given();
const Identifier_Sets& In_Use();
// The count (32-bit signed) and each identifier in ascending order (32-bit).
void Write_Identifiers(std::ostream& stream);
// Joins the identifiers read to those in use and raises Last_Given to the
// largest; a negative count is a Constraint_Error, a short stream an End_Error.
void Read_Identifiers(std::istream& stream);

// ---------------------------------------------------------------- tables, publishing, signals

void Add_Table(Server_Context& context, std::uint64_t interface_id, Interface_Table* table);
// The first table added under Interface_Id, null when there is none.
Interface_Table* Table(const Server_Context& context, std::uint64_t interface_id);
// Hands Cap to the process's publish operation (method 11 of the process capability).
void Publish_Interface(Capability cap);
// Signal 0 .. 31 (Constraint_Error otherwise); null removes the handler.
void Set_Signal_Handler(Server_Context& context, int signal, Signal_Handler handler);
// The signal endpoint's handler: word 0 is the mask of signals that arrived.
void Handle_Signal(Message& message);
Signal_Handler Signal_Handlers(int signal);

// Forgets every process-wide table of this module (endpoints, held calls,
// identifiers, signal handlers): a fresh process, for tests.
void Reset_Process_State();

}  // namespace Kelm::Server

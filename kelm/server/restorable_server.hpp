// The restorable process server: a process attaches objects that want to be told
// when the process has been restored, and serves the Restorable interface endpoint
// (which hands out restore capabilities) and the restore endpoint for them.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "kelm/server/process_interfaces.hpp"
#include "kelm/server/server.hpp"

namespace Kelm::Interfaces::Processes::Restorable::Server {

using Kelm::Capability;
using Kelm::Server::Identifier;
using Kelm::Server::Message;
using Kelm::Server::Server_Context;

// What a served object implements.
class Restorable_Interface {
 public:
  virtual ~Restorable_Interface() = default;
  // The capability under which the object is served.
  virtual Capability Cap_Of() = 0;
  // Called when a restore call arrives for the object.
  virtual void Restore() = 0;
};

struct Attached_Element {
  Restorable_Interface* Object = nullptr;  // not owned
  Kelm::Server::Identifier Identifier = 0;
  Capability Cap = 0;                      // for the interface endpoint with that identifier
};

using Attached_Vectors = std::vector<Attached_Element>;
using Address_Maps = std::map<const Restorable_Interface*, std::size_t>;
using Identifier_Maps = std::map<Kelm::Server::Identifier, std::size_t>;

// The attached objects of one context, made by its first attach and kept for
// the life of the process.
class Attached_Table final : public Kelm::Server::Interface_Table {
 public:
  Attached_Vectors Objects;
  Address_Maps Addresses;
  Identifier_Maps Identifiers;
  Kelm::Server::Server_Instance Instances;  // restore capabilities by identifier
};

// Attaches Object under Identifier (a new one when 0), creating the server on the
// context first when needed.
void Create_Server(Server_Context& context, Restorable_Interface& object, Identifier identifier = 0);
void Create_Published_Server(Server_Context& context, Restorable_Interface& object);
// Object's capability when Interface is the Restorable interface; otherwise, or
// when Object is not attached, Kelm::Interfaces::Objects::Not_Served.
Capability Cap_Of(const Server_Context& context, const Restorable_Interface& object, std::uint64_t interface);
// 0 when Object is not attached.
Capability Find_Cap(const Server_Context& context, const Restorable_Interface& object);
Identifier Identifier_Of(const Server_Context& context, const Restorable_Interface& object);
// Identifier 0 is the first attached object; null when there is none.
Restorable_Interface* Object_Of(const Server_Context& context, Identifier identifier);
// Null when the context has none; a table of another kind is a Constraint_Error.
Attached_Table* Table_Of(const Server_Context& context);

// The registered routines.
void Interface_Handler(Server_Context& context, Message& message);
void Restore_Handler(Server_Context& context, Message& message);
bool Is_Attached(const Server_Context& context, Identifier identifier);

}  // namespace Kelm::Interfaces::Processes::Restorable::Server

// The restorable process server: attached objects, the interface endpoint's
// get-capabilities request and the restore endpoint.
#include "kelm/server/restorable_server.hpp"

#include <memory>

#include "kelm/invocation/objects.hpp"
#include "kelm/invocation/system_calls.hpp"

namespace Kelm::Interfaces::Processes::Restorable::Server {

namespace {

namespace SC = Kelm::System_Calls;
using E = Kelm::Invocation::Invocation_Error;

// Written in full because in this namespace the bare name Restorable_Interface is the type of the
// attached objects and not the constant.
constexpr std::uint64_t Interface_Id = Kelm::Interfaces::Processes::Restorable::Restorable_Interface;
constexpr std::uint64_t Restore_Id = Kelm::Interfaces::Processes::Restorable::Restored_Endpoint;

// Null covers both a context without a table and an object that is not attached. The pointer leads
// into table->Objects, so use it before another object is attached, which may move the elements.
const Attached_Element* Element_Of(const Server_Context& context, const Restorable_Interface& object) {
  const Attached_Table* table = Table_Of(context);
  if (table == nullptr) return nullptr;
  // Objects are known by address, so an attached object must stay where it is for as long as the
  // server can be asked for it.
  auto found = table->Addresses.find(&object);
  if (found == table->Addresses.end()) return nullptr;
  return &table->Objects[found->second];
}

}  // namespace

// Null means that nothing has been attached in this context yet. The context holds tables by their
// base type, so the cast checks the kind before the table is used.
Attached_Table* Table_Of(const Server_Context& context) {
  Kelm::Server::Interface_Table* table = Kelm::Server::Table(context, Interface_Id);
  if (table == nullptr) return nullptr;
  auto* attached = dynamic_cast<Attached_Table*>(table);
  if (attached == nullptr) throw Constraint_Error("the Restorable interface's table is of another kind");
  return attached;
}

void Create_Server(Server_Context& context, Restorable_Interface& object, Identifier identifier) {
  Attached_Table* table = Table_Of(context);
  if (table == nullptr) {
    // Owned here and kept for the life of the process; the context only points at it.
    static std::vector<std::unique_ptr<Attached_Table>> tables;
    // Each table is allocated on its own, so the pointer given to the context stays valid when the
    // vector grows.
    table = tables.emplace_back(std::make_unique<Attached_Table>()).get();
    Kelm::Server::Add_Table(context, Interface_Id, table);
    Kelm::Server::Register_Context_Handler(context, Interface_Id, Interface_Handler, Is_Attached);
    Kelm::Server::Register_Context_Handler(context, Restore_Id, Restore_Handler, Is_Attached);
  }
  Attached_Element element;
  element.Object = &object;
  // 0 asks for a new identifier; it cannot be kept as given, because Object_Of reads 0 as the
  // first attached object.
  element.Identifier = identifier != 0 ? identifier : Kelm::Server::New_Identifier();
  element.Cap = Kelm::Server::Create_Endpoint(Interface_Id, element.Identifier);
  // Taken before the push, so it is the new element's position: the third object gets 2.
  const std::size_t index = table->Objects.size();
  table->Objects.push_back(element);
  // Attaching an object again adds a second element. Its address then leads to the newer one,
  // while the earlier identifier still finds the object through its own entry.
  table->Addresses.insert_or_assign(&object, index);
  table->Identifiers.insert_or_assign(element.Identifier, index);
}

void Create_Published_Server(Server_Context& context, Restorable_Interface& object) {
  Create_Server(context, object);
  // Must follow Create_Server, because Find_Cap gives 0 for an object that is not attached.
  Kelm::Server::Publish_Interface(Find_Cap(context, object));
}

// Throws for another interface or an unattached object, where Find_Cap returns 0.
Capability Cap_Of(const Server_Context& context, const Restorable_Interface& object, std::uint64_t interface) {
  const Attached_Element* element = Element_Of(context, object);
  if (interface != Interface_Id || element == nullptr)
    throw Kelm::Interfaces::Objects::Not_Served("Kelm.Interfaces.Processes.Restorable.Server.Cap_Of");
  return element->Cap;
}

Capability Find_Cap(const Server_Context& context, const Restorable_Interface& object) {
  const Attached_Element* element = Element_Of(context, object);
  return element != nullptr ? element->Cap : 0;
}

Identifier Identifier_Of(const Server_Context& context, const Restorable_Interface& object) {
  const Attached_Element* element = Element_Of(context, object);
  return element != nullptr ? element->Identifier : 0;
}

Restorable_Interface* Object_Of(const Server_Context& context, Identifier identifier) {
  const Attached_Table* table = Table_Of(context);
  if (table == nullptr) return nullptr;
  // Identifier 0 stands for the first object attached, so Is_Attached accepts 0 once the table has
  // an element.
  if (identifier == 0) return table->Objects.empty() ? nullptr : table->Objects.front().Object;
  auto found = table->Identifiers.find(identifier);
  return found != table->Identifiers.end() ? table->Objects[found->second].Object : nullptr;
}

bool Is_Attached(const Server_Context& context, Identifier identifier) {
  return Object_Of(context, identifier) != nullptr;
}

// The get-capabilities request: data word 1 the first method index, word 2 the
// number wanted. The interface has one method, the restore endpoint, at index 0.
void Interface_Handler(Server_Context& context, Message& message) {
  // Both are copied first because the same message is turned into the reply below.
  const Identifier identifier = message.IDENTIFIER;
  const Capability reply_cap = message.REPLY_CAP;
  // Not null here: Create_Server adds the table before it registers this handler.
  Attached_Table* table = Table_Of(context);
  const unsigned words = Kelm::Invocation::Sent_Word_Count(message);
  // With fewer than two words the request names no index and is answered as if it had asked for
  // index 0.
  if (words >= 2) {
    const Word first = message.DATA[1];
    const Word count = words >= 3 ? message.DATA[2] : 0;
    SC::Initialize_Reply(message, reply_cap);
    // Words out of range come from a client: answered, never a reason to stop serving.
    if (first > 0x7FFFFFFF || count > 0x7FFFFFFF || first != 0) {
      SC::Send_Error(message, E::INVALID_OPERATION);
      return;
    }
    // Only an explicit 0 gets a reply without a capability. With two words count is also 0, but
    // merely because none was sent, and the capability is still given.
    if (words >= 3 && count == 0) return;
  } else {
    SC::Initialize_Reply(message, reply_cap);
  }
  // The restore endpoint is made at the first request for an identifier and kept in the table, so
  // later requests get the same capability.
  if (!Kelm::Server::Has_Instance(table->Instances, Restore_Id, identifier)) {
    const Capability cap = Kelm::Server::Create_Endpoint(Restore_Id, identifier);
    Kelm::Server::Set_Instance_Cap(table->Instances, Restore_Id, identifier, cap);
  }
  SC::Send_Cap(message, Kelm::Server::Get_Instance_Cap(table->Instances, Restore_Id, identifier));
}

void Restore_Handler(Server_Context& context, Message& message) {
  const Capability reply_cap = message.REPLY_CAP;
  Restorable_Interface* object = Object_Of(context, message.IDENTIFIER);
  if (object != nullptr) {
    // Runs before the message becomes a reply, so a successful answer is prepared only once
    // Restore has returned.
    object->Restore();
    SC::Initialize_Reply(message, reply_cap);
  } else {
    SC::Initialize_Reply(message, reply_cap);
    SC::Send_Error(message, E::INVALID_OPERATION);
  }
}

}  // namespace Kelm::Interfaces::Processes::Restorable::Server

// The client protocol: interface layouts, opening by pages, ancestor requests, calls and Close.
#include "kelm/invocation/objects.hpp"

#include <algorithm>
#include <map>
#include <memory>

namespace Kelm::Interfaces::Objects {

namespace {

namespace SC = Kelm::System_Calls;
using F = Kelm::Invocation::Invocation_Flag;

// Adds the ancestors of Interface to List: each parent's own ancestors before the
// parent, in declaration order, each interface once.
void Add_Ancestors(const Interface_Description& interface, std::vector<const Interface_Description*>& list) {
  // If B and C both have the parent A, an interface with the parents B and C gets A, B, C. The
  // recursion relies on the parents forming no cycle, and Interface itself is not added.
  for (const Interface_Description* parent : interface.Parents) {
    Add_Ancestors(*parent, list);
    if (std::find(list.begin(), list.end(), parent) == list.end()) list.push_back(parent);
  }
}

// Builds the numbering that the rest of the client uses: the operations of the ancestors in list
// order, then the interface's own. With one ancestor of two operations, the interface's own first
// operation has index 2. Changing this order changes which method each index asks for in Open.
std::unique_ptr<Interface_Layout> Compute_Layout(const Interface_Description& interface) {
  auto layout = std::make_unique<Interface_Layout>();
  layout->Description = &interface;
  Add_Ancestors(interface, layout->Ancestors);
  auto add_own = [&](const Interface_Description* owner) {
    for (std::size_t i = 0; i < owner->Operations.size(); ++i)
      layout->Methods.push_back(Method_Entry{owner, i, owner->Operations[i]});
  };
  for (const Interface_Description* ancestor : layout->Ancestors) add_own(ancestor);
  add_own(&interface);
  return layout;
}

// Deletes the non-zero capabilities of Caps.
void Delete_All(std::span<const Capability> caps) {
  for (Capability cap : caps) SC::Delete_Cap(cap);
}

}  // namespace

// Computes the layout on the first request and keeps it. The key is the address of the
// description, so a description must stay in place as long as layouts are asked for. Entries are
// not erased, which keeps the returned references good.
const Interface_Layout& Layout(const Interface_Description& interface) {
  static std::map<const Interface_Description*, std::unique_ptr<Interface_Layout>> layouts;
  auto found = layouts.find(&interface);
  if (found == layouts.end()) found = layouts.emplace(&interface, Compute_Layout(interface)).first;
  return *found->second;
}

std::string Cap_Accessor_Name(const Interface_Description& interface) {
  const std::string_view name = interface.Short_Name;
  // Only the part after the last point counts: "A.B" gives "B_Cap", and a name without a point is
  // used whole.
  const std::size_t point = name.rfind('.');
  const std::string_view last = point == std::string_view::npos ? name : name.substr(point + 1);
  return std::string(last) + "_Cap";
}

// Finds an operation by its plain name or by its owner's short name, a point and the plain name.
// The second form is the way out when two owners in the layout have an operation of the same name.
std::size_t Method_Index(const Interface_Description& interface, std::string_view name) {
  const Interface_Layout& layout = Layout(interface);
  // The size serves as "not found yet", since no valid index reaches it.
  std::size_t found = layout.Methods.size();
  for (std::size_t i = 0; i < layout.Methods.size(); ++i) {
    const Method_Entry& entry = layout.Methods[i];
    const std::string qualified = std::string(entry.Owner->Short_Name) + "." + std::string(entry.Name);
    if (entry.Name == name || qualified == name) {
      // The search goes on after a match so that a second one is noticed rather than the first
      // being taken silently.
      Require(found == layout.Methods.size(), "an operation name is ambiguous in its interface");
      found = i;
    }
  }
  Require(found < layout.Methods.size(), "an operation of the interface");
  return found;
}

// Turns an error code of a reply into an exception and does not return. An interrupted call gets
// its own type, so that handlers can treat it apart from other failures, as Close_Releasing does.
void Raise(std::uint32_t code, const std::string& message) {
  if (code == static_cast<std::uint32_t>(Kelm::Invocation::Invocation_Error::INTERRUPTED))
    throw Interrupted(message);
  throw Invocation_Error(message);
}

void Check_Reply(const Invocation_Record& params, const std::string& message) {
  if (params.CONTROL.Has(F::ERROR)) Raise(params.CONTROL.ERROR(), message);
}

// ---------------------------------------------------------------- client state

Client_State::Client_State(const Interface_Description& interface)
    : Interface_Kind(&interface),
      Ancestors(Layout(interface).Ancestors.size(), 0),
      Methods(Layout(interface).Methods.size(), 0) {}

// Names the client's own interface even for an inherited operation, because the prefix comes from
// the client and not from the owner of the operation.
std::string Full_Name(const Client_State& client, std::string_view name) {
  return std::string(client.Interface_Kind->Short_Name) + "." + std::string(name);
}

// Fetches the capabilities of all methods, at most four in one request, and hands them to the
// client only when every page has come. After an error the client's methods and its Open flag are
// as before, so a later use tries again. An interface without methods opens without any request.
void Open(Client_State& client) {
  const std::size_t count = client.Methods.size();
  std::vector<Capability> fetched(count, 0);
  for (std::size_t first = 0; first < count; first += 4) {
    // With 10 methods the requests start at 0, 4 and 8 and ask for 4, 4 and 2 capabilities.
    const std::size_t page = std::min<std::size_t>(4, count - first);
    Invocation_Record params{};
    SC::Initialize_Send(params, client.Interface);
    // The leading 0 marks a request for methods. Ancestor requests carry their number in this
    // word, and those start at 1.
    SC::Send_Word(params, 0);
    SC::Send_Word(params, static_cast<Word>(first));
    SC::Send_Word(params, static_cast<Word>(page));
    SC::Receive_Caps(params, static_cast<int>(page));
    SC::Invoke_Capability(params);
    if (params.CONTROL.Has(F::ERROR)) {
      // The capabilities of the earlier pages would be lost otherwise.
      Delete_All(fetched);
      Raise(params.CONTROL.ERROR(), Full_Name(client, "Open"));
    }
    const std::size_t arrived = Kelm::Invocation::Sent_Cap_Count(params);
    // A reply may bring fewer capabilities than asked for; the methods left over get 0 and the
    // opening still succeeds.
    for (std::size_t j = 0; j < page; ++j) fetched[first + j] = j < arrived ? params.CAPS[j] : 0;
  }
  // Into the fields' own storage: references to them stay good.
  std::copy(fetched.begin(), fetched.end(), client.Methods.begin());
  client.Open = true;
}

// Returns the capability of the K-th ancestor, counted from 1 in the order of the layout, and
// fetches it on first use. The client keeps it and Close deletes it, so the caller gets no
// ownership.
Capability Ancestor_Cap(Client_State& client, std::size_t k) {
  Require(k >= 1 && k <= client.Ancestors.size(), "an ancestor number of the interface");
  Capability& field = client.Ancestors[k - 1];
  if (field != 0) return field;
  // Without an interface capability, as after Init_With_Caps, there is nobody to ask, and the
  // answer is 0 rather than an error.
  if (client.Interface == 0) return 0;
  Invocation_Record params{};
  SC::Initialize_Send(params, client.Interface);
  SC::Send_Word(params, static_cast<Word>(k));
  SC::Receive_Caps(params, 1);
  SC::Invoke_Capability(params);
  const Interface_Description& ancestor = *Layout(*client.Interface_Kind).Ancestors[k - 1];
  Check_Reply(params, Full_Name(client, Cap_Accessor_Name(ancestor)));
  // A reply without a capability stores 0, which also means "not fetched", so the next call asks
  // again.
  field = Kelm::Invocation::Sent_Cap_Count(params) > 0 ? params.CAPS[0] : 0;
  return field;
}

Capability Method_Cap(Client_State& client, std::size_t index) {
  Require(index < client.Methods.size(), "a method index of the interface");
  // Opening waits until the first use of a method. The result can still be 0 when the reply to
  // Open lacked this one.
  if (!client.Open) Open(client);
  return client.Methods[index];
}

// Sets up a client from method capabilities that the caller already has, with no request sent. The
// client takes them over: Close deletes them like fetched ones. They must be in the order of the
// layout.
void Init_With_Caps(Client_State& client, std::span<const Capability> methods) {
  Require(methods.size() == client.Methods.size(), "one capability for each method");
  std::copy(methods.begin(), methods.end(), client.Methods.begin());
  client.Interface = 0;
  client.Open = true;
}

// Sends nothing; the methods are fetched on first use. Clearing the ancestors matters because a
// value other than 0 would be returned by Ancestor_Cap as if it belonged to the new interface.
void Init(Client_State& client, Capability interface) {
  client.Open = false;
  client.Interface = interface;
  std::fill(client.Ancestors.begin(), client.Ancestors.end(), 0);
}

void Close(Client_State& client) {
  // While the client is not open, Methods holds zeros or numbers from an earlier opening, and
  // those are not to be deleted.
  if (client.Open) {
    Delete_All(client.Methods);
    // Methods keeps its old numbers, so this flag is what stops a second Close from deleting them
    // again.
    client.Open = false;
  }
  for (Capability& ancestor : client.Ancestors) {
    SC::Delete_Cap(ancestor);
    ancestor = 0;
  }
  SC::Delete_Cap(client.Interface);
}

// Calls the release method first and closes afterwards, since the call needs the capabilities that
// Close deletes. A client that is neither open nor holds an interface has nothing to release.
void Close_Releasing(Client_State& client, std::size_t release_method) {
  if (client.Open || client.Interface != 0) {
    try {
      // The constructor may have to open the client first, so a failed opening is ignored in the
      // same way as a failed release.
      Call release(client, release_method);
      release.Invoke();
    } catch (const Invocation_Error&) {
      // The resource is dropped all the same; Interrupted leaves Close untouched.
    }
  }
  Close(client);
}

// ---------------------------------------------------------------- one remote operation

Call::Call(Client_State& client, std::size_t method) : client_(client), method_(method) {
  Require(method < client.Methods.size(), "a method index of the interface");
  if (!client.Open) Open(client);
  // Must come after Open, which fills in the capability read here.
  SC::Initialize_Send(params_, client.Methods[method]);
}

std::string Call::Full_Name() const {
  // The qualification is needed: inside the class a plain Full_Name would find this member and not
  // the function for clients.
  return Objects::Full_Name(client_, Layout(*client_.Interface_Kind).Methods[method_].Name);
}

// The setters return the call itself so that a request can be written as one chain. The type is
// spelled Kelm::Word because Word names this method inside the class.
Call& Call::Word(Kelm::Word value) {
  SC::Send_Word(params_, value);
  return *this;
}
Call& Call::Word_64(std::uint64_t value) {
  SC::Send_Word_64(params_, value);
  return *this;
}
Call& Call::Integer_32(std::int32_t value) {
  SC::Send_Integer_32(params_, value);
  return *this;
}
Call& Call::Integer_64(std::int64_t value) {
  SC::Send_Integer_64(params_, value);
  return *this;
}
Call& Call::Boolean(bool value) {
  SC::Send_Word(params_, value ? 1 : 0);
  return *this;
}
Call& Call::Text(std::string_view text) {
  SC::Send_Text(params_, text);
  return *this;
}
Call& Call::Texts(std::span<const std::string_view> texts) {
  // Runs once before the items, and also for an empty list, which therefore still starts its
  // items.
  SC::Start_Items(params_);
  for (std::string_view text : texts) SC::Send_Text_Item(params_, text);
  return *this;
}
Call& Call::Bytes(std::span<const std::byte> bytes) {
  SC::Send_Storage_Array(params_, bytes, false);
  return *this;
}
Call& Call::Cap(Capability cap) {
  SC::Send_Cap(params_, cap);
  return *this;
}

Call& Call::Receive_Words(int count) {
  SC::Receive_Words(params_, count);
  return *this;
}
Call& Call::Receive_Caps(int count) {
  SC::Receive_Caps(params_, count);
  return *this;
}
Call& Call::Receive_Buffer() {
  SC::Receive_Buffer(params_);
  return *this;
}
Call& Call::Receive_Buffer(std::size_t max_length) {
  SC::Receive_Buffer(params_, max_length);
  return *this;
}

// Sends the request and raises when the reply has the error flag; the results below are to be read
// only after it has returned. The name for the message is built only on an error.
void Call::Invoke() {
  SC::Invoke_Capability(params_);
  if (params_.CONTROL.Has(F::ERROR)) Raise(params_.CONTROL.ERROR(), Full_Name());
}

Kelm::Word Call::Word_Result(unsigned index) const { return SC::Get_Word(params_, index); }
std::uint64_t Call::Word_64_Result(unsigned index) const { return SC::Get_Word_64(params_, index); }
std::int64_t Call::Integer_64_Result(unsigned index) const { return SC::Get_Integer_64(params_, index); }
bool Call::Boolean_Result(unsigned index) const { return SC::Get_Word(params_, index) != 0; }

Capability Call::Cap_Result(unsigned index) const {
  return Kelm::Invocation::Sent_Cap(params_, index);
}

std::size_t Call::Natural_Result(unsigned index) const {
  const Kelm::Word value = SC::Get_Word(params_, index);
  // As a signed 32-bit number a word with its top bit set is negative: 0xFFFFFFFF would be -1. The
  // largest count that passes is 2,147,483,647.
  if (value > 0x7FFF'FFFFu) throw Constraint_Error(Full_Name() + ": a negative count in the reply");
  return value;
}

std::uint32_t Call::Enumeration_Result(std::uint32_t literal_count, unsigned index) const {
  const Kelm::Word value = SC::Get_Word(params_, index);
  // Keeps the caller from casting a word to a literal that doesn't exist: with a count of 3 the
  // words 0, 1 and 2 pass and 3 raises.
  if (value >= literal_count) throw Constraint_Error(Full_Name() + ": no such literal in the reply");
  return value;
}

// Word 0 of the reply holds the length of the text. It goes through Natural_Result so that a
// length out of range raises before anything is copied.
std::string Call::Text_Result() const { return SC::Copy_Text(params_, Natural_Result(0)); }

}  // namespace Kelm::Interfaces::Objects

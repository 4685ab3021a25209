// The one client protocol every interface client is written over.
//
// An interface is described once (kelm/invocation/descriptions.hpp and its
// description header in kelm/invocation/interfaces/); the ancestor list, the
// method list, the method indexes and every exception message follow from it.
// The same description serves the client and the host service that answers it
// (kelm/host/services.hpp). A client keeps a Client_State; each remote operation
// is one Call, which the typed operations of Client_Core make and fill through
// the message encoder (kelm/invocation/messages.hpp):
//
//   Objects::Call call(state, index);    // opens the client first when closed
//   call.Receive_Words(1);
//   call.Invoke();                       // raises with "Files.Directory.Entry_Count"
//   return call.Natural_Result();
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kelm/invocation/descriptions.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Interfaces::Objects {

using Kelm::Capability;
using Kelm::Word;
using Kelm::Invocation::Invocation_Record;

// A client call whose reply has ERROR with the code INTERRUPTED (21).
KELM_DECLARE_EXCEPTION(Interrupted, Kelm::Exception, "KELM.INTERFACES.OBJECTS.INTERRUPTED");
// A client call whose reply has ERROR with any other code.
KELM_DECLARE_EXCEPTION(Invocation_Error, Kelm::Exception, "KELM.INTERFACES.OBJECTS.INVOCATION_ERROR");
// Raised by a server asked for an object or interface it does not serve.
KELM_DECLARE_EXCEPTION(Not_Served, Kelm::Exception, "KELM.INTERFACES.OBJECTS.NOT_SERVED");

// One entry of a method list: the operation Own_Index of Owner.
struct Method_Entry {
  const Interface_Description* Owner = nullptr;
  std::size_t Own_Index = 0;
  std::string_view Name;
};

// What the wire protocol of an interface follows from its description.
struct Interface_Layout {
  const Interface_Description* Description = nullptr;
  // The ancestors in ancestor order: ancestor k (from 1) is Ancestors[k - 1].
  std::vector<const Interface_Description*> Ancestors;
  // The method list: method index i is Methods[i].
  std::vector<Method_Entry> Methods;
};

// The layout of Interface, computed on first use and kept for the process.
const Interface_Layout& Layout(const Interface_Description& interface);
// The name of an interface's own capability accessor: the last part of its short
// name and "_Cap" ("Tree_Cap" for Common.Tree).
std::string Cap_Accessor_Name(const Interface_Description& interface);
// The index of the operation Name in Interface's method list; Assertion_Error when
// it has none of that name. For tables made by hand, such as a test's; the
// clients and the host services name an operation by its type instead
// (Method_Index_In), which the compiler resolves.
std::size_t Method_Index(const Interface_Description& interface, std::string_view name);

// Raises Interrupted for the code 21 and Invocation_Error for any other, with
// Message; the code is not part of the message.
[[noreturn]] void Raise(std::uint32_t code, const std::string& message);
// Raises as Raise when Params has ERROR set; else nothing.
void Check_Reply(const Invocation_Record& params, const std::string& message);

// The fields of a client object. A default client is closed with every capability 0.
struct Client_State {
  explicit Client_State(const Interface_Description& interface);

  const Interface_Description* Interface_Kind;
  bool Open = false;
  Capability Interface = 0;             // the interface capability
  std::vector<Capability> Ancestors;    // one per ancestor, ancestor 1 first; 0 until fetched
  std::vector<Capability> Methods;      // one per method; meaningful while Open
};

// The full name of an operation: the client's short name, a point and Name.
std::string Full_Name(const Client_State& client, std::string_view name);

// Fetches every method capability in pages of four; on an error reply raises with
// "<Short_Name>.Open", deletes the capabilities of the earlier pages and leaves
// the client closed.
void Open(Client_State& client);
// The interface capability of ancestor K (from 1): stored one, else asked once
// with the word K; 0 without an invocation when Interface is 0.
Capability Ancestor_Cap(Client_State& client, std::size_t k);
// Method capability Index, opening the client first when it is closed.
Capability Method_Cap(Client_State& client, std::size_t index);
// Open with exactly these method capabilities (one per method) and Interface 0.
void Init_With_Caps(Client_State& client, std::span<const Capability> methods);
// Closed on Interface, every ancestor field 0.
void Init(Client_State& client, Capability interface);
// Deletes every method capability (when open), each non-zero ancestor capability
// and the interface capability; the client is closed.
void Close(Client_State& client);
// Close of a client with Common.Resource among its ancestors: when it is open or has
// an interface capability, first the remote Release of method Release_Method
// (an Invocation_Error from it is ignored; Interrupted leaves Close and nothing is
// deleted), then Close.
void Close_Releasing(Client_State& client, std::size_t release_method);

// One remote operation in flight: opens the client when it is closed and prepares
// a blocking send on the method capability. Add what the operation sends in
// order, ask for what it receives, Invoke, then read the result.
class Call {
 public:
  Call(Client_State& client, std::size_t method);

  Invocation_Record& Record() { return params_; }
  const Invocation_Record& Record() const { return params_; }
  // The message of this operation: "<Short_Name>.<Operation>".
  std::string Full_Name() const;

  // Sends.
  Call& Word(Kelm::Word value);
  Call& Word_64(std::uint64_t value);     // low word first
  Call& Integer_32(std::int32_t value);
  Call& Integer_64(std::int64_t value);
  Call& Boolean(bool value);              // the word 1 or 0
  Call& Text(std::string_view text);      // the whole buffer, no length word
  Call& Texts(std::span<const std::string_view> texts);  // one buffer item each
  Call& Bytes(std::span<const std::byte> bytes);          // not writable
  Call& Cap(Capability cap);

  // Receives.
  Call& Receive_Words(int count);
  Call& Receive_Caps(int count);
  Call& Receive_Buffer();                       // the whole invoke buffer
  Call& Receive_Buffer(std::size_t max_length);  // at most Max_Length of it

  // Invoke_Capability, then Interrupted or Invocation_Error on an error reply.
  void Invoke();

  // Results, read by the rules of the protocol: what the reply lacks reads as 0.
  Kelm::Word Word_Result(unsigned index = 0) const;
  std::uint64_t Word_64_Result(unsigned index = 0) const;
  std::int64_t Integer_64_Result(unsigned index = 0) const;
  bool Boolean_Result(unsigned index = 0) const;
  Capability Cap_Result(unsigned index = 0) const;
  // A count, index, size or length: a word with its top bit set is a protocol
  // violation (Constraint_Error).
  std::size_t Natural_Result(unsigned index = 0) const;
  // An enumeration position: Literal_Count or above is a Constraint_Error.
  std::uint32_t Enumeration_Result(std::uint32_t literal_count, unsigned index = 0) const;
  // A text: its length in word 0 and the characters in the buffer (Copy_Text);
  // the text is what was copied, at most the invoke buffer's length.
  std::string Text_Result() const;

 private:
  Client_State& client_;
  std::size_t method_;
  Invocation_Record params_{};
};

}  // namespace Kelm::Interfaces::Objects

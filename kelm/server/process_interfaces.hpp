// Identifiers of the process, storage and single-capability interfaces, and their object classes.
//
// Each interface has a constant for itself and for each interface it inherits, and
// one endpoint constant per operation, inherited ones first, in declaration order.
// The process interface's method capabilities are handed out in that order too.
#pragma once

#include <cstdint>

#include "kelm/invocation/interfaces/processes_process.hpp"

namespace Kelm::Interfaces::Caps::Cap {

// Interface and endpoint identifiers share one plain integer type, so the compiler accepts either
// where the other is meant.
inline constexpr std::uint64_t Cap_Interface = 0x984001A1D74B114B;
// The process and process-control interfaces below take this constant and the next by reference to
// these definitions, so a changed value reaches them too.
inline constexpr std::uint64_t Destroy_Endpoint = 0xA5B28B7DEA227358;
inline constexpr std::uint64_t Get_Object_Id_Endpoint = 0x7B7D1260D804E856;

// Declares no operations; the virtual destructor lets an implementation be deleted through a
// pointer to this class. The other object classes below follow the same pattern.
class Cap_Object {
 public:
  virtual ~Cap_Object() = default;
};

}  // namespace Kelm::Interfaces::Caps::Cap

namespace Kelm::Interfaces::Processes::Heap {

inline constexpr std::uint64_t Heap_Interface = 0x7F9BF7DF57D0313D;
inline constexpr std::uint64_t Current_Bound_Endpoint = 0xBF6F403EB61FE95C;
// The process interface does not repeat the two heap operations. It has a Heap_Interface_Endpoint
// of its own instead, with a different value from Heap_Interface.
inline constexpr std::uint64_t Request_New_Bound_Endpoint = 0x620F18591E1AE309;

class Heap_Object {
 public:
  virtual ~Heap_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Heap

namespace Kelm::Interfaces::Processes::Segment {

inline constexpr std::uint64_t Segment_Interface = 0x232B3EA35A81D909;
// The three ways of adding a segment are separate operations with separate identifiers, not one
// operation with a mode.
inline constexpr std::uint64_t Add_Segment_Endpoint = 0x56BA6A654552491D;
inline constexpr std::uint64_t Add_Private_Segment_Endpoint = 0x6520D806FEC607A3;
inline constexpr std::uint64_t Add_Nonpersistent_Segment_Endpoint = 0x98588593AA59A917;
inline constexpr std::uint64_t Remove_Segment_Endpoint = 0x5EDCD1F6838CDF14;

class Segment_Object {
 public:
  virtual ~Segment_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Segment

namespace Kelm::Interfaces::Processes::Server {

inline constexpr std::uint64_t Server_Interface = 0xCAD84C641EB06E6D;
// Inherited by both the process and the process-control interface, so this identifier alone does
// not tell which of the two is addressed.
inline constexpr std::uint64_t Published_Interface_Endpoint = 0x4D3ECBAB6FA8CECD;

class Server_Object {
 public:
  virtual ~Server_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Server

namespace Kelm::Interfaces::Processes::Process {

// The qualifier is needed: a constant's name is already in scope in its own initialiser, so a bare
// Segment_Interface there would name the new constant itself.
inline constexpr std::uint64_t Segment_Interface = Segment::Segment_Interface;
inline constexpr std::uint64_t Server_Interface = Server::Server_Interface;
inline constexpr std::uint64_t Cap_Interface = Caps::Cap::Cap_Interface;
inline constexpr std::uint64_t Process_Interface = 0xC3534F2542997779;

// The order follows the inherited interfaces: four segment operations, one server operation, two
// capability operations, then the five of the process itself. Counted from 0, Heap_Interface is at
// 7 and Exit_Process at 10, so inserting an operation shifts the ones after it.
inline constexpr std::uint64_t Add_Segment_Endpoint = Segment::Add_Segment_Endpoint;
inline constexpr std::uint64_t Add_Private_Segment_Endpoint = Segment::Add_Private_Segment_Endpoint;
inline constexpr std::uint64_t Add_Nonpersistent_Segment_Endpoint = Segment::Add_Nonpersistent_Segment_Endpoint;
inline constexpr std::uint64_t Remove_Segment_Endpoint = Segment::Remove_Segment_Endpoint;
inline constexpr std::uint64_t Published_Interface_Endpoint = Server::Published_Interface_Endpoint;
// The capability interface's value, which differs from the bank's constant of the same name.
inline constexpr std::uint64_t Destroy_Endpoint = Caps::Cap::Destroy_Endpoint;
inline constexpr std::uint64_t Get_Object_Id_Endpoint = Caps::Cap::Get_Object_Id_Endpoint;
inline constexpr std::uint64_t Heap_Interface_Endpoint = 0xD79BC2CA81C96FBC;
inline constexpr std::uint64_t Bank_Endpoint = 0xD969D83EE234B149;
inline constexpr std::uint64_t Control_Cap_Endpoint = 0xC93792783F4DAFC9;
inline constexpr std::uint64_t Exit_Process_Endpoint = 0xFCEA1B0A8323759B;
inline constexpr std::uint64_t Publish_Interface_Endpoint = 0xE608B42576C713B0;

// The process capability's method indexes, from its description.
inline constexpr unsigned Heap_Interface_Method = Objects::Method_Index_In<Description, Remote::Heap_Interface>;
// Worked out at compile time from Description, not from the endpoint constants above, so the index
// follows a change to the method order there. It is a position among the method capabilities and
// not an endpoint identifier.
inline constexpr unsigned Exit_Process_Method = Objects::Method_Index_In<Description, Remote::Exit_Process>;
inline constexpr unsigned Publish_Interface_Method = Objects::Method_Index_In<Description, Remote::Publish_Interface>;

// Not derived from Segment_Object, Server_Object or Cap_Object, although the interface inherits
// theirs; a pointer to this class does not convert to a pointer to one of them.
class Process_Object {
 public:
  virtual ~Process_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Process

namespace Kelm::Interfaces::Processes::Process_Control {

// Inherits the server and capability interfaces but not the segment one, so the segment operations
// have no constants here.
inline constexpr std::uint64_t Server_Interface = Server::Server_Interface;
inline constexpr std::uint64_t Cap_Interface = Caps::Cap::Cap_Interface;
inline constexpr std::uint64_t Process_Control_Interface = 0x21B88A78349FE4A8;

inline constexpr std::uint64_t Published_Interface_Endpoint = Server::Published_Interface_Endpoint;
inline constexpr std::uint64_t Destroy_Endpoint = Caps::Cap::Destroy_Endpoint;
inline constexpr std::uint64_t Get_Object_Id_Endpoint = Caps::Cap::Get_Object_Id_Endpoint;
// The one operation this interface adds; it follows the three inherited ones.
inline constexpr std::uint64_t Signal_Cap_Endpoint = 0x3DE7FA174ED555A2;

class Process_Control_Object {
 public:
  virtual ~Process_Control_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Process_Control

namespace Kelm::Interfaces::Processes::Restorable {

// The restorable server uses this value both to find its table in a server context and to create
// the endpoint of each attached object.
inline constexpr std::uint64_t Restorable_Interface = 0x924C3ABE962C66FD;
// The restorable server creates endpoints with this identifier on request and hands them out as
// the interface's method at index 0.
inline constexpr std::uint64_t Restored_Endpoint = 0x97E05E7B7FF14DD9;

class Restorable_Object {
 public:
  virtual ~Restorable_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Restorable

namespace Kelm::Interfaces::Processes::Signalled {

inline constexpr std::uint64_t Signalled_Interface = 0x528B8ECF97E58F59;
// The interface's single operation. Signal_Cap_Endpoint of the process-control interface is a
// separate identifier.
inline constexpr std::uint64_t Signal_Endpoint = 0x01E64FF278E89D49;

class Signalled_Object {
 public:
  virtual ~Signalled_Object() = default;
};

}  // namespace Kelm::Interfaces::Processes::Signalled

namespace Kelm::Interfaces::Storage::Bank {

// Inherits no other interface, so every constant here is defined by its own value and none refers
// to another namespace.
inline constexpr std::uint64_t Bank_Interface = 0xE0C58BA130ECB5E1;
inline constexpr std::uint64_t Reserve_Storage_Endpoint = 0xA9D1CE2B97177E2B;
inline constexpr std::uint64_t Create_Sub_Bank_Endpoint = 0xF659471EB358EDEF;
inline constexpr std::uint64_t Add_Dependent_Endpoint = 0x4B3C07FE21D5FE5D;
inline constexpr std::uint64_t Get_Usage_Endpoint = 0x31543081C39A938C;
// Not the capability interface's Destroy_Endpoint.
inline constexpr std::uint64_t Destroy_Endpoint = 0x410A3C4CF58C7651;
inline constexpr std::uint64_t Index_Endpoint = 0x638D03D964D6997E;
inline constexpr std::uint64_t Observer_Token_Endpoint = 0x44AA7BDDE7D83ECE;

class Bank_Object {
 public:
  virtual ~Bank_Object() = default;
};

}  // namespace Kelm::Interfaces::Storage::Bank

namespace Kelm::Interfaces::Storage::Dependent {

// The resource interface has no namespace of its own here; its identifier is defined beside the
// dependent interface, and Region refers to it from there.
inline constexpr std::uint64_t Resource_Interface = 0xE71FEACA13F31A05;
inline constexpr std::uint64_t Dependent_Interface = 0xAB32D7D41A5DD977;
// Belongs to the inherited resource interface, which is why Region has it too, while
// Destroyed_Endpoint stays with the dependent interface.
inline constexpr std::uint64_t Release_Endpoint = 0xB885605936B79A62;
inline constexpr std::uint64_t Destroyed_Endpoint = 0x8F84824F7430F665;

class Dependent_Object {
 public:
  virtual ~Dependent_Object() = default;
};

}  // namespace Kelm::Interfaces::Storage::Dependent

namespace Kelm::Interfaces::Storage::Region_Access {

inline constexpr std::uint64_t Region_Access_Interface = 0xDEBE994C809CE7FA;
// Region repeats these four operations in the same order ahead of its own, so an operation added
// here needs its counterpart there.
inline constexpr std::uint64_t Get_Range_Endpoint = 0x8FEFF7B4ABA699FD;
inline constexpr std::uint64_t Get_Endpoint = 0x5A2FC86CAC94F168;
inline constexpr std::uint64_t Put_Endpoint = 0x6E9AEB9D318B3B3C;
inline constexpr std::uint64_t Read_Endpoint = 0xF05CBED17AD150AC;

class Region_Access_Object {
 public:
  virtual ~Region_Access_Object() = default;
};

}  // namespace Kelm::Interfaces::Storage::Region_Access

namespace Kelm::Interfaces::Storage::Region {

// Two interfaces are inherited, region access first and resource second, and the endpoints below
// keep that order.
inline constexpr std::uint64_t Region_Access_Interface = Region_Access::Region_Access_Interface;
inline constexpr std::uint64_t Resource_Interface = Dependent::Resource_Interface;
inline constexpr std::uint64_t Region_Interface = 0xF990695195F6F214;

inline constexpr std::uint64_t Get_Range_Endpoint = Region_Access::Get_Range_Endpoint;
inline constexpr std::uint64_t Get_Endpoint = Region_Access::Get_Endpoint;
inline constexpr std::uint64_t Put_Endpoint = Region_Access::Put_Endpoint;
inline constexpr std::uint64_t Read_Endpoint = Region_Access::Read_Endpoint;
inline constexpr std::uint64_t Release_Endpoint = Dependent::Release_Endpoint;
// Region's own operation, after four from region access and one from resource, so it is at
// position 5 counted from 0.
inline constexpr std::uint64_t Create_Subregion_Endpoint = 0xD3E70FB621BDA433;

class Region_Object {
 public:
  virtual ~Region_Object() = default;
};

}  // namespace Kelm::Interfaces::Storage::Region

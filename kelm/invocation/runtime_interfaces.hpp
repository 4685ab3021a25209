// The runtime layer's interfaces and the two without a client: object types and identifiers.
//
// Their descriptions are in kelm/invocation/interfaces/, one header each.
//
// Cap_Set, Resource, Reader and Writer belong to the runtime layer; Transactional and
// Units have no client of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kelm/invocation/interfaces/caps_cap_set.hpp"
#include "kelm/invocation/interfaces/common_resource.hpp"
#include "kelm/invocation/interfaces/common_transactional.hpp"
#include "kelm/invocation/interfaces/streams_reader.hpp"
#include "kelm/invocation/interfaces/streams_writer.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/objects.hpp"

namespace Kelm::Interfaces::Caps::Cap_Set {

inline constexpr std::uint64_t Cap_Set_Interface = 0x3248'E840'CEAE'F595;
inline constexpr std::uint64_t Length_Endpoint = 0x944C'B635'B293'13AC;
inline constexpr std::uint64_t Get_Cap_Endpoint = 0x8ECD'4C55'4A22'7B84;
inline constexpr std::uint64_t Append_Endpoint = 0xECE4'CD5F'A207'A657;


class Cap_Set_Object {
 public:
  virtual ~Cap_Set_Object() = default;
  virtual Capability Cap_Set_Cap() = 0;
  virtual std::size_t Length() = 0;
  virtual Capability Get_Cap(std::size_t index) = 0;
  virtual void Append(Capability cap) = 0;
};

}  // namespace Kelm::Interfaces::Caps::Cap_Set

namespace Kelm::Interfaces::Common::Resource {

inline constexpr std::uint64_t Resource_Interface = 0xE71F'EACA'13F3'1A05;
inline constexpr std::uint64_t Release_Endpoint = 0xB885'6059'36B7'9A62;


class Resource_Object {
 public:
  virtual ~Resource_Object() = default;
  virtual Capability Resource_Cap() = 0;
  virtual void Release() = 0;
};

}  // namespace Kelm::Interfaces::Common::Resource

namespace Kelm::Interfaces::Streams::Reader {

inline constexpr std::uint64_t Reader_Interface = 0x3658'D702'10B3'514E;
inline constexpr std::uint64_t Read_Endpoint = 0x1012'B11D'3499'153D;


class Reader_Object {
 public:
  virtual ~Reader_Object() = default;
  virtual Capability Reader_Cap() = 0;
  // Fills the start of Buffer; answers the count, 0 at the end.
  virtual std::size_t Read(std::span<std::byte> buffer) = 0;
};

}  // namespace Kelm::Interfaces::Streams::Reader

namespace Kelm::Interfaces::Streams::Writer {

inline constexpr std::uint64_t Writer_Interface = 0x3536'5BAF'5C33'A1FE;
inline constexpr std::uint64_t Write_Endpoint = 0x7075'68FC'1ED2'D74D;


class Writer_Object {
 public:
  virtual ~Writer_Object() = default;
  virtual Capability Writer_Cap() = 0;
  virtual void Write(std::span<const std::byte> bytes) = 0;
};

}  // namespace Kelm::Interfaces::Streams::Writer

namespace Kelm::Interfaces::Common::Transactional {


class Transactional_Object {
 public:
  virtual ~Transactional_Object() = default;
  virtual Capability Transactional_Cap() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

}  // namespace Kelm::Interfaces::Common::Transactional

namespace Kelm::Interfaces::Core::Units {

class Units_Object {
 public:
  virtual ~Units_Object() = default;
  virtual Capability Units_Cap() = 0;
};

// The three 64-bit number types, in their declaration order.
using Unsigned_64 = std::uint64_t;
using Integer_64 = std::int64_t;
using Natural_64 = std::uint64_t;

// The decimal texts, and the numbers of JSON number texts; a number out of range
// raises Kelm::Lists::Format_Error "a number is out of range".
std::string Unsigned_64_Image(Unsigned_64 value);
Unsigned_64 Unsigned_64_Value(std::string_view text);
std::string Integer_64_Image(Integer_64 value);
Integer_64 Integer_64_Value(std::string_view text);
std::string Natural_64_Image(Natural_64 value);
Natural_64 Natural_64_Value(std::string_view text);

}  // namespace Kelm::Interfaces::Core::Units

// Algebraic data types once declared: type constructor, kind, head and constructors with their encodings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/core/core_schemes.hpp"
#include "brontel/foundations/calculus.hpp"
#include "brontel/foundations/core_kinds.hpp"
#include "brontel/foundations/core_types.hpp"
#include "brontel/foundations/names.hpp"

namespace Brontel::Data_Types {

struct Constructor_Record {
  Names::Name Con_Name;
  const Core::Schemes::Instance* Con_Type;  // never null
  Calculus::Term Con_Defn;                  // never null
  const Names::Name_Array* Labels;          // null when the constructor has none
  bool Infix;
};

// Made only by the builder, never changed afterwards, and kept until the
// process ends. Constructors are numbered from 1 in declaration order, their
// position in the Scott encoding.
class Instance {
 public:
  std::int32_t Con_Count;
  Names::Name Id;
  Core::Types::Reference Tycon;    // a TCON of name Id and kind Kind
  Core::Types::Reference Applied;  // the declared head, T a b
  Core::Kinds::Kind Kind;
  bool Is_Newtype;
  std::vector<Constructor_Record> Cons;  // element I - 1 is constructor I
};

// Every operation takes an index I in 1 .. Con_Count, or fails a precondition.
std::int32_t Con_Count(const Instance& dt);
Names::Name Id(const Instance& dt);
Names::Name Con_Name(const Instance& dt, std::int32_t i);
const Core::Schemes::Instance* Con_Type(const Instance& dt, std::int32_t i);
Calculus::Term Con_Defn(const Instance& dt, std::int32_t i);
// A copy of the labels, with their bounds; an empty array from 1 when none.
Names::Name_Array Labels(const Instance& dt, std::int32_t i);
bool Is_Infix(const Instance& dt, std::int32_t i);
// The top-level arrows of the constructor's scheme type.
std::int32_t Con_Arity(const Instance& dt, std::int32_t i);
// The number of the constructor of that name, also written qualified by a
// module (Prelude.Just); 0 when there is none.
std::int32_t Constructor_Index(const Instance& dt, Names::Name name);
// The position of the label among constructor I's labels, from 1; 0 if absent.
std::int32_t Label_Index(const Instance& dt, std::int32_t i, std::string_view label);
bool Has_Label(const Instance& dt, std::string_view label);
// Every label once, at its first constructor, in constructor order.
Names::Name_Array All_Labels(const Instance& dt);

// The arrows at the top of a type, recognised by the predefined arrow node.
std::int32_t Arrow_Count(Core::Types::Reference t);

}  // namespace Brontel::Data_Types

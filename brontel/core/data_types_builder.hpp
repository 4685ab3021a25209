// The data type builder: the kind of a declared type and the Scott encoding of its constructors.
#pragma once

#include <vector>

#include "brontel/core/data_types.hpp"

namespace Brontel::Data_Types::Builder {

struct Con_Record {
  Names::Name Id;
  const Core::Schemes::Instance* Scheme;
  const Names::Name_Array* Labels;  // null when the constructor has none
  bool Infix;
};

// Used in a fixed order: Start, Add_Constructor for each constructor in
// declaration order, Build, Result. Start may begin another data type.
class Data_Type_Builder {
 public:
  Names::Name Id = 0;
  Core::Types::Reference Tycon = nullptr;
  Core::Types::Reference Applied = nullptr;
  Core::Kinds::Kind Kind = Core::Kinds::Star;
  bool Newtype = false;
  std::vector<Con_Record> Cons;
  const Data_Types::Instance* DT = nullptr;
};

// Typ is a type constructor applied to zero or more parameters (T a b); each
// parameter counts as a type of kind *, so T a b gets * -> (* -> *).
void Start(Data_Type_Builder& builder, Core::Types::Reference typ, bool is_newtype);
// The labels are copied when not empty.
void Add_Constructor(Data_Type_Builder& builder, Names::Name name, const Core::Schemes::Instance* scheme,
                     const Names::Name_Array& labels, bool infix);
// Constructor j of N applied to its fields x1 .. xM is \k1. .. \kN. kj x1 .. xM
// (the continuations named $a, $b, .., the fields continuing the letters); a
// newtype's one-field constructor is the identity. Preconditions: Start ran;
// 1 to 159 constructors; N + M at most 159 for every constructor.
void Build(Data_Type_Builder& builder);
// The data type of the last Build; null before it.
const Data_Types::Instance* Result(const Data_Type_Builder& builder);

}  // namespace Brontel::Data_Types::Builder

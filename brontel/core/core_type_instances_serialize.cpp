// Writing and reading class instance records.
#include "brontel/core/core_type_instances_serialize.hpp"

#include <vector>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Instances::Serialize {

// Turns a class instance into a flat byte record and back. Writer and reader must keep the same
// order, class name, head type, then context predicates, because the record is read purely by
// position.
Byte_Buffers::Byte_Array To_Bytes(const Instance& instance) {
  Kelm::Require(instance.Qualifier != nullptr, "instance without a context");
  Byte_Buffers::Writer writer;
  writer.Write_String(Names::To_String(instance.Predicate.Class_Name));
  Types::Serialize::Write_Type(writer, instance.Predicate.For_Type);
  Schemes::Serialize::Write_Predicates(writer, instance.Qualifier->Predicates);
  return writer.To_Bytes();
}

const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes) {
  const auto class_name = Byte_Buffers::Read_String(bytes, bytes.First());
  // Each read returns its value and, in Next, the index where the following field starts, so these
  // reads cannot be reordered.
  const auto head_type = Types::Serialize::Read_Type(bytes, class_name.Next);
  auto context = Schemes::Serialize::Read_Predicates(bytes, head_type.Next);
  // Equality of instances compares qualifier pointers, so matching bytes alone do not make two
  // instances equal.
  return New_Instance(Core::Predicates::Predicate_Array(std::move(context.Value)),
                      Core::Predicates::Predicate(class_name.Value, head_type.Value));
}

}  // namespace Brontel::Core::Type_Instances::Serialize

// Writing and reading class instance records.
#include "brontel/core/core_type_instances_serialize.hpp"

#include <vector>

#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Instances::Serialize {

namespace {
// The fewest bytes a predicate can take: an empty class name's length word
// and a type's tag.
constexpr std::int64_t Min_Predicate_Bytes = 5;
}  // namespace

Byte_Buffers::Byte_Array To_Bytes(const Instance& instance) {
  Kelm::Require(instance.Qualifier != nullptr, "instance without a context");
  Byte_Buffers::Writer writer;
  writer.Write_String(Names::To_String(instance.Predicate.Class_Name));
  Types::Serialize::Write_Type(writer, instance.Predicate.For_Type);
  const std::vector<Core::Predicates::Instance>& context = instance.Qualifier->Predicates;
  writer.Write_Word_32(static_cast<std::int64_t>(context.size()));
  for (const Core::Predicates::Instance& p : context) {
    writer.Write_String(Names::To_String(p.Class_Name));
    Types::Serialize::Write_Type(writer, p.For_Type);
  }
  return writer.To_Bytes();
}

const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes) {
  const auto class_name = Byte_Buffers::Read_String(bytes, bytes.First());
  const auto head_type = Types::Serialize::Read_Type(bytes, class_name.Next);
  const auto count = Byte_Buffers::Read_Count(bytes, head_type.Next, Min_Predicate_Bytes);
  std::int64_t position = count.Next;
  std::vector<Core::Predicates::Instance> context;
  for (std::int32_t i = 0; i < count.Value; ++i) {
    const auto name = Byte_Buffers::Read_String(bytes, position);
    const auto type = Types::Serialize::Read_Type(bytes, name.Next);
    context.push_back(Core::Predicates::Predicate(name.Value, type.Value));
    position = type.Next;
  }
  return New_Instance(Core::Predicates::Predicate_Array(std::move(context)),
                      Core::Predicates::Predicate(class_name.Value, head_type.Value));
}

}  // namespace Brontel::Core::Type_Instances::Serialize

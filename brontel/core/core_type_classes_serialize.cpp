// Writing and reading class records.
#include "brontel/core/core_type_classes_serialize.hpp"

#include <vector>

#include "brontel/core/core_binding_groups.hpp"
#include "brontel/core/core_bindings.hpp"
#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Type_Classes::Serialize {

namespace {
// The fewest bytes a method can take: an empty name, the defaulted byte and
// a scheme of no kinds, no predicates and a one-byte type.
constexpr std::int64_t Min_Method_Bytes = 4 + 1 + 4 + 4 + 1;

// Records carry names as text, so each one read is interned again to get its id in the running
// compiler.
Names::Name Interned(const std::string& text) {
  const Names::Name name = Names::To_Name(text);
  Kelm::Require(name > 0, "class record name interned to no name");
  return name;
}
}  // namespace

Byte_Buffers::Byte_Array To_Bytes(const Instance& c) {
  // Fails for a class without a binding group, before anything is written.
  const Names::Name_Array methods = Methods(c);
  Byte_Buffers::Writer writer;
  writer.Write_String(Names::To_String(c.Class_Id));
  writer.Write_String(Names::To_String(c.Var_Id));
  Schemes::Serialize::Write_Predicates(writer, c.Predicates);
  writer.Write_Word_32(static_cast<std::int64_t>(methods.Length()));
  for (Names::Name m : methods.Elements()) {
    writer.Write_String(Names::To_String(m));
    // The default list is not written on its own: this byte beside each method is all that
    // From_Bytes rebuilds it from, in method order.
    writer.Write_Byte(Is_Defaulted(c, m).Found ? 1 : 0);
    Schemes::Serialize::Write_Scheme(writer, *Method_Scheme(c, m));
  }
  return writer.To_Bytes();
}

const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes) {
  // Each reader returns its value and the position after it, and the next read starts there, so
  // the reads must keep the order in which To_Bytes writes.
  const auto class_name = Byte_Buffers::Read_String(bytes, bytes.First());
  const auto var_name = Byte_Buffers::Read_String(bytes, class_name.Next);
  const Names::Name class_id = Interned(class_name.Value);
  const Names::Name var_id = Interned(var_name.Value);

  auto super_read = Schemes::Serialize::Read_Predicates(bytes, var_name.Next);
  std::vector<Core::Predicates::Instance> supers = std::move(super_read.Value);
  std::int64_t position = super_read.Next;

  // At 14 bytes a method at least, 28 remaining bytes allow a count of 2 but not 3, so a damaged
  // count is refused before the loop starts.
  const auto method_count = Byte_Buffers::Read_Count(bytes, position, Min_Method_Bytes);
  position = method_count.Next;
  std::vector<const Bindings::Instance*> methods;
  std::vector<Names::Name> defaulted;
  for (std::int32_t i = 0; i < method_count.Value; ++i) {
    const auto name = Byte_Buffers::Read_String(bytes, position);
    const Names::Name method = Interned(name.Value);
    const auto is_defaulted = Byte_Buffers::Read_Byte(bytes, name.Next);
    const auto scheme = Schemes::Serialize::Read_Scheme(bytes, is_defaulted.Next);
    methods.push_back(Bindings::New_Explicit(method, Alts::Alt_Array(), scheme.Value));
    // Any byte other than 0 counts as a default, though To_Bytes writes only 1.
    if (is_defaulted.Value != 0) defaulted.push_back(method);
    position = scheme.Next;
  }
  Binding_Groups::Instance_Builder builder;
  // A class without methods still gets a binding group, built from the untouched builder, so
  // Methods can be asked of it.
  if (!methods.empty()) Binding_Groups::Add_Explicit(builder, Bindings::Binding_Array(std::move(methods)));
  // The record is added only after every read has succeeded, so data that fails part way leaves no
  // class record behind.
  return Add_Class(class_id, var_id, Core::Predicates::Predicate_Array(std::move(supers)),
                   Binding_Groups::Build(builder), Names::Name_Array(std::move(defaulted)));
}

}  // namespace Brontel::Core::Type_Classes::Serialize

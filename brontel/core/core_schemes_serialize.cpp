// Writing and reading scheme records.
#include "brontel/core/core_schemes_serialize.hpp"

#include <vector>

#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Schemes::Serialize {

namespace {
// The fewest bytes a kind and a predicate can take: a tag; an empty class
// name's length word and a type's tag.
constexpr std::int64_t Min_Kind_Bytes = 1;
constexpr std::int64_t Min_Predicate_Bytes = 5;

// A generic index beyond the kind count would fail only later, when the
// scheme is instantiated: the record is damaged and is refused here.
void Require_Generics_Within(Types::Reference t, std::int64_t kind_count) {
  // A worklist in place of recursion, so that a deeply nested type does not use up the call stack.
  // The order of visits only decides which of several bad indexes is reported.
  std::vector<Types::Reference> pending{t};
  while (!pending.empty()) {
    const Types::Reference u = pending.back();
    pending.pop_back();
    // Indexes count from 1, so the kind count itself is the last one accepted: with 2 kinds, index
    // 2 passes and 3 throws.
    if (u->Tag() == Types::Type_Tag::TGEN && u->Index() > kind_count)
      throw Kelm::Constraint_Error("generic index " + std::to_string(u->Index()) + " beyond the scheme's " +
                                   std::to_string(kind_count) + " kinds");
    if (u->Is_Application()) {
      pending.push_back(u->Left());
      pending.push_back(u->Right());
    }
  }
}
}  // namespace

void Write_Predicates(Byte_Buffers::Writer& writer, const std::vector<Core::Predicates::Instance>& predicates) {
  writer.Write_Word_32(static_cast<std::int64_t>(predicates.size()));
  for (const Core::Predicates::Instance& p : predicates) {
    // The class name goes out as text, not as its Names::Name; Read_Predicates interns it again.
    writer.Write_String(Names::To_String(p.Class_Name));
    Types::Serialize::Write_Type(writer, p.For_Type);
  }
}

Byte_Buffers::Read_Result<std::vector<Core::Predicates::Instance>> Read_Predicates(
    const Byte_Buffers::Byte_Array& bytes, std::int64_t position, std::int64_t kind_count) {
  // The count is checked before the reserve below, so a damaged count cannot ask for a huge
  // allocation. At 5 bytes or more each, 12 remaining bytes hold 2 predicates at most.
  const auto count = Byte_Buffers::Read_Count(bytes, position, Min_Predicate_Bytes);
  position = count.Next;
  std::vector<Core::Predicates::Instance> predicates;
  predicates.reserve(static_cast<std::size_t>(count.Value));
  for (std::int32_t i = 0; i < count.Value; ++i) {
    const auto class_name = Byte_Buffers::Read_String(bytes, position);
    const auto type = Types::Serialize::Read_Type(bytes, class_name.Next);
    // A negative count, the default, turns the check off. Zero does not: it refuses a generic
    // index of 1 or more.
    if (kind_count >= 0) Require_Generics_Within(type.Value, kind_count);
    predicates.push_back(Core::Predicates::Predicate(class_name.Value, type.Value));
    // The record holds no offsets, so each read has to start where the one before it ended.
    position = type.Next;
  }
  return {std::move(predicates), position};
}

void Write_Scheme(Byte_Buffers::Writer& writer, const Instance& scheme) {
  Kelm::Require(scheme.QT != nullptr, "Write_Scheme of a scheme without a qualified type");
  // The kinds come first because Read_Scheme needs their count to check the generic indexes in the
  // predicates and the type.
  writer.Write_Word_32(scheme.Count());
  for (Kinds::Kind k : scheme.Ks.Elements()) Types::Serialize::Write_Kind(writer, k);
  Write_Predicates(writer, scheme.QT->Qualifier->Predicates);
  Types::Serialize::Write_Type(writer, scheme.QT->QT);
}

Byte_Buffers::Byte_Array To_Bytes(const Instance& scheme) {
  Byte_Buffers::Writer writer;
  Write_Scheme(writer, scheme);
  return writer.To_Bytes();
}

Byte_Buffers::Read_Result<const Instance*> Read_Scheme(const Byte_Buffers::Byte_Array& bytes, std::int64_t position) {
  const auto kind_count = Byte_Buffers::Read_Count(bytes, position, Min_Kind_Bytes);
  position = kind_count.Next;
  std::vector<Kinds::Kind> ks;
  ks.reserve(static_cast<std::size_t>(kind_count.Value));
  for (std::int32_t i = 0; i < kind_count.Value; ++i) {
    const auto k = Types::Serialize::Read_Kind(bytes, position);
    ks.push_back(k.Value);
    position = k.Next;
  }
  auto predicates = Read_Predicates(bytes, position, kind_count.Value);
  const auto type = Types::Serialize::Read_Type(bytes, predicates.Next);
  // Read_Predicates has checked only the predicates' types; the scheme's own type is checked here,
  // before any node is made from it.
  Require_Generics_Within(type.Value, kind_count.Value);
  const Qualified_Types::Instance* qt =
      Qualified_Types::Qualified_Type(Core::Predicates::Predicate_Array(std::move(predicates.Value)), type.Value);
  // Quantify would not do here: it numbers free variables only, so the generic types already in
  // the record would be left without their kinds.
  return {New_Scheme(Kind_Array(std::move(ks)), qt), type.Next};
}

// Reading starts at the array's own first index, not at a fixed number.
const Instance* From_Bytes(const Byte_Buffers::Byte_Array& bytes) { return Read_Scheme(bytes, bytes.First()).Value; }

}  // namespace Brontel::Core::Schemes::Serialize

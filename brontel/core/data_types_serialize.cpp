// Writing and reading data types.
#include "brontel/core/data_types_serialize.hpp"

#include <vector>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/core/data_types_builder.hpp"
#include "brontel/foundations/core_types_serialize.hpp"

namespace Brontel::Data_Types::Serialize {

namespace {
// The fewest bytes a constructor (a name's length word, a scheme's two count
// words and a type tag) and a label (its length word) can take.
constexpr std::int64_t Min_Constructor_Bytes = 13;
constexpr std::int64_t Min_Label_Bytes = 4;
}  // namespace

Byte_Buffers::Byte_Array Write(const Instance& dt) {
  Byte_Buffers::Writer writer;
  // The applied head is enough: Start derives the name, the kind and the type constructor from it
  // again when the bytes are read.
  Core::Types::Serialize::Write_Type(writer, dt.Applied);
  writer.Write_Byte(dt.Is_Newtype ? 1 : 0);
  writer.Write_Word_32(dt.Con_Count);
  for (std::int32_t i = 1; i <= dt.Con_Count; ++i) {
    writer.Write_String(Names::To_String(Con_Name(dt, i)));
    Core::Schemes::Serialize::Write_Scheme(writer, *Con_Type(dt, i));
  }
  // Labels and infix flags follow as separate runs after the last scheme, not beside each
  // constructor, which is what lets Read stop early at either one.
  for (std::int32_t i = 1; i <= dt.Con_Count; ++i) {
    const Names::Name_Array labels = Labels(dt, i);
    // A constructor without labels still writes a zero count, so the entries stay matched to
    // constructors by position.
    writer.Write_Word_32(static_cast<std::int64_t>(labels.Length()));
    for (Names::Name label : labels.Elements()) writer.Write_String(Names::To_String(label));
  }
  for (std::int32_t i = 1; i <= dt.Con_Count; ++i) writer.Write_Byte(Is_Infix(dt, i) ? 1 : 0);
  return writer.To_Bytes();
}

const Instance* Read(const Byte_Buffers::Byte_Array& bytes) {
  std::int64_t position = bytes.First();
  const auto head = Core::Types::Serialize::Read_Type(bytes, position);
  const auto newtype = Byte_Buffers::Read_Byte(bytes, head.Next);
  // The count is bounded here before it sizes the vectors below.
  const auto count = Byte_Buffers::Read_Count(bytes, newtype.Next, Min_Constructor_Bytes);
  position = count.Next;

  Builder::Data_Type_Builder builder;
  Builder::Start(builder, head.Value, newtype.Value != 0);

  const auto n = static_cast<std::size_t>(count.Value);
  // Names and schemes are held back because Add_Constructor also wants the labels and the infix
  // flag, which come later in the bytes.
  std::vector<Names::Name> names;
  std::vector<const Core::Schemes::Instance*> schemes;
  names.reserve(n);
  schemes.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto name = Byte_Buffers::Read_String(bytes, position);
    names.push_back(Names::To_Name(name.Value));
    const auto scheme = Core::Schemes::Serialize::Read_Scheme(bytes, name.Next);
    schemes.push_back(scheme.Value);
    position = scheme.Next;
  }
  std::vector<Names::Name_Array> labels(n);
  // Last is the index of the final byte, so a position beyond it means that nothing is left; the
  // constructors not reached keep their empty label arrays.
  for (std::size_t i = 0; i < n && position <= bytes.Last(); ++i) {
    const auto label_count = Byte_Buffers::Read_Count(bytes, position, Min_Label_Bytes);
    position = label_count.Next;
    std::vector<Names::Name> these;
    these.reserve(static_cast<std::size_t>(label_count.Value));
    for (std::int32_t l = 0; l < label_count.Value; ++l) {
      const auto label = Byte_Buffers::Read_String(bytes, position);
      these.push_back(Names::To_Name(label.Value));
      position = label.Next;
    }
    labels[i] = Names::Name_Array(std::move(these));
  }
  std::vector<bool> infix(n, false);
  for (std::size_t i = 0; i < n && position <= bytes.Last(); ++i) {
    const auto flag = Byte_Buffers::Read_Byte(bytes, position);
    // A flag byte other than 0 reads as true, though Write produces only 0 and 1.
    infix[i] = flag.Value != 0;
    position = flag.Next;
  }
  // Adding in index order keeps the constructor numbers, and with them the Scott encoding that
  // Build makes anew, since no definition is stored. A count of 0 gets this far and fails in
  // Build.
  for (std::size_t i = 0; i < n; ++i) Builder::Add_Constructor(builder, names[i], schemes[i], labels[i], infix[i]);
  Builder::Build(builder);
  return Builder::Result(builder);
}

}  // namespace Brontel::Data_Types::Serialize

// The image loader: symbols by name, cells placed with Append (no collection
// while the image's raw cell objects are held), foreign objects through the
// machine's classes, exports bound, annotations handed on, imports filled last.
#include "vorn/images/images.hpp"
#include "vorn/images/stream_files.hpp"
#include "vorn/machines.hpp"

namespace Vorn::Handles::Images {

namespace {

// Moves position past the 4-byte reference only; the string itself lies in the strings section.
// With strings at 100 and a reference of 12, the record is read at 112, and Read_String checks
// that place.
std::string Name_At(const Byte_Vectors& bytes, std::int64_t strings, std::int64_t& position) {
  std::uint32_t reference = Read_U32(bytes, position);
  return Read_String(bytes, strings + static_cast<std::int64_t>(reference));
}

}  // namespace

void Load(const Handle& handle, std::string_view file_name, const Annotation_Callback& callback) {
  Load_Context context;
  Load_Sections(handle, file_name, context, callback);
  // Runs after this file's own exports are bound, so an import may name one of them. An unresolved
  // import throws with those exports already bound.
  Read_Import_Section(handle, context);
}

void Load_Images(const Handle& handle, const Name_Array& files, const Annotation_Callback& callback) {
  // The contexts outlive the first loop because the second still needs each file's bytes, for the
  // import entries, and its cell map, for the slots to fill.
  std::vector<Load_Context> contexts(files.size());
  for (std::size_t k = 0; k < files.size(); ++k) Load_Sections(handle, files[k], contexts[k], callback);
  for (Load_Context& context : contexts) Read_Import_Section(handle, context);
}

void Load_Sections(const Handle& handle, std::string_view file_name, Load_Context& context,
                   const Annotation_Callback& callback) {
  context.Bytes = Stream_Files::Read_Whole_File(file_name);
  Load_Section_Bytes(handle, context, callback);
}

// Expects a context whose Cell_Map is empty: cells are pushed at its end, and the image's cell
// numbers are used directly as indexes into it.
void Load_Section_Bytes(const Handle& handle, Load_Context& context, const Annotation_Callback& callback) {
  const Byte_Vectors& bytes = context.Bytes;
  const Section_Offsets offsets = Read_Header(bytes);
  Machines::Instance& m = Machine(handle);
  Object_Vectors symbol_map;
  Object_Vectors foreign_map;
  Object_Vectors& cell_map = context.Cell_Map;

  if (offsets.Symbols >= 0) {
    std::int64_t position = offsets.Symbols;
    std::int64_t count = Read_Count(bytes, position, 8, "symbol count");
    symbol_map.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
      std::uint32_t index = Read_U32(bytes, position);
      std::string name = Name_At(bytes, offsets.Strings, position);
      // Each stored index must equal its place in the list, so that symbol_map[n] is the symbol
      // the image numbers n.
      if (index != static_cast<std::uint64_t>(k)) throw Image_Error("symbols out of order");
      symbol_map.push_back(Symbol(handle, name));
    }
  }

  std::int64_t position = offsets.Cells;
  std::int64_t cell_count = Read_Count(bytes, position, 10, "cell count");
  // Remembered because position is reused for the foreign objects before the cell contents are
  // read.
  const std::int64_t cell_contents = position;
  cell_map.reserve(static_cast<std::size_t>(cell_count));
  const Object i = Combinator_Object(Comb_I);
  // Every cell is created with placeholder halves before any content is read, so cell 0 can refer
  // to cell 5, or to itself, without a fix-up list.
  for (std::int64_t k = 0; k < cell_count; ++k) cell_map.push_back(Machines::Append(m, i, i));

  if (offsets.Foreign_Objects >= 0) {
    position = offsets.Foreign_Objects;
    std::int64_t count = Read_Count(bytes, position, 16, "foreign object count");
    foreign_map.reserve(static_cast<std::size_t>(count));
    // An entry takes at least 16 bytes: a 4-byte name reference, a 4-byte child count and an
    // 8-byte state length. Children may be any cell or symbol, but only foreign objects already in
    // foreign_map, that is, earlier ones. The cells they name still hold placeholders when
    // Create_Foreign_Object receives them.
    for (std::int64_t k = 0; k < count; ++k) {
      std::string class_name = Name_At(bytes, offsets.Strings, position);
      std::int64_t child_count = Read_Count(bytes, position, 5, "foreign object child count");
      Object_Array children;
      children.reserve(static_cast<std::size_t>(child_count));
      for (std::int64_t c = 0; c < child_count; ++c)
        children.push_back(Read_Object(bytes, position, cell_map, symbol_map, foreign_map));
      std::int64_t length = Read_Byte_Length(bytes, position);
      Byte_Array state(bytes.begin() + position, bytes.begin() + position + length);
      position += length;
      std::unique_ptr<Foreign_Object_Interface> object = Machines::Create_Foreign_Object(m, class_name, state, children);
      if (object == nullptr) throw Image_Error("unregistered foreign class: " + class_name);
      foreign_map.push_back(Machines::Add_Foreign_Object(m, std::move(object)));
    }
  }

  // The contents wait until foreign_map is complete, since a cell half may name any foreign
  // object. Each cell has two objects of at least 5 bytes, hence the minimum of 10 above, and they
  // are stored in cell order.
  position = cell_contents;
  for (Object cell : cell_map) {
    Object left = Read_Object(bytes, position, cell_map, symbol_map, foreign_map);
    Object right = Read_Object(bytes, position, cell_map, symbol_map, foreign_map);
    Machines::Set_Left(m, cell, left);
    Machines::Set_Right(m, cell, right);
  }

  position = offsets.Exports;
  std::int64_t export_count = Read_Count(bytes, position, 9, "export count");
  for (std::int64_t k = 0; k < export_count; ++k) {
    std::string name = Name_At(bytes, offsets.Strings, position);
    Object value = Read_Object(bytes, position, cell_map, symbol_map, foreign_map);
    Bind(handle, name, value);
  }

  // The callback runs with this file's exports bound but its import slots not yet filled.
  if (callback) Read_Annotation_Section(bytes, offsets, callback);
  // Handed over last, so a load that throws in a fresh context leaves Imports_Offset at -1.
  context.Imports_Offset = offsets.Imports;
  context.Strings_Offset = offsets.Strings;
}

void Read_Annotation_Section(const Byte_Vectors& bytes, const Section_Offsets& offsets,
                             const Annotation_Callback& callback) {
  // An image without this section is valid, and the callback is then not called. The callback
  // itself must not be empty; both callers test it first.
  if (offsets.Annotations < 0) return;
  std::int64_t position = offsets.Annotations;
  std::int64_t count = Read_Count(bytes, position, 12, "annotation count");
  for (std::int64_t k = 0; k < count; ++k) {
    std::string name = Name_At(bytes, offsets.Strings, position);
    std::int64_t length = Read_Byte_Length(bytes, position);
    Byte_Array value(bytes.begin() + position, bytes.begin() + position + length);
    position += length;
    callback(name, value);
  }
}

// Must follow Load_Section_Bytes on the same context, once the files that export the names have
// had their sections loaded. Each 9-byte entry gives a cell index, a side (0 for left, 1 for
// right) and a name reference. Entries are applied one by one, so slots before a failing entry
// stay filled.
void Read_Import_Section(const Handle& handle, Load_Context& context) {
  if (context.Imports_Offset < 0) return;
  const Byte_Vectors& bytes = context.Bytes;
  Machines::Instance& m = Machine(handle);
  std::int64_t position = context.Imports_Offset;
  std::int64_t count = Read_Count(bytes, position, 9, "import count");
  for (std::int64_t k = 0; k < count; ++k) {
    std::int64_t cell =
        Read_Index(bytes, position, static_cast<std::int64_t>(context.Cell_Map.size()), "import cell");
    std::uint8_t side = Read_U8(bytes, position);
    std::string name = Name_At(bytes, context.Strings_Offset, position);
    Object value = Lookup(handle, name);
    if (value == Undefined) throw Image_Error("unresolved import: " + name);
    if (side >= 2) throw Image_Error("bad import slot side");
    if (side == 0) Machines::Set_Left(m, context.Cell_Map[static_cast<std::size_t>(cell)], value);
    else Machines::Set_Right(m, context.Cell_Map[static_cast<std::size_t>(cell)], value);
  }
}

}  // namespace Vorn::Handles::Images

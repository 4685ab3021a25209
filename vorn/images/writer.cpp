// The image writer: names the imported cells and primitives, collects the
// graph the exports reach (an explicit stack: cells in pre-order, foreign
// objects in post-order), encodes the sections in memory, and only then
// creates the file and writes it in a single write.
#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/directories.hpp"
#include "vorn/images/images.hpp"
#include "vorn/images/stream_files.hpp"
#include "vorn/machines.hpp"

namespace Vorn::Handles::Images {

// The low byte goes first, so 0x1234 is written as 34 12; the wider writers below keep the same
// order.
void Put_U16(Byte_Vectors& v, std::uint16_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}

void Put_U32(Byte_Vectors& v, std::uint32_t x) {
  for (int k = 0; k < 4; ++k) v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
}

void Put_U64(Byte_Vectors& v, std::uint64_t x) {
  for (int k = 0; k < 8; ++k) v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
}

// The eight bytes are the bit pattern of the double, least significant byte first; an infinity or
// a NaN is refused before anything is appended.
void Put_Float(Byte_Vectors& v, double x) {
  Kelm::Require(std::isfinite(x), "a float written into an image must be finite");
  Put_U64(v, std::bit_cast<std::uint64_t>(x));
}

namespace {

// The largest strings section whose end stays within 2^31 - 1.
constexpr std::uint64_t Max_Strings_Size = 2147483483u;
constexpr std::uint64_t Max_Offset = 2147483647u;

// One side of a copied cell that is to be bound by name: Side is 0 for the left and 1 for the
// right, and Cell_Id is the cell's index in nodes_.
struct Import_Record {
  std::uint32_t Cell_Id;
  std::uint8_t Side;
  std::string Name;
};

// Host is borrowed from the machine's foreign table, which owns the object, so the object must
// stay live until Build has serialized it.
struct Foreign_Record {
  Foreign_Object_Interface* Host;
  Object_Vectors Children;
};

// The working state of one Write.
class Writer {
 public:
  // Handle, annotation and predicate are kept by reference and must outlive the writer.
  Writer(const Handle& handle, const Annotation_Function& annotation, const Import_Predicate& is_import)
      : h_(handle), m_(Machine(handle)), annotation_(annotation), is_import_(is_import) {}

  // Meant for one call per Writer: the tables below start empty and are never reset.
  Byte_Vectors Build(const Name_Array& exports, std::string_view image_name);

 private:
  std::uint32_t Intern_String(const std::string& text);
  void Name_Imports();
  void Collect(Object root);
  void Write_Object(Byte_Vectors& v, Object x);
  void Write_Cell_Side(Byte_Vectors& v, Object x, std::uint32_t cell_id, std::uint8_t side);

  const Handle& h_;
  Machines::Instance& m_;
  const Annotation_Function& annotation_;
  const Import_Predicate& is_import_;

  // Keyed by cell index, with the position in nodes_ as the id. The keys hold only while cells
  // stay where they are, so no collection may move them between Collect and the encoding.
  std::unordered_map<std::uint32_t, std::uint32_t> address_ids_;  // Address_Id_Maps
  std::vector<std::pair<Object, Object>> nodes_;                  // Node_Vectors
  std::unordered_map<std::uint32_t, std::string> cell_names_;      // Cell_Name_Maps
  std::unordered_map<std::uint32_t, std::string> prim_names_;      // Prim_Name_Maps
  std::vector<Import_Record> imports_;                             // Import_Vectors
  // Slots of the foreign objects whose children are still being collected; meeting one of them
  // again means a cycle.
  std::unordered_set<std::uint32_t> walking_;                      // Index_Sets
  std::unordered_map<std::uint32_t, std::uint32_t> foreign_ids_;   // Index_Id_Maps (foreign)
  std::vector<Foreign_Record> foreign_;                            // Foreign_Vectors
  std::unordered_map<std::uint32_t, std::uint32_t> symbol_ids_;    // Index_Id_Maps (symbols)
  Object_Vectors symbols_;                                         // the symbol list
  std::unordered_map<std::string, std::uint32_t> string_refs_;     // Name_Offset_Maps
  // The sorted order makes the annotations section and the fingerprint independent of the order of
  // the exports, and a name exported twice has one entry.
  std::map<std::string, Byte_Array> annotations_;                  // Name_Ann_Maps, in unsigned byte order
  Byte_Vectors strings_;
};

// Returns the offset of the text's record in strings_: a two-byte length, then the bytes. With
// strings_ empty, "ab" is stored as 02 00 61 62 and gets 0, and the next new text gets 4. A
// repeated text gets its first offset and adds nothing.
std::uint32_t Writer::Intern_String(const std::string& text) {
  auto found = string_refs_.find(text);
  if (found != string_refs_.end()) return found->second;
  Kelm::Require(text.size() <= 65535, "a text stored in an image is at most 65,535 bytes");
  // The limit leaves 164 bytes for what precedes the strings, a 20-byte header and eight table
  // entries of 18 bytes, so the section after them starts at 2147483647 at most.
  Kelm::Require(strings_.size() + 2 + text.size() <= Max_Strings_Size, "the strings of an image exceed 2,147,483,483 bytes");
  std::uint32_t reference = static_cast<std::uint32_t>(strings_.size());
  Put_U16(strings_, static_cast<std::uint16_t>(text.size()));
  strings_.insert(strings_.end(), text.begin(), text.end());
  string_refs_.emplace(text, reference);
  return reference;
}

// The lowest-numbered symbol bound to a primitive function, or to a cell that
// Is_Import accepts, names it.
void Writer::Name_Imports() {
  // Taken once, so symbols that the predicate adds during the loop are not visited.
  const std::size_t count = h_.H->Symbol_Names.size();
  for (std::size_t k = 0; k < count; ++k) {
    Object value = Machines::Lookup(m_, Symbol_Object(static_cast<std::uint32_t>(k)));
    const std::string& name = h_.H->Symbol_Names[k];
    if (Is_Primitive_Function(value)) {
      const std::uint32_t index = Primitive_Function_Index(value);
      if (prim_names_.find(index) == prim_names_.end()) {
        prim_names_.emplace(index, name);
        continue;
      }
    }
    // A name the predicate refuses leaves the cell unnamed, and a later symbol bound to the same
    // cell may still name it. Without a predicate no cell is imported and all that the exports
    // reach is copied.
    if (is_import_ && Is_Application(value) && cell_names_.find(Cell_Index(value)) == cell_names_.end()) {
      std::string copy = name;  // the predicate may add symbols to the handle
      if (is_import_(copy)) cell_names_.emplace(Cell_Index(value), std::move(copy));
    }
  }
}

// Depth first with an explicit stack, in the order the recursive walk takes:
// a cell before the cells below it, left before right; a foreign object after
// everything its children reach.
void Writer::Collect(Object root) {
  // Whole marks exports and children of foreign objects, which are copied even when the cell has
  // an import name. Pending is used only by a Finish frame and is an index, since the vector it
  // points into may grow and move.
  struct Frame {
    Object X;
    bool Whole;
    bool Finish;  // the foreign object X has had its children collected
    std::size_t Pending;
  };
  std::vector<Frame> stack{{root, true, false, 0}};
  std::vector<Foreign_Record> pending;
  while (!stack.empty()) {
    // Copied out, because the pushes below may reallocate the stack.
    Frame f = stack.back();
    stack.pop_back();
    Object x = f.X;
    if (f.Finish) {
      const std::uint32_t slot = Foreign_Object_Slot(x);
      walking_.erase(slot);
      // The id is given only now, after the children, so if A holds B, B gets 0 and A gets 1.
      foreign_ids_.emplace(slot, static_cast<std::uint32_t>(foreign_.size()));
      foreign_.push_back(std::move(pending[f.Pending]));
      continue;
    }
    if (Is_Application(x)) {
      const std::uint32_t cell = Cell_Index(x);
      // The walk stops at an importable cell, and what lies below it is copied only if reached
      // another way.
      if (!f.Whole && cell_names_.find(cell) != cell_names_.end()) continue;
      if (address_ids_.find(cell) != address_ids_.end()) continue;
      // The id is recorded before the sides are walked, so a shared cell is copied once and a
      // cycle of cells ends at the test above.
      address_ids_.emplace(cell, static_cast<std::uint32_t>(nodes_.size()));
      Object left = Machines::Left(m_, x);
      Object right = Machines::Right(m_, x);
      nodes_.emplace_back(left, right);
      // The right side is pushed first so that the left one is popped, and numbered, first.
      stack.push_back({right, false, false, 0});
      stack.push_back({left, false, false, 0});
    } else if (Is_Foreign_Object(x)) {
      const std::uint32_t slot = Foreign_Object_Slot(x);
      if (foreign_ids_.find(slot) != foreign_ids_.end()) continue;
      if (walking_.find(slot) != walking_.end())
        throw Image_Error("cyclic foreign object not supported: " + Show(h_, x));
      walking_.insert(slot);
      Foreign_Record record{Machines::Foreign_Object(m_, x), {}};
      record.Host->Children([&record](Object& child) { record.Children.push_back(child); });
      // This frame lies under the children and is popped after all they reach. pending.size() is
      // the index the record takes when it is moved in below.
      stack.push_back({x, true, true, pending.size()});
      for (auto c = record.Children.rbegin(); c != record.Children.rend(); ++c) stack.push_back({*c, true, false, 0});
      pending.push_back(std::move(record));
    }
  }
}

// Writes a code byte and then four bytes, or eight for a float. Cells and foreign objects must
// have been through Collect. A primitive function has no form here, so exporting one directly, or
// holding one as a foreign object's child, raises Image_Error.
void Writer::Write_Object(Byte_Vectors& v, Object x) {
  if (Is_Application(x)) {
    auto found = address_ids_.find(Cell_Index(x));
    Kelm::Require(found != address_ids_.end(), "an encoded cell was not collected");
    v.push_back(Cell_Code);
    Put_U32(v, found->second);
  } else if (Is_Integer(x)) {
    v.push_back(Integer_Code);
    // The cast takes a negative value modulo 2^32, so -1 is written as FF FF FF FF.
    Put_U32(v, static_cast<std::uint32_t>(Vorn_Representation::To_Integer(x)));
  } else if (Is_Float(x)) {
    // The low 30 bits of the word hold the float without its two lowest bits; the shift drops the
    // top two bits and restores the position. For 1.0 the low bits are 0x0FE00000, which become
    // 0x3F800000.
    const float value = std::bit_cast<float>(x.Word << 2);
    Kelm::Require(std::isfinite(value), "a float written into an image must be finite");
    v.push_back(Float_Code);
    Put_Float(v, static_cast<double>(value));
  } else if (Payload_Of(x) <= 11) {
    v.push_back(Constant_Code);
    Put_U32(v, Payload_Of(x));
  } else if (Is_Symbol(x)) {
    // Ids count from 0 in order of first use, so the order in which objects are encoded decides
    // them.
    const std::uint32_t number = Symbol_Number(x);
    auto found = symbol_ids_.find(number);
    std::uint32_t id;
    if (found != symbol_ids_.end()) {
      id = found->second;
    } else {
      id = static_cast<std::uint32_t>(symbols_.size());
      symbol_ids_.emplace(number, id);
      symbols_.push_back(x);
    }
    v.push_back(Symbol_Code);
    Put_U32(v, id);
  } else if (Is_Foreign_Object(x)) {
    auto found = foreign_ids_.find(Foreign_Object_Slot(x));
    Kelm::Require(found != foreign_ids_.end(), "an encoded foreign object was not collected");
    v.push_back(Foreign_Code);
    Put_U32(v, found->second);
  } else {
    throw Image_Error("cannot serialize object (primitive function): " + Show(h_, x));
  }
}

void Writer::Write_Cell_Side(Byte_Vectors& v, Object x, std::uint32_t cell_id, std::uint8_t side) {
  const std::string* name = nullptr;
  // Being copied wins over having an import name: a named cell that is also an export is referred
  // to by its id, so the image keeps one identity for it.
  if (Is_Application(x) && address_ids_.find(Cell_Index(x)) == address_ids_.end()) {
    auto found = cell_names_.find(Cell_Index(x));
    Kelm::Require(found != cell_names_.end(), "a cell side names a cell neither copied nor imported");
    name = &found->second;
  } else if (Is_Primitive_Function(x)) {
    auto found = prim_names_.find(Primitive_Function_Index(x));
    if (found == prim_names_.end())
      throw Image_Error("primitive function has no bound name to import as: " + Show(h_, x));
    name = &found->second;
  }
  if (name == nullptr) {
    Write_Object(v, x);
    return;
  }
  // An imported side is stored as Undefined and its name goes to the imports section. If the right
  // side of cell 5 is imported as "K", the record is 5, 1, "K".
  v.push_back(Constant_Code);
  Put_U32(v, Payload_Of(Undefined));
  imports_.push_back({cell_id, side, *name});
}

Byte_Vectors Writer::Build(const Name_Array& exports, std::string_view image_name) {
  // Interned while strings_ is empty, so its reference is 0, which the header relies on.
  Intern_String(std::string(image_name));
  // Must come before Collect, which stops at the cells named here.
  Name_Imports();
  Object_Vectors roots;
  roots.reserve(exports.size());
  for (const std::string& name : exports) {
    Object value = Lookup(h_, name);
    // A name whose value is Undefined is refused, so no export is written without a real value.
    if (value == Undefined) throw Image_Error("unknown export: " + name);
    roots.push_back(value);
    Collect(value);
  }

  // In this order: it fixes the symbol ids and the string references.
  Byte_Vectors cells;
  Put_U32(cells, static_cast<std::uint32_t>(nodes_.size()));
  for (std::size_t id = 0; id < nodes_.size(); ++id) {
    Write_Cell_Side(cells, nodes_[id].first, static_cast<std::uint32_t>(id), 0);
    Write_Cell_Side(cells, nodes_[id].second, static_cast<std::uint32_t>(id), 1);
  }

  Byte_Vectors imports;
  // The list was filled by encoding the cells above, so its count is final only now.
  Put_U32(imports, static_cast<std::uint32_t>(imports_.size()));
  for (const Import_Record& r : imports_) {
    Put_U32(imports, r.Cell_Id);
    imports.push_back(r.Side);
    Put_U32(imports, Intern_String(r.Name));
  }

  Byte_Vectors foreign;
  Put_U32(foreign, static_cast<std::uint32_t>(foreign_.size()));
  for (const Foreign_Record& r : foreign_) {
    Put_U32(foreign, Intern_String(r.Host->Class_Name()));
    Put_U32(foreign, static_cast<std::uint32_t>(r.Children.size()));
    // Foreign objects held directly as children have lower ids than their holder, because Collect
    // numbers them first.
    for (Object child : r.Children) Write_Object(foreign, child);
    Byte_Array state = r.Host->Serialize();
    Put_U64(foreign, state.size());
    foreign.insert(foreign.end(), state.begin(), state.end());
  }

  Byte_Vectors exported;
  Put_U32(exported, static_cast<std::uint32_t>(exports.size()));
  for (std::size_t k = 0; k < exports.size(); ++k) {
    Put_U32(exported, Intern_String(exports[k]));
    Write_Object(exported, roots[k]);
  }

  // Comes after the cells, foreign objects and exports, since encoding each of them may add
  // symbols.
  Byte_Vectors symbols;
  Put_U32(symbols, static_cast<std::uint32_t>(symbols_.size()));
  for (std::size_t id = 0; id < symbols_.size(); ++id) {
    Put_U32(symbols, static_cast<std::uint32_t>(id));
    Put_U32(symbols, Intern_String(Symbol_Name(h_, symbols_[id])));
  }

  for (const std::string& name : exports) {
    if (annotations_.find(name) != annotations_.end()) continue;
    // The annotation function is asked once for each distinct name; without one, every annotation
    // is empty.
    annotations_.emplace(name, annotation_ ? annotation_(name) : Byte_Array{});
  }
  Byte_Vectors annotated;
  std::uint32_t annotated_count = 0;
  for (const auto& [name, value] : annotations_)
    if (!value.empty()) ++annotated_count;
  Put_U32(annotated, annotated_count);
  for (const auto& [name, value] : annotations_) {
    if (value.empty()) continue;
    // The name was interned with the exports, so this finds the existing reference and strings_
    // does not grow.
    Put_U32(annotated, Intern_String(name));
    Put_U64(annotated, value.size());
    annotated.insert(annotated.end(), value.begin(), value.end());
  }

  std::uint32_t hash = FNV_Offset_Basis;
  const std::uint8_t zero = 0;
  // Exports with an empty annotation count here although the section above omits them. The zero
  // bytes keep "ab" with "c" apart from "a" with "bc".
  for (const auto& [name, value] : annotations_) {
    hash = FNV_1a(reinterpret_cast<const std::uint8_t*>(name.data()), name.size(), hash);
    hash = FNV_1a(&zero, 1, hash);
    hash = FNV_1a(value.data(), value.size(), hash);
    hash = FNV_1a(&zero, 1, hash);
  }
  Byte_Vectors fingerprint{1, 4};
  Put_U32(fingerprint, hash);

  struct Section {
    Section_Kind Kind;
    const Byte_Vectors* Bytes;
  };
  // Strings come first, as the limit in Intern_String assumes. The table and the contents both
  // follow this order, so the offsets match the bytes.
  const Section sections[] = {
      {Strings_Section, &strings_},      {Cells_Section, &cells},       {Imports_Section, &imports},
      {Foreign_Objects_Section, &foreign}, {Symbols_Section, &symbols},  {Exports_Section, &exported},
      {Annotations_Section, &annotated}, {Fingerprint_Section, &fingerprint},
  };
  constexpr std::uint16_t section_count = sizeof sections / sizeof sections[0];

  std::uint64_t total = static_cast<std::uint64_t>(Header_Size + Table_Entry_Size * section_count + Trailer_Size);
  for (const Section& s : sections) total += s.Bytes->size();
  Byte_Vectors out;
  out.reserve(static_cast<std::size_t>(total));
  for (char c : {'V', 'R', 'N', 'X'}) out.push_back(static_cast<std::uint8_t>(c));
  Put_U16(out, Format_Version);
  Put_U16(out, 1);
  out.push_back(32);
  out.push_back(2);
  out.push_back(0);
  out.push_back(0);
  Put_U16(out, 0);
  Put_U32(out, 0);  // the image name, interned first
  Put_U16(out, section_count);
  // Offsets count from the start of the image: the strings start at 164, and if they take 10 bytes
  // the cells start at 174.
  std::uint64_t offset = static_cast<std::uint64_t>(Header_Size + Table_Entry_Size * section_count);
  for (const Section& s : sections) {
    Kelm::Require(offset <= Max_Offset, "an image section offset exceeds 2**31 - 1");
    Put_U16(out, s.Kind);
    Put_U64(out, offset);
    Put_U64(out, s.Bytes->size());
    offset += s.Bytes->size();
  }
  for (const Section& s : sections) out.insert(out.end(), s.Bytes->begin(), s.Bytes->end());
  // Computed before the trailer is appended, so it covers the header, the table and all sections
  // but not itself.
  const std::uint32_t checksum = FNV_1a(out.data(), out.size());
  out.push_back(1);
  out.push_back(4);
  Put_U32(out, checksum);
  return out;
}

// Creates the file, writes it at once and closes it. When the write or
// the commit fails, the file is closed uncommitted, and removed when this
// call made it, before the file layer's error goes on.
void Write_Bytes(std::string_view file_name, const Byte_Vectors& bytes) {
  // Reads after the write see the file, not what was held before it.
  Stream_Files::Release_File(file_name);
  // Asked before the creation, after which the answer would no longer tell whether this call made
  // the file.
  const bool existed = Kelm::Crtl::file_exists(file_name);
  Stream_Files::Stream_File file;
  Stream_Files::Create_Stream_File(file, file_name);
  try {
    Stream_Files::Write_Stream_File(file, bytes);
    // Inside the try because closing commits, and a failed commit needs the same cleanup as a
    // failed write.
    Stream_Files::Close_Stream_File(file);
  } catch (...) {
    Stream_Files::Abandon_Stream_File(file);
    if (!existed) {
      try {
        Kelm::Directories::Delete_File(file_name);
      } catch (const Kelm::Exception&) {
        // The write's own failure is the one to report.
      }
    }
    throw;
  }
}

}  // namespace

Byte_Vectors Image_Bytes(const Handle& handle, const Name_Array& exports, std::string_view image_name,
                         const Annotation_Function& annotation, const Import_Predicate& is_import) {
  Writer writer(handle, annotation, is_import);
  return writer.Build(exports, image_name);
}

void Write(const Handle& handle, std::string_view file_name, const Name_Array& exports, std::string_view image_name,
           const Annotation_Function& annotation, const Import_Predicate& is_import) {
  // The bytes are complete before Write_Bytes is entered, so a failure while encoding leaves an
  // existing file and any held copy of it untouched.
  Write_Bytes(file_name, Image_Bytes(handle, exports, image_name, annotation, is_import));
}

}  // namespace Vorn::Handles::Images

// Vorn terms and the term pool: node layout, constructors, queries, the text
// of a term and the bump allocator over 16 MiB blocks.
#include "vorn/terms.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kelm/base/exceptions.hpp"
#include "vorn/debug.hpp"

namespace Vorn::Terms {

// Every node starts with its kind and the length of its name (0 for kinds
// without a name); the fields of its kind follow at offset 8, with the name
// bytes last. Nodes are 4-aligned, so the 8-byte fields are read and written
// with memcpy.
struct Node {
  std::uint8_t Kind;
  std::uint8_t Unused[3];
  std::uint32_t Name_Length;
};

namespace {

constexpr std::size_t Header_Size = sizeof(Node);
static_assert(Header_Size == 8);
constexpr std::size_t Node_Alignment = 4;

// The one term pool of the process. The entry after the last block in use
// may hold a spare: the block a scope last gave back, kept for the next
// step instead of being freed and taken again from the heap.
struct Term_Pool {
  char* Blocks[Max_Blocks] = {};
  std::uint32_t Capacity = 0;
  std::uint32_t Next = 0;
  std::uint32_t Block_Start = 0;
  std::uint32_t Count = 0;
  // How many resets there have been, so that a scope knows its mark is gone.
  std::uint64_t Resets = 0;
};

Term_Pool Pool;

char* Payload(Term t) { return reinterpret_cast<char*>(const_cast<Node*>(t)) + Header_Size; }

template <typename T>
T Read_Field(Term t, std::size_t offset) {
  T value;
  std::memcpy(&value, Payload(t) + offset, sizeof(T));
  return value;
}

Node* New_Node(Term_Kind kind, std::size_t field_size, std::string_view name) {
  // A node must fit in one block; the pool refuses a larger request.
  if (name.size() >= Block_Size) throw Kelm::Constraint_Error("term name too long for a term pool block");
  void* place = Allocate(Header_Size + field_size + name.size(), Node_Alignment);
  Node* node = static_cast<Node*>(place);
  node->Kind = static_cast<std::uint8_t>(kind);
  node->Unused[0] = node->Unused[1] = node->Unused[2] = 0;
  node->Name_Length = static_cast<std::uint32_t>(name.size());
  if (!name.empty()) std::memcpy(Payload(node) + field_size, name.data(), name.size());
  return node;
}

template <typename T>
void Write_Field(Node* node, std::size_t offset, const T& value) {
  std::memcpy(Payload(node) + offset, &value, sizeof(T));
}

void Require_Kind(Term t, Term_Kind kind, const char* what) {
  Kelm::Require(Kind_Of(t) == kind, what);
}

// The standard image of a 64-bit float with 15 significant digits: a blank or
// a minus sign, one digit, ".", 14 digits, "E", the exponent's sign and at
// least two digits.
std::string Float_Text(double value) {
  if (!std::isfinite(value)) throw Kelm::Constraint_Error("invalid float in term");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14E", value);
  std::string text = buffer;
  if (text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

// The text of a term, left to right, with a stack of what is still to be
// written instead of recursion: a term, or (when the term is null) a fixed text.
std::string Term_Image(Term t) {
  struct Item {
    Term term;
    const char* text;
  };
  std::string text;
  std::vector<Item> work{{t, nullptr}};
  while (!work.empty()) {
    Item item = work.back();
    work.pop_back();
    if (item.term == nullptr) {
      text += item.text;
      continue;
    }
    Term u = item.term;
    switch (Kind_Of(u)) {
      case Term_Kind::Apply: {
        Term right = Right(u);
        if (Is_Apply(right)) {
          work.push_back({nullptr, ")"});
          work.push_back({right, nullptr});
          work.push_back({nullptr, " ("});
        } else {
          work.push_back({right, nullptr});
          work.push_back({nullptr, " "});
        }
        work.push_back({Left(u), nullptr});
        break;
      }
      case Term_Kind::Lambda:
        text += '\\';
        text += Name_Of(u);
        text += '.';
        work.push_back({Body(u), nullptr});
        break;
      case Term_Kind::Const_Integer: {
        std::int32_t value = Integer_Value(u);
        if (value >= 0) text += ' ';
        text += std::to_string(value);
        break;
      }
      case Term_Kind::Const_Float:
        text += Float_Text(Float_Value(u));
        break;
      case Term_Kind::Primitive:
        text += Debug::Object_Image(Primitive_Object_Of(u));
        break;
      case Term_Kind::Symbol:
        text += Name_Of(u);
        break;
      case Term_Kind::Const_Text:
        text += '"';
        for (const char c : Text_Of(u)) {
          const auto byte = static_cast<unsigned char>(c);
          if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
          } else if (byte < 32 || byte > 126) {
            text += '\\';
            text += std::to_string(byte);
          } else {
            text += c;
          }
        }
        text += '"';
        break;
    }
  }
  return text;
}

}  // namespace

// Allocation: align Next, start a new block when the request does not fit in
// what is left, then bump. Every refusal comes before any counter changes.
void* Allocate(std::size_t size, std::size_t alignment) {
  Kelm::Require(alignment >= 1 && alignment <= 8 && (alignment & (alignment - 1)) == 0,
                "term pool alignment must be a power of two up to 8");
  if (size > Block_Size) throw Kelm::Constraint_Error("term pool request larger than a block");
  std::uint64_t next = (std::uint64_t{Pool.Next} + alignment - 1) / alignment * alignment;
  if (next + size > Pool.Capacity) {
    if (Pool.Count >= Max_Blocks) throw Kelm::Constraint_Error("term pool exhausted: all 100 blocks in use");
    void* block = Pool.Blocks[Pool.Count] != nullptr ? Pool.Blocks[Pool.Count] : std::malloc(Block_Size);
    if (block == nullptr) throw Kelm::Storage_Error("the heap is exhausted");
    Pool.Blocks[Pool.Count] = static_cast<char*>(block);
    Pool.Block_Start = Pool.Capacity;
    next = Pool.Capacity;
    Pool.Count += 1;
    Pool.Capacity += Block_Size;
  }
  char* place = Pool.Blocks[Pool.Count - 1] + (next - Pool.Block_Start);
  Pool.Next = static_cast<std::uint32_t>(next + size);
  return place;
}

void Reset_Pool() {
  Kelm::Require(Pool.Count <= Max_Blocks, "term pool block count out of range");
  for (char*& block : Pool.Blocks) {
    std::free(block);
    block = nullptr;
  }
  Pool.Capacity = Pool.Next = Pool.Block_Start = Pool.Count = 0;
  ++Pool.Resets;
}

Pool_State Pool_Status() { return {Pool.Capacity, Pool.Next, Pool.Block_Start, Pool.Count}; }

Pool_Scope::Pool_Scope() : mark_(Pool_Status()), resets_(Pool.Resets) {}

Pool_Scope::~Pool_Scope() {
  // A reset inside the scope has freed the terms of the mark too: what was
  // made since stays, for the reset's owner.
  if (Pool.Resets != resets_) return;
  // The first block past the mark stays as the spare.
  for (std::uint32_t k = mark_.Count + 1; k < Max_Blocks && Pool.Blocks[k] != nullptr; ++k) {
    std::free(Pool.Blocks[k]);
    Pool.Blocks[k] = nullptr;
  }
  Pool.Capacity = mark_.Capacity;
  Pool.Next = mark_.Next;
  Pool.Block_Start = mark_.Block_Start;
  Pool.Count = mark_.Count;
}

Term New_Apply(Term left, Term right) {
  Node* node = New_Node(Term_Kind::Apply, 2 * sizeof(Term), {});
  Write_Field(node, 0, left);
  Write_Field(node, sizeof(Term), right);
  return node;
}

Term New_Lambda(std::string_view name, Term body) {
  Node* node = New_Node(Term_Kind::Lambda, sizeof(Term), name);
  Write_Field(node, 0, body);
  return node;
}

Term New_Integer(std::int32_t value) {
  Node* node = New_Node(Term_Kind::Const_Integer, sizeof value, {});
  Write_Field(node, 0, value);
  return node;
}

Term New_Float(double value) {
  Node* node = New_Node(Term_Kind::Const_Float, sizeof value, {});
  Write_Field(node, 0, value);
  return node;
}

Term New_Primitive(Object object) {
  Node* node = New_Node(Term_Kind::Primitive, sizeof object, {});
  Write_Field(node, 0, object);
  return node;
}

Term New_Symbol(std::string_view name) { return New_Node(Term_Kind::Symbol, 0, name); }

// The bytes take the place of a name.
Term New_Text(std::string_view bytes) {
  if (bytes.size() >= Block_Size) throw Kelm::Constraint_Error("text constant too long for a term pool block");
  return New_Node(Term_Kind::Const_Text, 0, bytes);
}

Term_Kind Kind_Of(Term t) {
  if (t == nullptr) throw Kelm::Constraint_Error("null term");
  if (t->Kind > static_cast<std::uint8_t>(Term_Kind::Const_Text)) throw Kelm::Constraint_Error("invalid term kind");
  return static_cast<Term_Kind>(t->Kind);
}

bool Is_Apply(Term t) { return Kind_Of(t) == Term_Kind::Apply; }
bool Is_Lambda(Term t) { return Kind_Of(t) == Term_Kind::Lambda; }
bool Is_Symbol(Term t) { return Kind_Of(t) == Term_Kind::Symbol; }

bool Is_Constant(Term t) {
  Term_Kind kind = Kind_Of(t);
  return kind == Term_Kind::Const_Integer || kind == Term_Kind::Const_Float || kind == Term_Kind::Primitive;
}

bool Is_Object(Term t, Object object) {
  return Kind_Of(t) == Term_Kind::Primitive && Read_Field<Object>(t, 0) == object;
}

Term Left(Term t) {
  Require_Kind(t, Term_Kind::Apply, "Left of a term that is not an application");
  return Read_Field<Term>(t, 0);
}

Term Right(Term t) {
  Require_Kind(t, Term_Kind::Apply, "Right of a term that is not an application");
  return Read_Field<Term>(t, sizeof(Term));
}

Term Body(Term t) {
  Require_Kind(t, Term_Kind::Lambda, "Body of a term that is not a lambda");
  return Read_Field<Term>(t, 0);
}

std::string_view Name_Of(Term t) {
  Term_Kind kind = Kind_Of(t);
  Kelm::Require(kind == Term_Kind::Lambda || kind == Term_Kind::Symbol, "name of a term that has none");
  std::size_t offset = kind == Term_Kind::Lambda ? sizeof(Term) : 0;
  return {Payload(t) + offset, t->Name_Length};
}

std::string_view Text_Of(Term t) {
  Require_Kind(t, Term_Kind::Const_Text, "text of a term that is not a text constant");
  return {Payload(t), t->Name_Length};
}

std::string Lambda_Name(Term t) {
  Require_Kind(t, Term_Kind::Lambda, "Lambda_Name of a term that is not a lambda");
  return std::string(Name_Of(t));
}

std::string Symbol_Name(Term t) {
  Require_Kind(t, Term_Kind::Symbol, "Symbol_Name of a term that is not a symbol");
  return std::string(Name_Of(t));
}

std::int32_t Integer_Value(Term t) {
  Require_Kind(t, Term_Kind::Const_Integer, "integer value of a term that is not an integer");
  return Read_Field<std::int32_t>(t, 0);
}

double Float_Value(Term t) {
  Require_Kind(t, Term_Kind::Const_Float, "float value of a term that is not a float");
  return Read_Field<double>(t, 0);
}

Object Primitive_Object_Of(Term t) {
  Require_Kind(t, Term_Kind::Primitive, "object of a term that is not a primitive");
  return Read_Field<Object>(t, 0);
}

Object To_Object(Term t) {
  switch (Kind_Of(t)) {
    case Term_Kind::Const_Integer:
      return Vorn::To_Object(Integer_Value(t));
    case Term_Kind::Const_Float:
      return Vorn::To_Object(Float_Value(t));
    case Term_Kind::Primitive:
      return Primitive_Object_Of(t);
    default:
      throw Kelm::Assertion_Error("To_Object of a term that is not a constant");
  }
}

std::string Image(Term t) { return Term_Image(t); }

}  // namespace Vorn::Terms

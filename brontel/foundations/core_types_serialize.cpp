// Writing and reading kinds and types as bytes.
#include "brontel/foundations/core_types_serialize.hpp"

#include <string>
#include <vector>

#include "brontel/foundations/names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Types::Serialize {

namespace {

using Byte_Buffers::Byte_Array;
using Byte_Buffers::Read_Result;

// The readers and writers keep their own stacks: a kind or type nests as
// deeply as its bytes allow (each level takes a byte), at no native stack.
// A pending kind function or application: whether its left side is read.
template <class Value>
struct Pending {
  bool Has_Left;
  Value Left;
};

// The outer loop reads one byte per kind node; the inner one folds each finished kind into the
// functions waiting for it. The bytes 1 0 1 0 0 give * -> (* -> *): the first 1 waits, 0 becomes
// its left side, the second 1 waits and takes the next 0 as its left side, and the last 0
// completes the inner function, which then completes the outer one.
Read_Result<Kinds::Kind> Read_Kind_At(const Byte_Array& bytes, std::int64_t position) {
  std::vector<Pending<Kinds::Kind>> pending;
  for (;;) {
    const auto tag = Byte_Buffers::Read_Byte(bytes, position);
    position = tag.Next;
    if (tag.Value != 0) {
      pending.push_back({false, Kinds::Star});
      continue;
    }
    Kinds::Kind value = Kinds::Star;
    for (;;) {
      // Nothing waits for this value, so it is the whole kind, and position is just past its last
      // byte, where the caller reads on.
      if (pending.empty()) return {value, position};
      Pending<Kinds::Kind>& f = pending.back();
      if (!f.Has_Left) {
        f = {true, value};
        break;
      }
      // f refers into the vector, so its left side must be used before the pop.
      value = Kinds::KFun(f.Left, value);
      pending.pop_back();
    }
  }
}

// The predefined constructor of that name, or null.
Reference Predefined_Named(Names::Name name) {
  // Each entry must be a constructor node, since Constructor requires one; String_Type is an
  // application and so has no place here.
  for (Reference t : {Unit_Type(), Error_Type(), Char_Type(), Int_Type(), Integer_Type(), Float_Type(),
                      Double_Type(), List_Type_Constructor(), Arrow_Type(), Pair_Type_Constructor()})
    if (t->Constructor().Id() == name) return t;
  return nullptr;
}

// A node that is not an application, whose tag is read.
Read_Result<Reference> Read_Leaf(const Byte_Array& bytes, int tag, std::int64_t position) {
  switch (tag) {
    case 0: {
      const auto name = Byte_Buffers::Read_String(bytes, position);
      const auto kind = Read_Kind_At(bytes, name.Next);
      return {Variable_Type(Core::Tyvars::Tyvar(Names::To_Name(name.Value), kind.Value)), kind.Next};
    }
    case 1: {
      const auto name = Byte_Buffers::Read_String(bytes, position);
      // The kind is read even for a predefined name, whose node brings its own kind, because the
      // next item starts after it.
      const auto kind = Read_Kind_At(bytes, name.Next);
      const Names::Name id = Names::To_Name(name.Value);
      // Lists and functions are recognised by node identity, so a new node named [] would not
      // count as the list constructor.
      if (Reference predefined = Predefined_Named(id)) return {predefined, kind.Next};
      return {Constructor_Type(Core::Tycons::Tycon(id, kind.Value)), kind.Next};
    }
    case 2: {
      const auto index = Byte_Buffers::Read_Word_32(bytes, position);
      Kelm::Require(index.Value >= 1, "generic type index 0 in the bytes");
      return {Generic_Type(index.Value), index.Next};
    }
    default:
      throw Kelm::Program_Error("bad type tag " + std::to_string(tag));
  }
}

Read_Result<Reference> Read_Type_At(const Byte_Array& bytes, std::int64_t position) {
  std::vector<Pending<Reference>> pending;
  for (;;) {
    const auto tag = Byte_Buffers::Read_Byte(bytes, position);
    if (tag.Value == 3) {
      pending.push_back({false, nullptr});
      position = tag.Next;
      continue;
    }
    const auto leaf = Read_Leaf(bytes, tag.Value, tag.Next);
    position = leaf.Next;
    Reference value = leaf.Value;
    for (;;) {
      if (pending.empty()) return {value, position};
      Pending<Reference>& f = pending.back();
      if (!f.Has_Left) {
        f = {true, value};
        break;
      }
      // This makes a new node even for [Char]: the predefined nodes for [] and Char come back, but
      // not String_Type's own application node.
      value = Application(f.Left, value);
      pending.pop_back();
    }
  }
}

}  // namespace

void Write_Kind(Byte_Buffers::Writer& writer, Kinds::Kind k) {
  if (Kinds::Is_Star(k)) {  // the kind of nearly every node: no stack
    writer.Write_Byte(0);
    return;
  }
  std::vector<Kinds::Kind> work{k};
  while (!work.empty()) {
    const Kinds::Kind next = work.back();
    work.pop_back();
    if (Kinds::Is_Star(next)) {
      writer.Write_Byte(0);
      continue;
    }
    writer.Write_Byte(1);
    // The right side is pushed first so that the left is popped and written first, as the reader
    // expects.
    work.push_back(Kinds::Right(next));
    work.push_back(Kinds::Left(next));
  }
}

void Write_Type(Byte_Buffers::Writer& writer, Reference t) {
  Kelm::Require(t != nullptr, "Write_Type of a null type");
  // No table of visited nodes is kept: a shared part is written once for each place it occurs, and
  // its applications come back as separate nodes.
  std::vector<Reference> work{t};
  while (!work.empty()) {
    const Reference next = work.back();
    work.pop_back();
    // The enumerator's number is the stored byte, so renumbering Type_Tag would break Read_Leaf's
    // cases and the 3 tested in Read_Type_At.
    writer.Write_Byte(static_cast<int>(next->Tag()));
    switch (next->Tag()) {
      case Type_Tag::TVAR:
        writer.Write_String(Names::To_String(next->Variable().Id()));
        Write_Kind(writer, next->Variable().Kind());
        break;
      case Type_Tag::TCON:
        writer.Write_String(Names::To_String(next->Constructor().Id()));
        Write_Kind(writer, next->Constructor().Kind());
        break;
      case Type_Tag::TGEN:
        writer.Write_Word_32(next->Index());
        break;
      case Type_Tag::TAPP:
        work.push_back(next->Right());
        work.push_back(next->Left());
        break;
    }
  }
}

Byte_Buffers::Read_Result<Kinds::Kind> Read_Kind(const Byte_Array& bytes, std::int64_t position) {
  return Read_Kind_At(bytes, position);
}

Byte_Buffers::Read_Result<Reference> Read_Type(const Byte_Array& bytes, std::int64_t position) {
  return Read_Type_At(bytes, position);
}

}  // namespace Brontel::Core::Types::Serialize

// Writing and reading kinds and types as bytes.
#include "brontel/foundations/core_types_serialize.hpp"

#include <string>

#include "brontel/foundations/names.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Core::Types::Serialize {

namespace {

using Byte_Buffers::Byte_Array;
using Byte_Buffers::Read_Result;

void Require_Depth(int depth, const char* what) {
  if (depth > Max_Depth)
    throw Kelm::Constraint_Error(std::string(what) + " nested deeper than " + std::to_string(Max_Depth) + " levels");
}

Read_Result<Kinds::Kind> Read_Kind_At(const Byte_Array& bytes, std::int64_t position, int depth) {
  Require_Depth(depth, "kind");
  const auto tag = Byte_Buffers::Read_Byte(bytes, position);
  if (tag.Value == 0) return {Kinds::Star, tag.Next};
  const auto left = Read_Kind_At(bytes, tag.Next, depth + 1);
  const auto right = Read_Kind_At(bytes, left.Next, depth + 1);
  return {Kinds::KFun(left.Value, right.Value), right.Next};
}

// The predefined constructor of that name, or null.
Reference Predefined_Named(Names::Name name) {
  for (Reference t : {Unit_Type(), Error_Type(), Char_Type(), Int_Type(), Integer_Type(), Float_Type(),
                      Double_Type(), List_Type_Constructor(), Arrow_Type(), Pair_Type_Constructor()})
    if (t->Constructor().Id() == name) return t;
  return nullptr;
}

Read_Result<Reference> Read_Type_At(const Byte_Array& bytes, std::int64_t position, int depth) {
  Require_Depth(depth, "type");
  const auto tag = Byte_Buffers::Read_Byte(bytes, position);
  switch (tag.Value) {
    case 0: {
      const auto name = Byte_Buffers::Read_String(bytes, tag.Next);
      const auto kind = Read_Kind_At(bytes, name.Next, depth + 1);
      return {Variable_Type(Core::Tyvars::Tyvar(Names::To_Name(name.Value), kind.Value)), kind.Next};
    }
    case 1: {
      const auto name = Byte_Buffers::Read_String(bytes, tag.Next);
      const auto kind = Read_Kind_At(bytes, name.Next, depth + 1);
      const Names::Name id = Names::To_Name(name.Value);
      if (Reference predefined = Predefined_Named(id)) return {predefined, kind.Next};
      return {Constructor_Type(Core::Tycons::Tycon(id, kind.Value)), kind.Next};
    }
    case 2: {
      const auto index = Byte_Buffers::Read_Word_32(bytes, tag.Next);
      Kelm::Require(index.Value >= 1, "generic type index 0 in the bytes");
      return {Generic_Type(index.Value), index.Next};
    }
    case 3: {
      const auto left = Read_Type_At(bytes, tag.Next, depth + 1);
      const auto right = Read_Type_At(bytes, left.Next, depth + 1);
      return {Application(left.Value, right.Value), right.Next};
    }
    default:
      throw Kelm::Program_Error("bad type tag " + std::to_string(tag.Value));
  }
}

}  // namespace

void Write_Kind(Byte_Buffers::Writer& writer, Kinds::Kind k) {
  if (Kinds::Is_Star(k)) {
    writer.Write_Byte(0);
    return;
  }
  writer.Write_Byte(1);
  Write_Kind(writer, Kinds::Left(k));
  Write_Kind(writer, Kinds::Right(k));
}

void Write_Type(Byte_Buffers::Writer& writer, Reference t) {
  Kelm::Require(t != nullptr, "Write_Type of a null type");
  writer.Write_Byte(static_cast<int>(t->Tag()));
  switch (t->Tag()) {
    case Type_Tag::TVAR:
      writer.Write_String(Names::To_String(t->Variable().Id()));
      Write_Kind(writer, t->Variable().Kind());
      return;
    case Type_Tag::TCON:
      writer.Write_String(Names::To_String(t->Constructor().Id()));
      Write_Kind(writer, t->Constructor().Kind());
      return;
    case Type_Tag::TGEN:
      writer.Write_Word_32(t->Index());
      return;
    case Type_Tag::TAPP:
      Write_Type(writer, t->Left());
      Write_Type(writer, t->Right());
      return;
  }
}

Byte_Buffers::Read_Result<Kinds::Kind> Read_Kind(const Byte_Array& bytes, std::int64_t position) {
  return Read_Kind_At(bytes, position, 1);
}

Byte_Buffers::Read_Result<Reference> Read_Type(const Byte_Array& bytes, std::int64_t position) {
  return Read_Type_At(bytes, position, 1);
}

}  // namespace Brontel::Core::Types::Serialize

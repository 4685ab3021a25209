// Applying a module image to a fresh environment: the header's exports and
// re-exports, the binding schemes, fixities, synonyms and foreign exports in
// the order of the entries, then every data type, every class and every
// instance.
#include <string>
#include <vector>

#include "brontel/core/core_qualifiers.hpp"
#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/core/core_type_classes_serialize.hpp"
#include "brontel/core/core_type_instances_serialize.hpp"
#include "brontel/core/data_types_serialize.hpp"
#include "brontel/environment/image_contents.hpp"
#include "brontel/environment/image_fixities.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Images {

namespace {

namespace BB = Byte_Buffers;
using Environment::Namespace;

// The least bytes of one record of each kind, to check a count against the
// bytes that remain before anything is reserved or read for it.
constexpr std::int64_t String_Size = 4;
constexpr std::int64_t Pair_Size = 8;
constexpr std::int64_t Fixity_Size = 6;      // string, two bytes
constexpr std::int64_t Type_Size = 2;        // tag byte and at least one more
constexpr std::int64_t Synonym_Size = 4 + 4 + Type_Size;
constexpr std::int64_t Foreign_Export_Size = 4 + Type_Size;

// Refuses a synonym whose definition names a parameter beyond its arity, so
// that a damaged entry fails here and not when the synonym is expanded.
void Check_Parameters(Core::Types::Reference definition, std::int32_t arity) {
  std::vector<Core::Types::Reference> work{definition};
  while (!work.empty()) {
    const Core::Types::Reference t = work.back();
    work.pop_back();
    if (t->Is_Application()) {
      work.push_back(t->Left());
      work.push_back(t->Right());
    } else if (t->Tag() == Core::Types::Type_Tag::TGEN && (t->Index() < 1 || t->Index() > arity)) {
      throw Kelm::Constraint_Error("synonym parameter " + std::to_string(t->Index()) + " beyond its arity " +
                                   std::to_string(arity));
    }
  }
}

}  // namespace

void Apply_Header(const Byte_Array& bytes, Environment::Abstraction& env) {
  const auto version = BB::Read_Byte(bytes, bytes.First());
  if (version.Value != Format_Version)
    throw Kelm::Constraint_Error("image header of format " + std::to_string(version.Value));
  const Header_Start header = Read_Header_Start(bytes);
  const auto exports_all = BB::Read_Byte(bytes, header.Next);
  if (exports_all.Value == 0) env.Clear_Exports_All();
  std::int64_t position = exports_all.Next;
  for (const Namespace space : {Namespace::Type_Names, Namespace::Value_Names}) {
    const auto count = BB::Read_Count(bytes, position, String_Size);
    position = count.Next;
    for (std::int32_t i = 0; i < count.Value; ++i) {
      const auto name = BB::Read_String(bytes, position);
      position = name.Next;
      if (exports_all.Value == 0) env.Add_Export(name.Value, space);
    }
  }
  for (const Namespace space : {Namespace::Type_Names, Namespace::Value_Names}) {
    const auto count = BB::Read_Count(bytes, position, Pair_Size);
    position = count.Next;
    for (std::int32_t i = 0; i < count.Value; ++i) {
      const auto name = BB::Read_String(bytes, position);
      const auto origin = BB::Read_String(bytes, name.Next);
      position = origin.Next;
      env.Add_Reexported_Name(name.Value, origin.Value, space);
    }
  }
}

void Apply_Fixities(const Byte_Array& bytes, Environment::Abstraction& env) {
  const auto count = BB::Read_Count(bytes, bytes.First(), Fixity_Size);
  std::int64_t position = count.Next;
  for (std::int32_t i = 0; i < count.Value; ++i) {
    const auto name = BB::Read_String(bytes, position);
    const auto associativity = BB::Read_Byte(bytes, name.Next);
    const auto priority = BB::Read_Byte(bytes, associativity.Next);
    position = priority.Next;
    // Checked here as well as by the table, so that no table sees a value
    // out of range from a damaged image.
    if (associativity.Value > 2 || priority.Value > 9)
      throw Kelm::Constraint_Error("fixity of " + name.Value + " out of range");
    Fixities().Set_Fixity(name.Value, env.Name(), associativity.Value, priority.Value);
  }
}

void Apply_Synonyms(const Byte_Array& bytes, Environment::Abstraction& env) {
  const auto count = BB::Read_Count(bytes, bytes.First(), Synonym_Size);
  std::int64_t position = count.Next;
  for (std::int32_t i = 0; i < count.Value; ++i) {
    const auto name = BB::Read_String(bytes, position);
    const auto arity = BB::Read_Word_32(bytes, name.Next);
    const auto definition = Core::Types::Serialize::Read_Type(bytes, arity.Next);
    position = definition.Next;
    if (name.Value.empty()) throw Kelm::Constraint_Error("a synonym without a name");
    Check_Parameters(definition.Value, arity.Value);
    Core::Type_Synonyms::Add(Names::To_Name(name.Value), arity.Value, definition.Value);
    env.Add_Synonym(env.Unqualified_Name(name.Value));
  }
}

void Apply_Foreign_Exports(const Byte_Array& bytes, Environment::Abstraction& env) {
  const auto count = BB::Read_Count(bytes, bytes.First(), Foreign_Export_Size);
  std::int64_t position = count.Next;
  for (std::int32_t i = 0; i < count.Value; ++i) {
    const auto name = BB::Read_String(bytes, position);
    const auto signature = Core::Types::Serialize::Read_Type(bytes, name.Next);
    position = signature.Next;
    if (name.Value.empty()) throw Kelm::Constraint_Error("a foreign export without a name");
    if (!env.Contains_Foreign_Export(name.Value))
      env.Add_Foreign_Export(name.Value, Names::Export_Name(name.Value), signature.Value);
  }
}

void Contents::Apply(Environment::Abstraction& env) const {
  Kelm::Require(Valid, "Apply of an image that is not valid");
  Kelm::Require(Names.size() == Bytes.size(), "image contents whose names and bytes differ in number");
  std::vector<const Data_Types::Instance*> data_types;
  std::vector<const Core::Type_Classes::Instance*> classes;
  std::vector<const Core::Type_Instances::Instance*> instances;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    const std::string& name = Names[i];
    const Byte_Array& bytes = Bytes[i];
    if (Has_Prefix(name, Header_Prefix)) {
      Apply_Header(bytes, env);
    } else if (Has_Prefix(name, Class_Prefix)) {
      classes.push_back(Core::Type_Classes::Serialize::From_Bytes(bytes));
    } else if (Has_Prefix(name, Data_Type_Prefix)) {
      data_types.push_back(Data_Types::Serialize::Read(bytes));
    } else if (Has_Prefix(name, Instance_Prefix)) {
      instances.push_back(Core::Type_Instances::Serialize::From_Bytes(bytes));
    } else if (Has_Prefix(name, Fixity_Prefix)) {
      Apply_Fixities(bytes, env);
    } else if (Has_Prefix(name, Synonym_Prefix)) {
      Apply_Synonyms(bytes, env);
    } else if (Has_Prefix(name, Foreign_Export_Prefix)) {
      Apply_Foreign_Exports(bytes, env);
    } else if (!bytes.Is_Empty()) {
      // A binding without bytes has no scheme (a selector, a dictionary):
      // its name is only an export of the machine image.
      const Core::Schemes::Instance* scheme = Core::Schemes::Serialize::From_Bytes(bytes);
      const std::string unqualified = env.Unqualified_Name(name);
      if (unqualified.empty()) throw Kelm::Constraint_Error("a binding entry without a name");
      env.Add_Scheme(unqualified, scheme);
    }
  }
  for (const Data_Types::Instance* dt : data_types)
    if (!env.Has_Own_Entity(dt->Id, Environment::Entity_Kind::Type_Constructor)) env.Add_Data_Type(dt);
  for (const Core::Type_Classes::Instance* c : classes)
    if (!env.Has_Own_Entity(c->Class_Id, Environment::Entity_Kind::Class_Binding)) env.Declare_Class(c);
  for (const Core::Type_Instances::Instance* instance : instances) {
    Kelm::Require(instance->Qualifier != nullptr, "an instance read without a context");
    env.Declare_Instance(instance->Predicate.Class_Name, Core::Qualifiers::Predicates(*instance->Qualifier),
                         instance->Predicate.For_Type, nullptr, Source::Source_Location{});
  }
}

}  // namespace Brontel::Images

// Writers of a module image's entries, the import record's reader, and the
// names and bytes of every entry of one module's image.
#include "brontel/environment/image_entries.hpp"

#include <limits>
#include <unordered_set>
#include <utility>

#include "brontel/core/core_schemes_serialize.hpp"
#include "brontel/core/core_type_classes_serialize.hpp"
#include "brontel/core/core_type_env.hpp"
#include "brontel/core/core_type_instances_serialize.hpp"
#include "brontel/core/data_types_serialize.hpp"
#include "brontel/environment/image_fixities.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "brontel/foundations/core_types_serialize.hpp"
#include "kelm/base/exceptions.hpp"

namespace Brontel::Images {

namespace {

using Environment::Namespace;

// The least bytes one record can take, so that a count read from an entry
// can be checked against the bytes that remain before anything is reserved.
constexpr std::int64_t Name_Record_Size = 5;  // string, flag
// The least a string takes, even an empty one; Name_Record_Size is this plus one flag byte.
constexpr std::int64_t String_Size = 4;
// 2 * 4 for the strings, 3 * 1 for the flags and 2 * 4 for the counts make 19. A change to the
// fields of Write_Import must be carried over here, since too large a value would reject good
// images.
constexpr std::int64_t Import_Record_Size = 19;  // two strings, three flags, two counts

void Write_Flag(Byte_Buffers::Writer& writer, bool flag) { writer.Write_Byte(flag ? 1 : 0); }

// The limit matches the readers, which run through their records with a 32-bit signed index.
void Write_Count(Byte_Buffers::Writer& writer, std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw Kelm::Constraint_Error("an entry count beyond 2**31 - 1");
  writer.Write_Word_32(static_cast<std::int64_t>(count));
}

void Write_Names(Byte_Buffers::Writer& writer, const Names::Name_Array& names) {
  Write_Count(writer, names.Length());
  for (const Names::Name n : names.Elements()) writer.Write_String(Names::To_String(n));
}

}  // namespace

bool Has_Prefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

void Write_Import(Byte_Buffers::Writer& writer, const Import_Declaration& import) {
  // The loop below takes Subordinate[i] for each name, so a shorter flag list would be read past
  // its end.
  Kelm::Require(import.Subordinate.size() == import.Names.size(), "an import declaration whose flags miss names");
  writer.Write_String(import.Module_Name);
  // An alias equal to the module's name is treated as none, so both forms of the declaration give
  // the same bytes. Module "A.B" with alias "B" writes "B"; with alias "A.B" or no alias it writes
  // the empty string.
  const std::string& local = import.Alias_Name.empty() ? import.Module_Name : import.Alias_Name;
  writer.Write_String(local == import.Module_Name ? std::string_view() : std::string_view(local));
  Write_Flag(writer, import.Qualified);
  Write_Flag(writer, import.Name_List);
  Write_Flag(writer, import.Hiding);
  Write_Count(writer, import.Names.size());
  for (std::size_t i = 0; i < import.Names.size(); ++i) {
    writer.Write_String(import.Names[i]);
    Write_Flag(writer, import.Subordinate[i]);
  }
  Write_Count(writer, import.Wildcards.size());
  for (const std::string& w : import.Wildcards) writer.Write_String(w);
}

// Each read starts at the Next of the read before it, and the bytes carry no field tags, so the
// order here must mirror Write_Import exactly.
Byte_Buffers::Read_Result<Import_Declaration> Read_Import(const Byte_Array& bytes, std::int64_t position) {
  namespace BB = Byte_Buffers;
  Import_Declaration import;
  auto module = BB::Read_String(bytes, position);
  auto alias = BB::Read_String(bytes, module.Next);
  const auto qualified = BB::Read_Byte(bytes, alias.Next);
  const auto listed = BB::Read_Byte(bytes, qualified.Next);
  const auto hiding = BB::Read_Byte(bytes, listed.Next);
  import.Module_Name = std::move(module.Value);
  import.Qualified = qualified.Value != 0;
  if (!alias.Value.empty()) import.Alias_Name = std::move(alias.Value);
  // The hiding byte has been read in either case, which keeps the position right; without a list
  // its value is dropped.
  if (listed.Value != 0) {
    import.Name_List = true;
    import.Hiding = hiding.Value != 0;
  }
  // The record size lets a damaged count be refused early: with 12 bytes left, a count of 3 cannot
  // be true, because three names need at least 15.
  const auto names = BB::Read_Count(bytes, hiding.Next, Name_Record_Size);
  position = names.Next;
  import.Names.reserve(static_cast<std::size_t>(names.Value));
  import.Subordinate.reserve(static_cast<std::size_t>(names.Value));
  for (std::int32_t i = 0; i < names.Value; ++i) {
    auto name = BB::Read_String(bytes, position);
    const auto subordinate = BB::Read_Byte(bytes, name.Next);
    import.Names.push_back(std::move(name.Value));
    import.Subordinate.push_back(subordinate.Value != 0);
    position = subordinate.Next;
  }
  const auto wildcards = BB::Read_Count(bytes, position, String_Size);
  position = wildcards.Next;
  import.Wildcards.reserve(static_cast<std::size_t>(wildcards.Value));
  for (std::int32_t i = 0; i < wildcards.Value; ++i) {
    auto wildcard = BB::Read_String(bytes, position);
    import.Wildcards.push_back(std::move(wildcard.Value));
    position = wildcard.Next;
  }
  // The position is now the first byte after this record, where Read_Header_Start goes on with the
  // next import or the exports.
  return {std::move(import), position};
}

Header_Start Read_Header_Start(const Byte_Array& bytes) {
  namespace BB = Byte_Buffers;
  Header_Start header;
  // Steps over the format byte, which Read_Entry has already compared with Format_Version; it is
  // not tested again here.
  const std::int64_t key_first = bytes.First() + 1;
  // The key is self-delimiting: a string and two 64-bit numbers.
  const auto simple_name = BB::Read_String(bytes, key_first);
  const auto size = BB::Read_Word_64(bytes, simple_name.Next);
  const auto content_hash = BB::Read_Word_64(bytes, size.Next);
  // The key runs from key_first up to the end of its second number. The shortest one takes 4 + 8 +
  // 8 = 20 bytes, with an empty name.
  header.Source.reserve(static_cast<std::size_t>(content_hash.Next - key_first));
  // The raw bytes are copied rather than the decoded values, because Is_Current compares them one
  // by one with a freshly computed key.
  for (std::int64_t i = key_first; i < content_hash.Next; ++i) header.Source.push_back(static_cast<char>(bytes(i)));
  const auto hash = BB::Read_Word_64(bytes, content_hash.Next);
  header.Module_Hash = hash.Value;
  const auto count = BB::Read_Count(bytes, hash.Next, Import_Record_Size);
  std::int64_t position = count.Next;
  header.Imports.reserve(static_cast<std::size_t>(count.Value));
  for (std::int32_t i = 0; i < count.Value; ++i) {
    auto import = Read_Import(bytes, position);
    header.Imports.push_back(std::move(import.Value));
    position = import.Next;
  }
  // The exports-all flag that Header_Entry writes after the imports lies here.
  header.Next = position;
  return header;
}

Byte_Array Header_Entry(const Byte_Array& source_key, std::uint64_t module_hash, const Import_Array& imports,
                        const Environment::Abstraction& env) {
  Byte_Buffers::Writer writer;
  // This has to stay the first byte: Read_Entry looks at it before it decodes anything else, and a
  // header with another value is left undecoded. A change of layout therefore needs a new
  // Format_Version.
  writer.Write_Byte(Format_Version);
  // Written without a length in front, since Read_Header_Start finds the key's end from the key's
  // own fields.
  for (const Byte_Buffers::Byte b : source_key.Elements()) writer.Write_Byte(b);
  writer.Write_Word_64(module_hash);
  Write_Count(writer, imports.Length());
  for (const Import_Declaration& import : imports.Elements()) Write_Import(writer, import);
  Write_Flag(writer, env.Exports_All());
  // Type names come before value names, here and in the re-exports below. Nothing in the bytes
  // tells the two lists apart, so a reader depends on this order.
  for (const Namespace space : {Namespace::Type_Names, Namespace::Value_Names})
    Write_Names(writer, env.Exported_Names(space));
  for (const Namespace space : {Namespace::Type_Names, Namespace::Value_Names}) {
    const Names::Name_Array names = env.Reexported_Names(space);
    Write_Count(writer, names.Length());
    for (const Names::Name n : names.Elements()) {
      const std::string text = Names::To_String(n);
      writer.Write_String(text);
      // The origin is looked up in the same namespace as the name, as a type and a value may share
      // one spelling.
      writer.Write_String(env.Reexport_Origin(text, space));
    }
  }
  return writer.To_Bytes();
}

Byte_Array Fixity_Entry(std::string_view module) {
  const std::vector<Fixity_Definition> table = Fixities().Iterate_Fixities();
  // Holds pointers into table, which must stay alive and unchanged until the bytes are written.
  // The entries are gathered first because their count is written ahead of them.
  std::vector<const Fixity_Definition*> own;
  for (const Fixity_Definition& f : table) {
    if (f.Module != module) continue;
    // Tested after the module filter, so an odd fixity of another module does not stop this image.
    // Associativity 0 to 2 and priority 0 to 9 pass; a priority of 10 raises.
    if (f.Associativity < 0 || f.Associativity > 2 || f.Priority < 0 || f.Priority > 9)
      throw Kelm::Constraint_Error("fixity of " + f.Name + " out of range");
    own.push_back(&f);
  }
  Byte_Buffers::Writer writer;
  Write_Count(writer, own.size());
  for (const Fixity_Definition* f : own) {
    writer.Write_String(f->Name);
    writer.Write_Byte(f->Associativity);
    writer.Write_Byte(f->Priority);
  }
  return writer.To_Bytes();
}

Byte_Array Synonym_Entry(const Environment::Abstraction& env) {
  const Names::Name_Array synonyms = env.Own_Synonyms();
  Byte_Buffers::Writer writer;
  Write_Count(writer, synonyms.Length());
  for (const Names::Name n : synonyms.Elements()) {
    // The global synonym table is asked by qualified name, so the environment's own name for the
    // synonym has to be qualified before the arity and definition are fetched.
    const std::string qualified = env.Qualified_Name(Names::To_String(n));
    const Names::Name key = Names::To_Name(qualified);
    writer.Write_String(qualified);
    writer.Write_Word_32(Core::Type_Synonyms::Arity(key));
    Core::Types::Serialize::Write_Type(writer, Core::Type_Synonyms::Definition(key));
  }
  return writer.To_Bytes();
}

Byte_Array Foreign_Export_Entry(const Environment::Abstraction& env) {
  const std::string module = env.Name();
  std::vector<std::string> own;
  for (const Names::Name n : env.Foreign_Exports().Elements()) {
    std::string text = Names::To_String(n);
    // The environment's list is filtered by declaring module, so an export that came from
    // elsewhere is left out. Contains_Foreign_Export is asked before the module is looked up.
    if (env.Contains_Foreign_Export(text) && env.Foreign_Export_Module(text) == module) own.push_back(std::move(text));
  }
  Byte_Buffers::Writer writer;
  // The count is that of the filtered list, not of all the environment's foreign exports; a reader
  // would otherwise expect records that do not follow.
  Write_Count(writer, own.size());
  for (const std::string& x : own) {
    writer.Write_String(x);
    Core::Types::Serialize::Write_Type(writer, env.Foreign_Export_Signature(x));
  }
  return writer.To_Bytes();
}

std::string Header_Name(std::string_view module) { return std::string(Header_Prefix) + std::string(module); }
std::string Fixity_Name(std::string_view module) { return std::string(Fixity_Prefix) + std::string(module); }
std::string Synonym_Name(std::string_view module) { return std::string(Synonym_Prefix) + std::string(module); }
std::string Foreign_Export_Name(std::string_view module) {
  return std::string(Foreign_Export_Prefix) + std::string(module);
}

// Prefix "class:", module "A.B" and number 2 give "class:A.B:2", from which Entry_Index gets the 2
// back.
std::string Numbered_Name(std::string_view prefix, std::string_view module, std::int64_t n) {
  Kelm::Require(n >= 1, "an entry number below 1");
  return std::string(prefix) + std::string(module) + ":" + std::to_string(n);
}

std::int64_t Entry_Index(std::string_view name) {
  // The last colon is the one wanted, since the prefix ends in a colon too.
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) throw Kelm::Program_Error("no ':' in " + std::string(name));
  const std::string_view digits = name.substr(colon + 1);
  std::int64_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') throw Kelm::Constraint_Error("entry number " + std::string(digits) + " is not a number");
    // Tested before multiplying, so that n never overflows. With n at 922337203685477580, a next
    // digit of 7 gives exactly the largest 64-bit value and passes, while an 8 raises.
    if (n > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10)
      throw Kelm::Constraint_Error("entry number " + std::string(digits) + " out of range");
    n = n * 10 + (c - '0');
  }
  // Catches a name that ends in its colon, as well as the number 0. Leading zeros are accepted:
  // "007" gives 7.
  if (digits.empty() || n < 1) throw Kelm::Constraint_Error("entry number " + std::string(digits) + " below 1");
  return n;
}

// Keeps the order of the environment's table, and a class's place in the result becomes its entry
// number: the first one kept is number 1.
Environment::Class_Array Module_Classes(const Environment::Abstraction& env) {
  Environment::Class_Array result;
  std::unordered_set<const Core::Type_Classes::Instance*> taken;
  for (const Core::Type_Classes::Instance* c : env.Own_Classes()) {
    // The null test must come first, as the ownership test reads the record.
    if (c == nullptr || !env.Is_Own(Names::To_String(c->Class_Id))) continue;
    if (!env.Has_Own_Entity(c->Class_Id, Environment::Entity_Kind::Class_Binding)) continue;
    // Compares addresses, not contents: the environment must hold this very record under the
    // class's name. The insertion fails for a record already taken, so one listed twice gets a
    // single entry.
    if (env.Get_Class(c->Class_Id) != c || !taken.insert(c).second) continue;
    result.push_back(c);
  }
  return result;
}

// Follows the same steps as Module_Classes, with the type constructor as the binding that must be
// the module's own.
Environment::Data_Type_Array Module_Data_Types(const Environment::Abstraction& env) {
  Environment::Data_Type_Array result;
  std::unordered_set<const Data_Types::Instance*> taken;
  for (const Data_Types::Instance* dt : env.Own_Data_Types()) {
    if (dt == nullptr || !env.Is_Own(Names::To_String(dt->Id))) continue;
    if (!env.Has_Own_Entity(dt->Id, Environment::Entity_Kind::Type_Constructor)) continue;
    if (env.Get_Type_Constructor(dt->Id) != dt || !taken.insert(dt).second) continue;
    result.push_back(dt);
  }
  return result;
}

Module_Entries Make_Module_Entries(const Environment::Abstraction& env, const Byte_Array& source_key,
                                   std::uint64_t module_hash, const Import_Array& imports) {
  Module_Entries entries;
  // A pointer to the caller's environment, not a copy: the environment must outlive the entries,
  // because Entry_Bytes still reads exports, synonyms and schemes from it.
  entries.Env = &env;
  entries.Source_Key = source_key;
  entries.Module_Hash = module_hash;
  entries.Imports = imports;
  // The lists are taken once here. Entry_Names counts them and Entry_Bytes indexes them, so
  // filtering again between the two could shift the numbers.
  entries.Classes = Module_Classes(env);
  entries.Data_Types = Module_Data_Types(env);
  entries.Instances = env.Own_Instances();
  return entries;
}

std::vector<std::string> Entry_Names(const Module_Entries& entries, const std::vector<std::string>& value_names) {
  Kelm::Require(entries.Env != nullptr, "Entry_Names of entries without an environment");
  const std::string m = entries.Env->Name();
  std::vector<std::string> names = value_names;
  // Numbers start at 1, and Entry_Bytes takes one off again. Three values, two classes, one data
  // type and no instances give 3 + 2 + 1 + 0 + 4 = 10 names, the last four being the fixed
  // entries.
  for (std::size_t n = 1; n <= entries.Classes.size(); ++n)
    names.push_back(Numbered_Name(Class_Prefix, m, static_cast<std::int64_t>(n)));
  for (std::size_t n = 1; n <= entries.Data_Types.size(); ++n)
    names.push_back(Numbered_Name(Data_Type_Prefix, m, static_cast<std::int64_t>(n)));
  for (std::size_t n = 1; n <= entries.Instances.Length(); ++n)
    names.push_back(Numbered_Name(Instance_Prefix, m, static_cast<std::int64_t>(n)));
  names.push_back(Fixity_Name(m));
  names.push_back(Synonym_Name(m));
  names.push_back(Header_Name(m));
  names.push_back(Foreign_Export_Name(m));
  return names;
}

// The name alone selects the writer: first the four fixed names, compared whole, then the numbered
// kinds by prefix, and whatever is left counts as a value.
Byte_Array Entry_Bytes(const Module_Entries& entries, std::string_view name) {
  Kelm::Require(entries.Env != nullptr, "Entry_Bytes of entries without an environment");
  const Environment::Abstraction& env = *entries.Env;
  const std::string m = env.Name();
  if (name == Header_Name(m)) return Header_Entry(entries.Source_Key, entries.Module_Hash, entries.Imports, env);
  if (name == Fixity_Name(m)) return Fixity_Entry(m);
  if (name == Synonym_Name(m)) return Synonym_Entry(env);
  if (name == Foreign_Export_Name(m)) return Foreign_Export_Entry(env);
  // Generic because the three lists hold different record types. Entry_Index ensures that n is at
  // least 1, so n - 1 cannot fall below the first record.
  auto element = [&](const auto& records, std::string_view what) {
    const std::int64_t n = Entry_Index(name);
    if (n > static_cast<std::int64_t>(records.size()))
      throw Kelm::Constraint_Error(std::string(what) + " entry " + std::to_string(n) + " beyond the module's " +
                                   std::to_string(records.size()));
    return records[static_cast<std::size_t>(n - 1)];
  };
  if (Has_Prefix(name, Class_Prefix)) return Core::Type_Classes::Serialize::To_Bytes(*element(entries.Classes, "class"));
  if (Has_Prefix(name, Data_Type_Prefix))
    return Data_Types::Serialize::Write(*element(entries.Data_Types, "data type"));
  if (Has_Prefix(name, Instance_Prefix))
    return Core::Type_Instances::Serialize::To_Bytes(*element(entries.Instances.Elements(), "instance"));
  // An empty unqualified name skips the lookup and ends, like a name without a scheme, in an empty
  // entry rather than an error.
  const std::string unqualified = env.Unqualified_Name(name);
  const Core::Schemes::Instance* scheme =
      unqualified.empty() ? nullptr : Core::Type_Env::Find(env.Type_Env(), Names::To_Name(unqualified));
  if (scheme == nullptr) return Byte_Array();
  return Core::Schemes::Serialize::To_Bytes(*scheme);
}

bool Is_External_Name(const Environment::Abstraction& env, std::string_view name) {
  // Must come before the search: a generated name counts as this module's own even if an imported
  // module has a value so named.
  if (Names::Is_Generated_Name(name)) return false;
  // The name is unqualified by the imported environment, not by env, because it is that module's
  // table which is asked. One match settles the answer, so the order of the imports does not
  // matter.
  for (const Environment::Reference imported : env.Imported_Environments())
    if (imported != nullptr && imported->Has_Value(imported->Unqualified_Name(name))) return true;
  return false;
}

}  // namespace Brontel::Images

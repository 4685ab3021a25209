// Module identity: the source key and, through the import graph, the names and identities of the imports,
// computed once per loaded record on an explicit stack.
#include "brontel/parser/module_identity.hpp"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brontel/environment/image_cache.hpp"
#include "brontel/foundations/source_records.hpp"
#include "brontel/parser/module_loader.hpp"

namespace Brontel::Parser {

namespace {

// The record whose identity stands for ENV: its Env is ENV and it has a
// source path. Null for any other environment.
Loaded_Module* Record_Of(const Environment::Abstraction& env) {
  Loaded_Module* record = Find_Loaded_Module(env.Name());
  if (record == nullptr || record->Path.empty()) return nullptr;
  const Environment::Abstraction* recorded = record->Env;
  return recorded == &env ? record : nullptr;
}

// The source key of PATH and the build's identity: another build's image
// never fits.
std::uint64_t Own_Identity(std::string_view path) {
  return Source_Records::Hash_Text(
      Source_Records::Hash_Bytes(Source_Records::Offset_Basis, Source_Records::Source_Key(path)),
      " " + Images::Build_Identity());
}

std::uint64_t Continue_With(std::uint64_t state, const Environment::Abstraction& imported, std::uint64_t identity) {
  state = Source_Records::Hash_Text(state, imported.Name());
  return Source_Records::Hash_Text(state, " " + std::to_string(identity));
}

std::uint64_t Cached_Identity(const Environment::Abstraction& env) {
  const Loaded_Module* record = Record_Of(env);
  return record == nullptr ? 0 : record->Hash;
}

// Fills the cache of every record reachable from ENV's imports whose
// identity is not computed yet, imports before importers.
void Hash_Imports(const Environment::Abstraction& env) {
  struct Frame {
    const Environment::Abstraction* Env;
    Loaded_Module* Record;  // null for the top environment
    Environment::Reference_Array Imports;
    std::size_t Next = 0;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{&env, nullptr, env.Imported_Environments()});
  // A cycle cannot be recorded (the loader refuses them); the set only keeps
  // a damaged graph from looping.
  std::unordered_set<const Loaded_Module*> open;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.Next < top.Imports.size()) {
      const Environment::Abstraction& imported = *top.Imports[top.Next++];
      Loaded_Module* record = Record_Of(imported);
      if (record != nullptr && !record->Hashed && open.insert(record).second)
        stack.push_back(Frame{&imported, record, imported.Imported_Environments()});
      continue;
    }
    if (top.Record != nullptr) {
      std::uint64_t state = Own_Identity(top.Record->Path);
      for (const Environment::Reference imported : top.Imports)
        state = Continue_With(state, *imported, Cached_Identity(*imported));
      top.Record->Hash = state;
      top.Record->Hashed = true;
    }
    stack.pop_back();
  }
}

}  // namespace

std::uint64_t Module_Identity(std::string_view path, const Environment::Abstraction& env) {
  Hash_Imports(env);
  std::uint64_t state = Own_Identity(path);
  for (const Environment::Reference imported : env.Imported_Environments())
    state = Continue_With(state, *imported, Cached_Identity(*imported));
  return state;
}

std::uint64_t Identity_Of(const Environment::Abstraction& env) {
  Loaded_Module* record = Record_Of(env);
  if (record == nullptr) return 0;
  if (!record->Hashed) {
    const std::uint64_t identity = Module_Identity(record->Path, env);
    // Hashing the imports never replaces this record, so it is still the one found.
    record->Hash = identity;
    record->Hashed = true;
  }
  return record->Hash;
}

void Iterate_Compiled_Modules(const Compiled_Module_Procedure& process) {
  std::vector<std::pair<std::string, std::string>> compiled;
  Iterate_Loaded_Modules([&](std::string_view name, Loaded_Module& record) {
    if (record.Env != nullptr && !record.Path.empty() && record.Image.empty() && Is_Current(record))
      compiled.emplace_back(std::string(name), record.Path);
  });
  for (const auto& [name, path] : compiled) process(name, path);
}

}  // namespace Brontel::Parser

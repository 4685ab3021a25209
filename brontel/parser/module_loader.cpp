// The module loader: its tables in the compilation state, the steps of a load, the search for a source and the
// check that a record is still current.
#include "brontel/parser/module_loader.hpp"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/core_type_synonyms.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/source_records.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/parser/lexical.hpp"
#include "brontel/parser/modules.hpp"
#include "kelm/runtime/directories.hpp"

namespace Brontel::Parser {

namespace {

using Loaded_Module_Maps = std::unordered_map<std::string, Loaded_Module>;
using Module_Path_Maps = std::unordered_map<std::string, std::string>;
using Module_Import_Maps = std::unordered_map<std::string, Import_Array>;
using Module_Name_Sets = std::unordered_set<std::string>;

struct Tables : Loaded_Modules_Abstraction {
  Loaded_Module_Maps Loaded_Modules;
  Module_Path_Maps Module_Paths;
  Module_Import_Maps Module_Import_Table;
  Module_Name_Sets Modules_In_Progress;
  Module_Name_Sets Recorded_Modules;
  std::vector<std::string> Module_Directories;
  // Full source path to the source key taken when the module was loaded.
  std::unordered_map<std::string, Byte_Buffers::Byte_Array> Source_Keys;
  std::vector<std::unique_ptr<Environment::Instance>> Environments;
  std::vector<std::unique_ptr<Scopes::Instance>> Scopes;
  Resources_Root_Source Root;
  Elaboration Elaborate;
  Module_Images_Abstraction* Images = nullptr;
  // While a load runs (Load_Depth above 0), the environments whose records
  // were found current with all they import: each source is stamped once per
  // outermost load instead of once per importer. Forgotten when a record is
  // replaced or deleted, and when the outermost load ends.
  int Load_Depth = 0;
  std::unordered_set<const Environment::Instance*> Verified;
  // While a load runs, the modules (by full source name) that failed in it,
  // with what their failed load gave: another importer gets the same, its
  // errors reported once, instead of a second copy compiled and reported
  // again. Forgotten when the outermost load ends, so a later load compiles
  // and reports the module afresh.
  std::unordered_map<std::string, Environment::Instance*> Failed;

  Scopes::Instance* Module_Scope(Environment_Reference env) override {
    if (env == nullptr) return nullptr;
    const auto found = Loaded_Modules.find(env->Name());
    if (found == Loaded_Modules.end()) return nullptr;
    const Environment::Abstraction* recorded = found->second.Env;
    return recorded == env ? found->second.Scope : nullptr;
  }
};

Tables& The_Tables() { return Compilation::Current_Part<Tables>(); }

template <typename Map>
auto Find(Map& map, std::string_view key) {
  return map.find(std::string(key));
}

bool Is_Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Dotted components, each a letter followed by letters, digits, '_' and
// '\''. Every module name the parser reads is one; a name read from an image
// may be anything, and must never name a file outside a search directory.
bool Is_Module_Name(std::string_view name) {
  bool component_start = true;
  for (const char c : name) {
    if (component_start) {
      if (!Is_Letter(c)) return false;
      component_start = false;
    } else if (c == '.') {
      component_start = true;
    } else if (!Is_Letter(c) && !Is_Digit(c) && c != '_' && c != '\'') {
      return false;
    }
  }
  return !component_start;
}

// The full name of DIRECTORY joined with REL when that is an ordinary file;
// else empty.
std::string Answer(std::string_view directory, std::string_view rel) {
  std::string joined;
  if (directory.empty())
    joined = rel;
  else if (directory.back() == '/' || directory.back() == '\\')
    joined = std::string(directory) + std::string(rel);
  else
    joined = std::string(directory) + "/" + std::string(rel);
  if (!Kelm::Directories::Exists(joined)) return {};
  if (Kelm::Directories::Kind(joined) != Kelm::Directories::File_Kind::ORDINARY_FILE) return {};
  return Kelm::Directories::Full_Name(joined);
}

// Closes the lexing session it was made for, once: explicitly, or when an
// exception leaves the scope.
class Session_Guard {
 public:
  Session_Guard() = default;
  Session_Guard(const Session_Guard&) = delete;
  Session_Guard& operator=(const Session_Guard&) = delete;
  ~Session_Guard() { Close(); }
  void Close() {
    if (open_) Lexical::Close_Source();
    open_ = false;
  }

 private:
  bool open_ = true;
};

void Forget(std::string_view name, std::string_view full) {
  Tables& t = The_Tables();
  t.Verified.clear();
  t.Loaded_Modules.erase(std::string(name));
  t.Module_Paths.erase(std::string(full));
}

}  // namespace

Environment::Instance* Keep_Environment(std::unique_ptr<Environment::Instance> env) {
  Environment::Instance* kept = env.get();
  The_Tables().Environments.push_back(std::move(env));
  return kept;
}

Scopes::Instance* Keep_Scope(std::unique_ptr<Scopes::Instance> scope) {
  Scopes::Instance* kept = scope.get();
  The_Tables().Scopes.push_back(std::move(scope));
  return kept;
}

Environment::Instance* Context_Module(const Parse_Context& context) {
  return context.Env == nullptr ? nullptr : dynamic_cast<Environment::Instance*>(context.Env);
}

void Set_Resources_Root(Resources_Root_Source source) { The_Tables().Root = std::move(source); }

std::string Resources_Root() {
  const Resources_Root_Source& root = The_Tables().Root;
  return root ? root() : std::string("//state/");
}

void Set_Elaboration(Elaboration elaboration) { The_Tables().Elaborate = std::move(elaboration); }

void Set_Module_Images(Module_Images_Abstraction* images) { The_Tables().Images = images; }

Module_Images_Abstraction* Module_Images() {
  Tables& t = The_Tables();
  return t.Images != nullptr ? t.Images : &Image_Files();
}

std::string Module_File_Name(std::string_view name) {
  std::string rel(name);
  for (char& c : rel)
    if (c == '.') c = '/';
  return rel + ".hs";
}

std::string Find_Module_Source(std::string_view name, std::string_view directory) {
  if (Sources::Is_Supplied_Module(name)) return Sources::Supplied_Path(name);
  if (!Is_Module_Name(name)) return {};
  const std::string rel = Module_File_Name(name);
  if (!directory.empty()) {
    std::string found = Answer(directory, rel);
    if (!found.empty()) return found;
  }
  for (const std::string& d : The_Tables().Module_Directories) {
    std::string found = Answer(d, rel);
    if (!found.empty()) return found;
  }
  return Answer(Resources_Root() + "modules", rel);
}

// Where the imports of module NAME in the file FULL are looked for: the
// directory its dotted name starts from (X for X/A/B/C.hs holding A.B.C),
// so that A.B.C finds A.B.D as X/A/B/D.hs; the file's own directory when
// the path does not end as the name says (that mismatch is reported).
std::string Import_Directory(std::string_view full, std::string_view name) {
  const std::string own = Sources::Directory_Of(full);
  if (own.empty() || !Is_Module_Name(name)) return own;
  const std::string rel = "/" + Module_File_Name(name);
  if (full.size() <= rel.size() || !full.ends_with(rel)) return own;
  return std::string(full.substr(0, full.size() - rel.size()));
}

std::string Stamp_Text(std::string_view path) {
  const Byte_Buffers::Byte_Array stamp = Source_Records::Source_Stamp(path);
  std::string text;
  text.reserve(stamp.Length());
  for (const auto b : stamp.Elements()) text.push_back(static_cast<char>(b));
  return text;
}

bool Is_Current(const Loaded_Module& record) {
  Tables& t = The_Tables();
  // The condition holds for the record and every recorded module it reaches,
  // so one walk with an explicit stack checks it, each module once.
  std::vector<const Loaded_Module*> stack{&record};
  std::unordered_set<const Loaded_Module*> seen{&record};
  while (!stack.empty()) {
    const Loaded_Module& r = *stack.back();
    stack.pop_back();
    if (t.Load_Depth > 0 && t.Verified.count(r.Env) != 0) continue;
    if (!r.Path.empty() && (r.Identity.empty() || r.Identity != Stamp_Text(r.Path))) return false;
    if (r.Env == nullptr) continue;
    for (const Environment::Reference imported : r.Env->Imported_Environments()) {
      const std::string name = imported->Name();
      if (t.Recorded_Modules.count(name) == 0) continue;
      const auto found = t.Loaded_Modules.find(name);
      if (found == t.Loaded_Modules.end()) return false;
      const Environment::Abstraction* recorded = found->second.Env;
      if (recorded != imported) return false;
      if (seen.insert(&found->second).second) stack.push_back(&found->second);
    }
  }
  if (t.Load_Depth > 0)
    for (const Loaded_Module* r : seen) t.Verified.insert(r->Env);
  return true;
}

Environment::Instance* Loaded_Environment(std::string_view name) {
  Tables& t = The_Tables();
  const auto found = Find(t.Loaded_Modules, name);
  if (found == t.Loaded_Modules.end()) return nullptr;
  if (Is_Current(found->second)) return found->second.Env;
  t.Verified.clear();
  t.Loaded_Modules.erase(found);
  return nullptr;
}

void Record_Loaded_Module(std::string_view name, Environment::Instance* env, Scopes::Instance* scope,
                          std::string_view path, std::string_view stamp, std::string_view image) {
  Tables& t = The_Tables();
  Set_Loaded_Modules(&t);
  Loaded_Module record;
  record.Env = env;
  record.Path = path;
  record.Identity = stamp;
  record.Image = image;
  record.Scope = scope;
  if (t.Loaded_Modules.count(std::string(name)) != 0) t.Verified.clear();
  t.Loaded_Modules[std::string(name)] = std::move(record);
  t.Recorded_Modules.insert(std::string(name));
  if (!path.empty()) t.Module_Paths[std::string(path)] = std::string(name);
}

std::string Module_Path(const Environment::Abstraction* env) {
  if (env == nullptr) return {};
  Tables& t = The_Tables();
  const auto found = t.Loaded_Modules.find(env->Name());
  if (found == t.Loaded_Modules.end()) return {};
  const Environment::Abstraction* recorded = found->second.Env;
  return recorded == env ? found->second.Image : std::string();
}

std::string Loaded_Image_Path(std::string_view name) {
  Tables& t = The_Tables();
  const auto found = Find(t.Loaded_Modules, name);
  return found == t.Loaded_Modules.end() ? std::string() : found->second.Image;
}

bool Is_Being_Loaded(std::string_view name) { return The_Tables().Modules_In_Progress.count(std::string(name)) != 0; }

void Add_Module_Directory(std::string_view directory) { The_Tables().Module_Directories.emplace_back(directory); }

Import_Array Module_Imports(std::string_view name) {
  Tables& t = The_Tables();
  const auto found = Find(t.Module_Import_Table, name);
  return found == t.Module_Import_Table.end() ? Import_Array() : found->second;
}

void Record_Module_Imports(std::string_view name, const Import_Array& imports) {
  The_Tables().Module_Import_Table[std::string(name)] = imports;
}

Byte_Buffers::Byte_Array Loaded_Source_Key(std::string_view path) {
  const std::string full = Sources::Full_Name(path);
  const auto found = The_Tables().Source_Keys.find(full);
  return found != The_Tables().Source_Keys.end() ? found->second : Source_Records::Source_Key(full);
}

Loaded_Module* Find_Loaded_Module(std::string_view name) {
  Tables& t = The_Tables();
  const auto found = Find(t.Loaded_Modules, name);
  return found == t.Loaded_Modules.end() ? nullptr : &found->second;
}

void Iterate_Loaded_Modules(const std::function<void(std::string_view name, Loaded_Module& record)>& process) {
  for (auto& [name, record] : The_Tables().Loaded_Modules) process(name, record);
}

namespace {

// Counts the loads in progress; the outermost one's end forgets what was
// verified during it.
class Load_Scope {
 public:
  Load_Scope() { ++The_Tables().Load_Depth; }
  Load_Scope(const Load_Scope&) = delete;
  Load_Scope& operator=(const Load_Scope&) = delete;
  ~Load_Scope() {
    Tables& t = The_Tables();
    if (--t.Load_Depth == 0) {
      t.Verified.clear();
      t.Failed.clear();
    }
  }
};

}  // namespace

Environment::Instance* Load_Module(Parse_Context& context, std::string_view path, bool source_only) {
  Tables& t = The_Tables();
  const Load_Scope load;
  // The source by its full name, and the errors so far.
  const std::string full = Sources::Full_Name(path);
  const std::int32_t errors_before = Errors::Error_Count();
  // A module that failed earlier in this load counts as an error again
  // (its importer failed too), without being reported again.
  if (const auto failed = t.Failed.find(full); failed != t.Failed.end()) {
    Errors::Count_Error();
    return failed->second;
  }
  // A module requested again by its path.
  if (const auto known = t.Module_Paths.find(full); known != t.Module_Paths.end()) {
    Environment::Instance* env = Loaded_Environment(std::string(known->second));
    if (env != nullptr && (!source_only || Module_Path(env).empty())) return env;
  }
  // The header names the module.
  Lexical::Open_Source(full);
  Session_Guard session;
  const std::string name = Modules::Parse_Module_Header();
  // What the source is known by: its file name, stamp and key, the image
  // beside it, and the folder its imports are searched from.
  const std::string base = Sources::Base_Name(path);
  const std::string stamp = Stamp_Text(full);
  Byte_Buffers::Byte_Array key = Source_Records::Source_Key(full);
  std::string image_path;
  Module_Images_Abstraction& images = *Module_Images();
  if (!Sources::Is_Supplied(full)) image_path = images.Source_Image_Path(full);
  const std::string directory = Import_Directory(full, name);
  // No header, no module: its errors are reported.
  if (name.empty()) return nullptr;
  // The file is named after the module's last component.
  const std::string last = Last_Component(name);
  if (last != base) Lexical::Error("module " + name + " should be in a file named " + last + ".hs");
  // The same module reached through another path.
  if (Environment::Instance* env = Loaded_Environment(name);
      env != nullptr && (!source_only || Module_Path(env).empty())) {
    session.Close();
    t.Module_Paths[full] = name;
    return env;
  }
  // A module still loading that is reached again is in an import cycle.
  if (t.Modules_In_Progress.count(name) != 0) {
    Lexical::Error("module " + name + " is part of an import cycle");
    return nullptr;
  }
  // Each module in progress holds a load on the native stack.
  if (t.Modules_In_Progress.size() >= Max_Import_Depth) {
    Lexical::Error("module " + name + " is imported more than " + std::to_string(Max_Import_Depth) +
                   " modules deep");
    return nullptr;
  }
  // The module is read from the image beside its source, else from the
  // cache's image, else compiled from the source. Whichever it is declares
  // its synonyms afresh: those of its last version, which it may no longer
  // declare, go first.
  Core::Type_Synonyms::Forget_Module(name);
  t.Modules_In_Progress.insert(name);
  Environment::Instance* env = nullptr;
  std::string used_image;
  bool from_image = false;
  try {
    if (!source_only && !image_path.empty()) {
      env = Modules::Load_Import(context, name, full, image_path, directory);
      if (env != nullptr) {
        used_image = image_path;
        from_image = true;
      }
    }
    if (!source_only && !from_image) {
      // A cache key that cannot be made means there is no cache image.
      std::string cache;
      try {
        cache = images.Cache_Path(name, full);
      } catch (const Kelm::Exception&) {
        cache.clear();
      }
      if (!cache.empty() && Kelm::Directories::Exists(cache)) {
        env = Modules::Load_Import(context, name, full, cache, directory);
        if (env != nullptr) {
          used_image = cache;
          from_image = true;
        }
      }
    }
    if (!from_image) env = Modules::Parse_Module(context, name, directory);
  } catch (...) {
    t.Modules_In_Progress.erase(name);
    throw;
  }
  t.Modules_In_Progress.erase(name);
  // Recorded before it is elaborated.
  Record_Loaded_Module(name, env, context.Scope, full, stamp, used_image);
  t.Source_Keys[full] = std::move(key);
  // Its source is read.
  session.Close();
  // Elaborated, when compiled from the source; a module whose elaboration
  // fails half-way must never be reused.
  if (!from_image) {
    try {
      if (t.Elaborate)
        t.Elaborate(*env);
      else
        env->Elaborate();
    } catch (...) {
      Forget(name, full);
      throw;
    }
  }
  // A module that reported errors is forgotten, and is what an importer
  // that reaches it again in this load gets.
  if (Errors::Error_Count() != errors_before) {
    Forget(name, full);
    t.Failed[full] = env;
  }
  return env;
}

Environment::Instance* Load_Imported_Module(Parse_Context& context, std::string_view name, std::string_view directory) {
  Environment_Reference saved_env = context.Env;
  Scopes::Instance* saved_scope = context.Scope;
  if (Environment::Instance* env = Loaded_Environment(name)) return env;
  if (Is_Being_Loaded(name)) return nullptr;
  const std::string path = Find_Module_Source(name, directory);
  if (path.empty()) return nullptr;
  Environment::Instance* env = nullptr;
  try {
    env = Load_Module(context, path, false);
  } catch (...) {
    context.Env = saved_env;
    context.Scope = saved_scope;
    throw;
  }
  context.Env = saved_env;
  context.Scope = saved_scope;
  return env;
}

}  // namespace Brontel::Parser

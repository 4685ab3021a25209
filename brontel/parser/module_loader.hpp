// The module loader: finds a module's source by name, loads it from a current image or its source, refuses
// import cycles, and remembers every loaded module for the life of the compilation state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/environment/environment.hpp"
#include "brontel/environment/image_entries.hpp"
#include "brontel/foundations/byte_buffers.hpp"
#include "brontel/foundations/scopes.hpp"
#include "brontel/parser/parser.hpp"
#include "brontel/syntax/syntax_modules.hpp"

namespace Brontel::Parser {

// A module's import declarations in their order, indexed from 1 as an image
// records them; the vector a module's parse fills.
using Import_Array = Images::Import_Array;
using Import_Vectors = Images::Import_Vectors;

// What the loader remembers of a loaded module.
struct Loaded_Module {
  Environment::Instance* Env = nullptr;
  std::string Path;      // the full name of the module's source
  std::string Identity;  // the source stamp of Path when the module was loaded, one character a byte
  std::string Image;     // the image file the module came from; empty when compiled from source
  std::uint64_t Hash = 0;  // the module's identity, once Hashed
  bool Hashed = false;
  Scopes::Instance* Scope = nullptr;
};

// The most modules loaded inside one another (the chain of imports in
// progress); a module deeper still is reported and not loaded.
inline constexpr std::size_t Max_Import_Depth = 256;

// The environment of the module whose source is at PATH: the recorded one
// while it is current, else one rebuilt from a current image (unless
// SOURCE_ONLY), else the module parsed and elaborated now. Null when no
// environment was obtained (no valid header, an import cycle). The context's
// Env and Scope are left as the module's loading set them. An environment is
// returned also after errors: the caller looks at the error count.
Environment::Instance* Load_Module(Parse_Context& context, std::string_view path, bool source_only);
// The environment of the named module imported from a module whose source
// lies in DIRECTORY (possibly empty); null while it is being loaded or when
// no place has its source. The context's Env and Scope are kept.
Environment::Instance* Load_Imported_Module(Parse_Context& context, std::string_view name, std::string_view directory);
// The path of the named module's source, or the empty text: a supplied
// source, then DIRECTORY, the module directories in order, and "modules"
// under the resources root. A name that is not dotted identifiers is found
// nowhere, so no name reaches outside the directories searched.
std::string Find_Module_Source(std::string_view name, std::string_view directory);
// Data.List gives Data/List.hs.
std::string Module_File_Name(std::string_view name);
// The recorded environment of the module while its record is current; a
// record that is not is forgotten. Null when there is none.
Environment::Instance* Loaded_Environment(std::string_view name);
// Whether the record still describes its source and, through every
// recorded module it imports, theirs.
bool Is_Current(const Loaded_Module& record);
void Record_Loaded_Module(std::string_view name, Environment::Instance* env, Scopes::Instance* scope,
                          std::string_view path, std::string_view stamp, std::string_view image);
// The image the recorded module came from, provided the record's
// environment is ENV; empty otherwise (compiled from source, or not loaded).
std::string Module_Path(const Environment::Abstraction* env);
std::string Loaded_Image_Path(std::string_view name);
bool Is_Being_Loaded(std::string_view name);
void Add_Module_Directory(std::string_view directory);
// A copy of the declarations recorded for the module; empty when none.
Import_Array Module_Imports(std::string_view name);
void Record_Module_Imports(std::string_view name, const Import_Array& imports);
// The source stamp of PATH, one character a byte.
std::string Stamp_Text(std::string_view path);
// The source key of the bytes the loader read when it last loaded the module
// whose source is at PATH (taken as the source was opened), so that an image
// written afterwards never claims a source changed since; the key computed
// now when the loader has not loaded it.
Byte_Buffers::Byte_Array Loaded_Source_Key(std::string_view path);
// The record of the module, or null (for the module identity and tests).
Loaded_Module* Find_Loaded_Module(std::string_view name);
// Calls PROCESS with each record, in the table's own order.
void Iterate_Loaded_Modules(const std::function<void(std::string_view name, Loaded_Module& record)>& process);

// Environments and scopes made while loading stay valid for the life of
// the compilation state: the tables and every importer refer to them.
Environment::Instance* Keep_Environment(std::unique_ptr<Environment::Instance> env);
Scopes::Instance* Keep_Scope(std::unique_ptr<Scopes::Instance> scope);
// The parse context's environment as the module environment it is. Null
// when there is none.
Environment::Instance* Context_Module(const Parse_Context& context);

// The resources root, which ends in '/': "//state/" until the program sets
// where to ask for it.
using Resources_Root_Source = std::function<std::string()>;
void Set_Resources_Root(Resources_Root_Source source);
std::string Resources_Root();

// How a module parsed from source is elaborated; by default its own
// Elaborate operation.
using Elaboration = std::function<void(Environment::Instance& env)>;
void Set_Elaboration(Elaboration elaboration);

// What the loader asks of module images: an image file's contents.
class Image_Contents_Abstraction {
 public:
  virtual ~Image_Contents_Abstraction() = default;
  // The header is well formed and of the current format.
  virtual bool Is_Valid() const = 0;
  // The source exists and its key equals the one the image records.
  virtual bool Is_Current(std::string_view source_path) const = 0;
  // Preconditions of these three: Is_Valid.
  virtual std::uint64_t Module_Hash() const = 0;
  virtual Import_Array Imports() const = 0;
  // Installs the image's entries into the environment.
  virtual void Apply(Environment::Instance& env) const = 0;
};

class Module_Images_Abstraction {
 public:
  virtual ~Module_Images_Abstraction() = default;
  // The contents of the image at the path; not valid when there is no file.
  virtual std::unique_ptr<Image_Contents_Abstraction> Load(std::string_view image_path) = 0;
  // The module's image in the image cache; empty when there is no cache.
  virtual std::string Cache_Path(std::string_view module_name, std::string_view source_path) = 0;
  // The image beside the source.
  virtual std::string Source_Image_Path(std::string_view source_path) = 0;
};

// The images the loader uses (referred to, not owned); null puts back the
// default, the image files of the module images.
void Set_Module_Images(Module_Images_Abstraction* images);
Module_Images_Abstraction* Module_Images();
// The image files: read through the module images, with the parser's fixity
// table registered for them.
Module_Images_Abstraction& Image_Files();

}  // namespace Brontel::Parser

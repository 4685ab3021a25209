// Writing module images: the current module's values linked and listed with
// their schemes, its classes, data types and instances, and the fixed
// entries; and the image cache, each file written as a new version of its
// own that the file layer renames over the cache file.
#include "brontel/environment/image_cache.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/names.hpp"
#include "brontel/session/handles.hpp"
#include "kelm/runtime/directories.hpp"
#include "vorn/images/images.hpp"

namespace Brontel::Handles {

namespace {

Environment::Reference Env_Of(const Instance& h) {
  if (h.Env == nullptr) throw Kelm::Constraint_Error("null access: the handle has no module environment");
  return h.Env;
}

std::string Loaded_Image_Of(const Instance& h, Environment::Reference env) {
  Loader_Abstraction* loader = Loader(h);
  return loader != nullptr ? loader->Module_Path(env) : std::string();
}

Loader_Abstraction& Loader_Of(const Instance& h) {
  Loader_Abstraction* loader = Loader(h);
  if (loader == nullptr) throw Kelm::Program_Error("no module loader is installed");
  return *loader;
}

void Dump_Worker(Instance& h, Environment::Reference env, std::string_view image_path, std::string_view source_path,
                 std::string_view module_name, bool whole_only) {
  const std::string m(module_name);
  const Vorn::Handles::Handle& vh = h.Vorn_Handle;
  std::vector<std::string> values;
  for (Names::Name v : env->Own_Bindings().Elements()) {
    const std::string t = Names::To_String(v);
    try {
      if (!env->Has_Value(t)) continue;
      const std::string q = env->Global_Value_Name(t);
      const Vorn::Object o = Link(h, q);
      if (Vorn::Is_Primitive_Function(o)) {
        // A value that is a bare primitive (a foreign import) is kept as a
        // cell that names the primitive, which the image imports by name.
        Vorn::Handles::Push(vh, Vorn::Combinator_Object(Vorn::Comb_I));
        Vorn::Handles::Push(vh, o);
        Vorn::Handles::Apply(vh);
        Vorn::Handles::Bind(vh, q, Vorn::Handles::Pop(vh));
      }
      values.push_back(q);
    } catch (const std::exception&) {
      // A cached image without the value would be used the next time in
      // place of the module, which would then report the value unbound.
      if (whole_only) throw;
      Errors::Error("", 0, 0, "Dump_Module: skipping \"" + t + "\", failed to compile", true);
    }
  }
  Loader_Abstraction& loader = Loader_Of(h);
  const Images::Module_Entries entries = Images::Make_Module_Entries(
      *env, loader.Source_Key(source_path), loader.Module_Identity(source_path, env), loader.Module_Imports(env->Name()));
  std::vector<std::string> names = Images::Entry_Names(entries, values);
  for (std::size_t k = values.size(); k < names.size(); ++k)
    Vorn::Handles::Bind(vh, names[k], Vorn::Combinator_Object(Vorn::Comb_I));
  Vorn::Handles::Images::Write(
      vh, image_path, names, m, [&](const std::string& name) {
        const Byte_Buffers::Byte_Array bytes = Images::Entry_Bytes(entries, name);
        return Vorn::Byte_Array(bytes.Elements().begin(), bytes.Elements().end());
      },
      [&](const std::string& name) {
        if (Names::Is_Generated_Name(name)) return false;
        const auto owner = h.Image_Names.find(name);
        if (owner != h.Image_Names.end()) return owner->second != env->Name();
        return Images::Is_External_Name(*env, name);
      });
}

// Runs the work with every name Link binds meanwhile recorded; the names are
// unbound again, and their cells collected, when the work raises, and also
// when it ends if TAKE_BACK is set. Otherwise they are passed on to an outer
// record.
template <typename Work>
void Recording_Links(Instance& h, bool take_back, Work&& work) {
  std::vector<std::string> linked;
  std::vector<std::string>* const outer = h.Linked_Names;
  h.Linked_Names = &linked;
  const auto unbind = [&] {
    h.Linked_Names = outer;
    if (linked.empty()) return;
    for (const std::string& name : linked) Vorn::Handles::Bind(h.Vorn_Handle, name, Vorn::Undefined);
    Vorn::Machines::Collect(Vorn::Handles::Machine(h.Vorn_Handle));
  };
  try {
    work();
  } catch (...) {
    unbind();
    throw;
  }
  if (take_back) {
    unbind();
    return;
  }
  h.Linked_Names = outer;
  if (outer != nullptr) outer->insert(outer->end(), linked.begin(), linked.end());
}

}  // namespace

// The image holds all the module's values, so all are installed at once; when
// they do not fit, or the image fails otherwise, the core is left as it was.
void Dump_Module(Instance& h, std::string_view image_path, std::string_view source_path, std::string_view module_name,
                 bool whole_only) {
  const Active active(h);
  const Environment::Reference env = Env_Of(h);
  if (!Loaded_Image_Of(h, env).empty())
    throw Kelm::Program_Error("Dump_Module: " + env->Name() + " was loaded from its image");
  Recording_Links(h, false, [&] { Dump_Worker(h, env, image_path, source_path, module_name, whole_only); });
}

void Save_Cache(Instance& h, std::string_view module_name, std::string_view source_path) {
  const Active active(h);
  try {
    const std::string path = Images::Cache_Path(module_name, source_path);
    if (path.empty()) return;
    const std::string directory = Kelm::Directories::Containing_Directory(path);
    Kelm::Directories::Create_Path(directory);
    Load_Module(h, source_path, false);
    if (h.Env == nullptr || !Loaded_Image_Of(h, h.Env).empty()) return;
    // Runs that share the cache write the same file at once: each writes a
    // private version that replaces the file by one rename when it is
    // complete, so a reader finds the old image or the new one, never a
    // part of one, and nothing is deleted first. The image's code is taken
    // back once it is written: each module's image is made with only its
    // own code installed, and a program's main then installs only what it
    // reaches.
    Recording_Links(h, true, [&] { Dump_Module(h, path, source_path, module_name, true); });
    Images::Prune_Cache(directory, path);
  } catch (const std::exception&) {
    // The module is skipped; a version left unfinished is dropped by the file layer.
  }
}

void Save_Images(Instance& h) {
  const Active active(h);
  const Environment::Reference saved = h.Env;
  try {
    if (!Images::Cache_Directory().empty())
      Loader_Of(h).Iterate_Compiled_Modules(
          [&h](std::string_view name, std::string_view source) { Save_Cache(h, name, source); });
  } catch (const std::exception&) {
  }
  h.Env = saved;
}

}  // namespace Brontel::Handles

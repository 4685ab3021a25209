// Reading module images into a handle: a depth-first walk of the imports on
// an explicit stack, each image's imports bound (linked when need be) before
// the image is loaded.
#include <unordered_set>

#include "brontel/session/handles.hpp"
#include "vorn/images/images.hpp"

namespace Brontel::Handles {

namespace {

void Load_Image(Instance& h, Environment::Reference e, const std::string& path) {
  namespace Img = Vorn::Handles::Images;
  const auto found = h.Images.find(path);
  if (found != h.Images.end() && found->second == e) return;
  for (const std::string& x : Img::Imports(path)) {
    if (!Vorn::Is_Undefined(Vorn::Handles::Lookup(h.Vorn_Handle, x))) continue;
    try {
      Link(h, x);
    } catch (const Kelm::Program_Error&) {
      throw Compile_Error(path + " imports " + x + ", which nothing defines");
    }
  }
  Img::Load(h.Vorn_Handle, path);
  h.Images[path] = e;
  const std::string owner = e->Name();
  for (const std::string& x : Img::Exports(path)) h.Image_Names[x] = owner;
}

}  // namespace

void Read_Images(Instance& h, Environment::Reference env) {
  const Active active(h);
  if (env == nullptr) return;
  Loader_Abstraction* loader = Loader(h);
  std::unordered_set<std::string> visited;
  // A module is handled once all its imports are: each frame walks the
  // imports of one environment.
  struct Frame {
    Environment::Reference Env;
    Environment::Reference_Array Imports;
    std::size_t Next = 0;
  };
  std::vector<Frame> stack;
  const auto enter = [&](Environment::Reference e) {
    if (e == nullptr || !visited.insert(e->Name()).second) return;
    stack.push_back(Frame{e, e->Imported_Environments(), 0});
  };
  enter(env);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.Next < top.Imports.size()) {
      enter(top.Imports[top.Next++]);
      continue;
    }
    const Environment::Reference e = top.Env;
    stack.pop_back();
    const std::string path = loader != nullptr ? loader->Module_Path(e) : std::string();
    if (!path.empty()) Load_Image(h, e, path);
  }
}

}  // namespace Brontel::Handles

// The resources root: one process-wide text, «//state/» until a host moves it.
#include "brontel/session/resources_kelm.hpp"

#include "kelm/base/exceptions.hpp"

namespace Brontel_Resources_Kelm {

namespace {

std::string& Root() {
  static std::string root = "//state/";
  return root;
}

}  // namespace

std::string Resources_Root() { return Root(); }

void Set_Resources_Root(std::string_view path) {
  Kelm::Require(!path.empty() && path.back() == '/', "a resources root must end with '/'");
  Root() = std::string(path);
}

}  // namespace Brontel_Resources_Kelm

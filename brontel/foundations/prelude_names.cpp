// The current module name and the qualification of Prelude names.
#include "brontel/foundations/prelude_names.hpp"

namespace Brontel::Prelude_Names {

namespace {

std::string& Current() {
  static std::string* current = new std::string();  // lives until the process ends
  return *current;
}

}  // namespace

void Set_Current_Module(std::string_view name) { Current().assign(name); }

std::string Current_Module() { return Current(); }

std::string Prelude_Name(std::string_view name) {
  if (Current() == "Prelude") return std::string(name);
  std::string result = "Prelude.";
  result.append(name);
  return result;
}

bool Is_Run_IO(std::string_view name) { return name == "runIO"; }

}  // namespace Brontel::Prelude_Names

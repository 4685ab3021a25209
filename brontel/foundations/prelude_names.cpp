// The current module name and the qualification of Prelude names.
#include "brontel/foundations/prelude_names.hpp"

#include "brontel/foundations/compilation_state.hpp"

namespace Brontel::Prelude_Names {

namespace {

struct Current_Module_Name {
  std::string Name;
};

std::string& Current() { return Compilation::Current_Part<Current_Module_Name>().Name; }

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

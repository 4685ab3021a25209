// Command name, arguments and exit status: one packed text with end positions.
#include "kelm/runtime/command_arguments.hpp"

#include <algorithm>
#include <cstring>

#include "kelm/base/exceptions.hpp"

namespace Kelm::Command_Arguments {

namespace {
// Argument n occupies Text[Last[n-1] .. Last[n]) (0-based), Last[0] = 0.
char Text[Text_Size];
std::size_t Last[Max_Arguments + 1];
std::size_t Count = 0;
char Name_Text[Name_Size];
std::size_t Name_Length = 0;
int Status = 0;
}  // namespace

void Add_Argument(std::string_view text) {
  // Last[Count] is the room already used and stays within Text_Size, so the subtraction can't
  // wrap. The test comes before any change: a refused argument leaves the list as it was.
  if (Count == Max_Arguments || text.size() > Text_Size - Last[Count])
    throw Storage_Error("too many command arguments");
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (!text.empty()) std::memcpy(Text + Last[Count], text.data(), text.size());
  // After "cp" and "a" the ends are 0, 2, 3, so argument 2 is Text[2 .. 3).
  Last[Count + 1] = Last[Count] + text.size();
  ++Count;
}

std::string Argument(int n) {
  if (n < 1 || n > static_cast<int>(Max_Arguments)) throw Constraint_Error("argument number out of range");
  std::size_t k = static_cast<std::size_t>(n);
  // An empty result can also be an argument that is empty; Argument_Count tells them apart.
  if (k > Count) return {};
  return std::string(Text + Last[k - 1], Last[k] - Last[k - 1]);
}

int Argument_Count() { return static_cast<int>(Count); }

void Set_Command_Name(std::string_view name) {
  Name_Length = std::min(name.size(), Name_Size);
  if (Name_Length > 0) std::memcpy(Name_Text, name.data(), Name_Length);
}

std::string Command_Name() { return std::string(Name_Text, Name_Length); }

void Set_Exit_Status(int status) { Status = status; }

int Exit_Status() { return Status; }

// Add_Argument rewrites the later end positions, so Last[0] is the one that has to be 0.
void Reset() {
  Count = 0;
  Last[0] = 0;
  Name_Length = 0;
  Status = 0;
}

}  // namespace Kelm::Command_Arguments

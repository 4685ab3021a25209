// The number images and values of the units interface.
#include "kelm/invocation/runtime_interfaces.hpp"

#include "kelm/invocation/json_lists.hpp"
#include "kelm/invocation/value_lists.hpp"
#include "kelm/base/exceptions.hpp"

namespace Kelm::Interfaces::Core::Units {

namespace {

// A number out of range reads as a format error; the list's own format errors pass.
template <typename Read>
auto Number_Value(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const Kelm::Constraint_Error&) {
    throw Kelm::Lists::Format_Error("a number is out of range");
  }
}

}  // namespace

std::string Unsigned_64_Image(Unsigned_64 value) { return Kelm::Lists::Values::Unsigned_Image(value); }
Unsigned_64 Unsigned_64_Value(std::string_view text) {
  return Number_Value([&] { return Kelm::Lists::Values::Unsigned_Value(text); });
}
std::string Integer_64_Image(Integer_64 value) { return Kelm::Lists::Json::Image(value); }
Integer_64 Integer_64_Value(std::string_view text) {
  return Number_Value([&] { return Kelm::Lists::Values::Integer_Value(text); });
}
std::string Natural_64_Image(Natural_64 value) { return Kelm::Lists::Values::Unsigned_Image(value); }
Natural_64 Natural_64_Value(std::string_view text) {
  return Number_Value([&] { return Kelm::Lists::Values::Unsigned_Value(text); });
}

}  // namespace Kelm::Interfaces::Core::Units

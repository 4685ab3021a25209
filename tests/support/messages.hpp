// Test helper that catches an action's exception of an expected type and hands back its message.
#pragma once

#include <exception>
#include <string>

namespace Test_Support {

// The message of the exception of type E that ACTION raises; another exception,
// or none, is a text that no expected message matches.
template <typename E, typename F>
std::string Message_Of(F&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("(another exception) ") + e.what();
  }
  return "(no exception)";
}

}  // namespace Test_Support

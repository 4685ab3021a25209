// The last-chance handler registration and the failure text of an exception.
#include "kelm/runtime/last_chance.hpp"

#include <new>

namespace Kelm::Last_Chance {

namespace {
// Holds one process-wide handler pointer, and turns a captured exception into report text by
// rethrowing it and letting the first matching catch clause choose the wording.
Handler_Type The_Handler = nullptr;

std::string Unhandled(std::string_view name, std::string_view message) {
  std::string text = "unhandled exception ";
  text += name;
  if (!message.empty()) {
    text += ": ";
    text += message;
  }
  return text;
}
}  // namespace

void Set_Handler(Handler_Type handler) { The_Handler = handler; }

Handler_Type Handler() { return The_Handler; }

std::string Failure_Text(const std::exception_ptr& occurrence) {
  try {
    // The clauses run from specific to general: Failed is a Kelm::Exception, so after that clause
    // it would gain the "unhandled exception" prefix, and bad_alloc would end up as PROGRAM_ERROR.
    std::rethrow_exception(occurrence);
  } catch (const Failed& failure) {
    return failure.Message();
  } catch (const Kelm::Exception& e) {
    return Unhandled(e.Full_Name(), e.Message());
  } catch (const std::bad_alloc&) {
    return Unhandled("STORAGE_ERROR", "");
  } catch (const std::exception& e) {
    return Unhandled("PROGRAM_ERROR", e.what());
  } catch (...) {
    return Unhandled("PROGRAM_ERROR", "an exception of an unknown kind");
  }
}

}  // namespace Kelm::Last_Chance

// Exceptions shared by every layer: the root Kelm::Exception and the standard
// ones that operations raise. A subsystem derives its own from these.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Kelm {

// The root of every exception the system raises. It carries a message and the
// upper-case full name that the last-chance handler prints ("CONSTRAINT_ERROR",
// "VORN.MEMORY_EXHAUSTED").
class Exception : public std::exception {
 public:
  explicit Exception(std::string message = {}) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  virtual const char* Full_Name() const noexcept { return "KELM.EXCEPTION"; }

 private:
  std::string message_;
};

// Declares an exception class NAME deriving from BASE whose full name is FULL.
#define KELM_DECLARE_EXCEPTION(NAME, BASE, FULL)                          \
  class NAME : public BASE {                                              \
   public:                                                                \
    explicit NAME(std::string message = {}) : BASE(std::move(message)) {} \
    const char* Full_Name() const noexcept override { return FULL; }      \
  }

KELM_DECLARE_EXCEPTION(Constraint_Error, Exception, "CONSTRAINT_ERROR");
KELM_DECLARE_EXCEPTION(Program_Error, Exception, "PROGRAM_ERROR");
KELM_DECLARE_EXCEPTION(Storage_Error, Exception, "STORAGE_ERROR");
KELM_DECLARE_EXCEPTION(Name_Error, Exception, "NAME_ERROR");
KELM_DECLARE_EXCEPTION(Use_Error, Exception, "USE_ERROR");
KELM_DECLARE_EXCEPTION(Status_Error, Exception, "STATUS_ERROR");
KELM_DECLARE_EXCEPTION(End_Error, Exception, "END_ERROR");
// A stated precondition that does not hold; checked in every build.
KELM_DECLARE_EXCEPTION(Assertion_Error, Exception, "ASSERTION_ERROR");

// Checks a stated precondition; a failure is an Assertion_Error, never
// undefined behaviour.
inline void Require(bool condition, const char* what) {
  if (!condition) throw Assertion_Error(what);
}

}  // namespace Kelm

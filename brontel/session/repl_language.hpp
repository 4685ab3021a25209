// What a session and the two runs of brontel ask of the language interface,
// as one interface: the program uses the interface itself (Handle_Language);
// a test puts a language of its own in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "brontel/session/brontel.hpp"
#include "brontel/session/io.hpp"

namespace Brontel::Repl {

class Language {
 public:
  virtual ~Language() = default;
  virtual Handle Create(std::uint32_t core_size) = 0;
  virtual void Finish(Handle& handle) = 0;
  virtual void Set_Timing(Handle handle, bool flag) = 0;
  virtual void Set_Echo(Handle handle, bool flag) = 0;
  // Makes IO the program IO of the handle's instance.
  virtual void Set_IO(Handle handle, IO::Abstraction& io) = 0;
  virtual std::string Current_Module(Handle handle) = 0;
  virtual std::string Type_Of(Handle handle, std::string_view text) = 0;
  virtual std::string Compile(Handle handle, std::string_view text) = 0;
  virtual std::string Evaluate(Handle handle, std::string_view text) = 0;
  virtual Evaluation_Result Evaluate_Line(Handle handle, std::string_view text) = 0;
  virtual void Run_Action(Handle handle, std::string_view text) = 0;
  virtual Diagnostic_Array Compile_File(Handle handle, std::string_view path) = 0;
  virtual void Save_Images(Handle handle) = 0;
  virtual Diagnostic_Array Diagnostics(Handle handle) = 0;
  virtual void Report(Handle handle) = 0;
  // The names in scope in the handle's current module.
  virtual void Iterate_Names(Handle handle, const std::function<void(std::string_view)>& process) = 0;
};

// The language interface itself, over interpreter handles.
Language& Handle_Language();

// Some diagnostic is not a warning.
bool Has_Errors(const Diagnostic_Array& diagnostics);

}  // namespace Brontel::Repl

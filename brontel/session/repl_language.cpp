// The language a session and the runs use in the program: the interface's
// own operations over interpreter handles.
#include "brontel/session/repl_language.hpp"

#include "brontel/session/handles.hpp"

namespace Brontel::Repl {

namespace {

// Set_IO and Iterate_Names reach into the instance themselves, so they come through here and a
// null handle raises Constraint_Error before any dereference.
Handles::Instance& Instance_Of(Handle handle) {
  if (handle.H == nullptr) throw Kelm::Constraint_Error("null access: a handle without an instance");
  return *handle.H;
}

// Holds no state: whatever lasts between calls belongs to the handle passed in. The Brontel::
// qualifiers are needed, since inside the class a plain Report(handle) would find this member and
// call itself without end.
class Interface_Language final : public Language {
 public:
  Handle Create(std::uint32_t core_size) override { return Brontel::Create(core_size, nullptr); }
  // The launcher's runs end its process.
  void Finish(Handle& handle) override { Brontel::Finish_At_Exit(handle); }
  void Set_Timing(Handle handle, bool flag) override { Brontel::Set_Timing(handle, flag); }
  void Set_Echo(Handle handle, bool flag) override { Brontel::Set_Echo(handle, flag); }
  // Only the address is kept, so io must outlive its use by the instance; a session passes its own
  // IO member.
  void Set_IO(Handle handle, IO::Abstraction& io) override { Instance_Of(handle).IO = &io; }
  std::string Current_Module(Handle handle) override { return Brontel::Current_Module(handle); }
  std::string Type_Of(Handle handle, std::string_view text) override { return Brontel::Type_Of(handle, text); }
  std::string Compile(Handle handle, std::string_view text) override { return Brontel::Compile(handle, text); }
  std::string Evaluate(Handle handle, std::string_view text) override { return Brontel::Evaluate(handle, text); }
  Evaluation_Result Evaluate_Line(Handle handle, std::string_view text) override {
    return Brontel::Evaluate_Line(handle, text);
  }
  void Run_Action(Handle handle, std::string_view text) override { Brontel::Run_Action(handle, text); }
  Diagnostic_Array Compile_File(Handle handle, std::string_view path) override {
    return Brontel::Compile_File(handle, path);
  }
  void Save_Images(Handle handle) override { Brontel::Save_Images(handle); }
  Diagnostic_Array Diagnostics(Handle handle) override { return Brontel::Diagnostics(handle); }
  void Report(Handle handle) override { Brontel::Report(handle); }
  // Names are passed on unfiltered; Session::Complete picks those that fit the prefix, sorts them
  // and drops duplicates.
  void Iterate_Names(Handle handle, const std::function<void(std::string_view)>& process) override {
    Handles::Iterate_Names(Instance_Of(handle), process);
  }
};

}  // namespace

Language& Handle_Language() {
  // Built on the first call and shared by every later caller, so the returned reference stays
  // valid until static destruction at exit.
  static Interface_Language language;
  return language;
}


}  // namespace Brontel::Repl

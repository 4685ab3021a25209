// A language for the tests of the session and the runs: typing answers from a
// table, an evaluation plays a program that writes through the handle's
// program IO, and every call is recorded in order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brontel/session/repl_language.hpp"

namespace Fake {

// Answers each request from public fields that a test fills in beforehand, and notes most calls as
// text in Calls so that their order can be compared. The handle arguments are ignored, so all
// handles share one set of fields. Type_Of and Evaluate_Line each replace Last, which Diagnostics
// then returns; the other methods leave it alone. Set_IO has to come before an Evaluate_Line whose
// text is in Programs, as the program writes through that pointer. Set_Echo, Set_IO,
// Current_Module, Diagnostics and Iterate_Names leave no entry in Calls.
class Language final : public Brontel::Repl::Language {
 public:
  // Texts typed: their type, and the diagnostics Type_Of leaves.
  std::map<std::string, std::string> Types;
  std::map<std::string, Brontel::Diagnostic_Array> Type_Diagnostics;
  // Texts evaluated by Evaluate_Line: what the program does, then the result.
  std::map<std::string, std::function<Brontel::Evaluation_Result(Brontel::IO::Abstraction&)>> Programs;
  Brontel::Diagnostic_Array Evaluation_Diagnostics;
  std::vector<std::string> Names;
  std::string Module = "Prelude";
  // Runs: what Evaluate answers (or throws), what Compile_File answers, what Run_Action does.
  std::function<std::string(std::string_view)> Evaluate_Text;
  Brontel::Diagnostic_Array File_Diagnostics;
  std::function<void()> Action;

  std::vector<std::string> Calls;
  // Borrowed from the caller of Set_IO, so it must outlive the programs run through it.
  Brontel::IO::Abstraction* IO = nullptr;
  bool Echo = true;
  bool Timing = false;
  // Create adds one and Finish takes one away, so it is back at 0 once every handle made has been
  // finished.
  int Live_Handles = 0;

  Brontel::Handle Create(std::uint32_t core_size) override {
    Calls.push_back("Create " + std::to_string(core_size));
    ++Live_Handles;
    return Brontel::Handle{};
  }
  void Finish(Brontel::Handle&) override {
    Calls.push_back("Finish");
    --Live_Handles;
  }
  void Set_Timing(Brontel::Handle, bool flag) override {
    Calls.push_back(flag ? "Set_Timing on" : "Set_Timing off");
    Timing = flag;
  }
  void Set_Echo(Brontel::Handle, bool flag) override { Echo = flag; }
  void Set_IO(Brontel::Handle, Brontel::IO::Abstraction& io) override { IO = &io; }
  std::string Current_Module(Brontel::Handle) override { return Module; }
  std::string Type_Of(Brontel::Handle, std::string_view text) override {
    Calls.push_back("Type_Of " + std::string(text));
    const std::string key(text);
    auto d = Type_Diagnostics.find(key);
    // A text without an entry clears Last, so diagnostics of an earlier call don't show up as
    // belonging to this one.
    Last = d == Type_Diagnostics.end() ? Brontel::Diagnostic_Array{} : d->second;
    auto t = Types.find(key);
    return t == Types.end() ? "?" : t->second;
  }
  std::string Compile(Brontel::Handle, std::string_view text) override {
    Calls.push_back("Compile " + std::string(text));
    return "S K " + std::string(text);
  }
  std::string Evaluate(Brontel::Handle, std::string_view text) override {
    Calls.push_back("Evaluate " + std::string(text));
    // Evaluate_Text must be set first: calling an empty std::function throws
    // std::bad_function_call. Run_Action, by contrast, accepts an unset Action.
    return Evaluate_Text(text);
  }
  Brontel::Evaluation_Result Evaluate_Line(Brontel::Handle, std::string_view text) override {
    Calls.push_back("Evaluate_Line " + std::string(text));
    // Set before the program runs, so the diagnostics are in place even when the program throws.
    Last = Evaluation_Diagnostics;
    auto p = Programs.find(std::string(text));
    // A text with no program succeeds with the value "I" and never touches IO.
    if (p == Programs.end()) return Ok_Unit();
    return p->second(*IO);
  }
  void Run_Action(Brontel::Handle, std::string_view text) override {
    Calls.push_back("Run_Action " + std::string(text));
    if (Action) Action();
  }
  Brontel::Diagnostic_Array Compile_File(Brontel::Handle, std::string_view path) override {
    Calls.push_back("Compile_File " + std::string(path));
    return File_Diagnostics;
  }
  void Save_Images(Brontel::Handle) override { Calls.push_back("Save_Images"); }
  Brontel::Diagnostic_Array Diagnostics(Brontel::Handle) override { return Last; }
  void Report(Brontel::Handle) override { Calls.push_back("Report"); }
  void Iterate_Names(Brontel::Handle, const std::function<void(std::string_view)>& process) override {
    // The callback must not add to or remove from Names, which would invalidate this loop's
    // iterators.
    for (const std::string& n : Names) process(n);
  }

  // Writes the text on a handle of the program IO, as the machine's putChar does.
  static void Write(Brontel::IO::Abstraction& io, std::uint32_t handle, std::string_view text) {
    // Going through unsigned char keeps bytes above 127 positive: "\xE9" is put as 233, where a
    // signed char would widen to 0xFFFFFFE9.
    for (unsigned char c : text) io.Put(handle, c);
  }

 private:
  static Brontel::Evaluation_Result Ok_Unit() {
    Brontel::Evaluation_Result r;
    r.Success = true;
    r.Value = "I";
    return r;
  }
  Brontel::Diagnostic_Array Last;
};

inline Brontel::Evaluation_Result Ok(std::string value) {
  Brontel::Evaluation_Result r;
  r.Success = true;
  r.Value = std::move(value);
  return r;
}
inline Brontel::Evaluation_Result Fail(Brontel::Error_Kind kind, std::string message) {
  Brontel::Evaluation_Result r;
  r.Kind = kind;
  r.Message = std::move(message);
  return r;
}

inline Brontel::Errors::Diagnostic Error_At(int line, int column, std::string message) {
  return Brontel::Errors::Diagnostic{{"user input", line, column}, std::move(message), false};
}
// Differs from Error_At only in the last field, Is_Warning.
inline Brontel::Errors::Diagnostic Warning_At(int line, int column, std::string message) {
  return Brontel::Errors::Diagnostic{{"user input", line, column}, std::move(message), true};
}

}  // namespace Fake

// Expression mode and main mode: one handle each, finished on every path
// that answers.
#include "brontel/session/expression_runs.hpp"

#include <string>

#include "kelm/base/exceptions.hpp"
#include "kelm/runtime/crtl_streams.hpp"
#include "kelm/runtime/last_chance.hpp"
#include "kelm/runtime/text_output.hpp"

namespace Brontel::Run {

namespace {

// What a program wrote is sent before a failure is told, and the failure's
// message starts a line of its own at the console; the program's output gets
// no line end it did not write.
void End_Output_Line() {
  namespace Crtl = Kelm::Crtl;
  Crtl::fflush(Crtl::Stdout());
  Crtl::Start_Message_Line();
}

// What a run writes on standard output itself (a value, the machine's
// report): a write that fails fails the run as the program's own does.
template <typename Write>
void Write_Output(Write&& write) {
  try {
    write();
  } catch (const Kelm::Use_Error&) {
    throw Kelm::Last_Chance::Failed(std::string(Kelm::Last_Chance::Standard_Output_Write_Failed));
  }
}

// The two handlers both runs share; an exception of another kind (the
// machine out of memory, say) passes on and leaves the handle as it is, but
// what the program wrote is ended first there too.
template <typename Work>
bool Guarded(Repl::Language& language, Handle& handle, Work&& work) {
  try {
    work();
  } catch (const Compile_Error&) {
    // The diagnostics were echoed as they were reported.
    End_Output_Line();
    language.Finish(handle);
    return false;
  } catch (const Runtime_Error& e) {
    End_Output_Line();
    Kelm::Text_Output::Put_Line_Error(e.what());
    language.Finish(handle);
    return false;
  } catch (const Kelm::Last_Chance::Failed&) {
    // Output that could not be written: the run's own failure, told by the
    // launcher; the handle is finished as for an error.
    try {
      End_Output_Line();
    } catch (...) {
    }
    language.Finish(handle);
    throw;
  } catch (...) {
    // The exception that passes on is the one raised, not a failure to end
    // the line.
    try {
      End_Output_Line();
    } catch (...) {
    }
    throw;
  }
  language.Finish(handle);
  return true;
}

}  // namespace

bool Evaluate_Expression(std::string_view expression, std::uint32_t core_size, Repl::Language& language) {
  Handle handle = language.Create(core_size);
  return Guarded(language, handle, [&] {
    const std::string value = language.Evaluate(handle, expression);
    if (value != "I") Write_Output([&] { Kelm::Text_Output::Put_Line(value); });
  });
}

bool Run_Main(std::string_view main, std::uint32_t core_size, bool report, Repl::Language& language) {
  Handle handle = language.Create(core_size);
  bool compiled = true;
  const bool answered = Guarded(language, handle, [&] {
    language.Set_Timing(handle, report);
    if (Repl::Has_Errors(language.Compile_File(handle, main))) {
      compiled = false;
      return;
    }
    language.Save_Images(handle);
    language.Run_Action(handle, "main");
    if (report) Write_Output([&] { language.Report(handle); });
  });
  return answered && compiled;
}

}  // namespace Brontel::Run

// The life of a process around its main procedure: the last-chance path for
// an exception that nothing handles, finalisation, and the exit through the
// process capability.
#pragma once

#include <functional>

namespace Kelm::Process {

using Main_Procedure = void (*)();

// Runs Main as the process: what escapes it goes through the last-chance path
// (its text to the last-chance handler, then exit status 1); a normal end flushes
// the standard streams, finalises and exits with status 0. It returns only when
// the platform lets the exit call come back.
void Run(Main_Procedure main);

// The exit through the process capability's Exit_Process; a negative status is
// a Constraint_Error.
void Exit(int status);

// Registers a finaliser, run in reverse order when the program's modules are
// finalised at its end.
void Add_Finalizer(std::function<void()> finalizer);

}  // namespace Kelm::Process

// The endpoints of a serving process: the create-endpoint system capability, the
// process's receive queue, and what a receive with nothing queued waits for.
//
// Every endpoint of the process delivers to one receive queue. A capability for an
// endpoint is a kernel endpoint object: a send to it while the process runs (it is
// never waiting in a receive then, in the one thread) answers REQUEST_WOULD_BLOCK.
//
// When the process waits in its receive loop with nothing queued, the host either
// drives restores (the launcher option --restores N: N restore calls on the fixed
// restore endpoint, one each time the queue is empty, then the end of the process
// with status 0), or waits for SIGINT or SIGTERM and then ends the process with
// status 0. SIGINT and SIGTERM are held back from the moment the process is given
// the create-endpoint capability, so that neither ends it in the middle of a message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kelm/host/kernel.hpp"

namespace Kelm::Host::Endpoints {

// The create-endpoint system capability's object. Requests (words):
// - (endpoint low, endpoint high, identifier): creates the endpoint when the
//   process has none of that identifier and answers one capability naming the
//   endpoint and carrying the identifier;
// - none: answers the process's receive capability;
// - anything else (the three-word form that accepts two capabilities included):
//   REQUEST_ERROR.
Object_Ref Make_Create_Endpoint();

// The process's receive queue, made on first use.
std::shared_ptr<Receive_Queue> Process_Queue();
// True when the process created Endpoint.
bool Has_Endpoint(std::uint64_t endpoint);
// The number of endpoints created.
std::size_t Endpoint_Count();

// Drive Count restore calls (Count >= 0); Program names the process in the line
// that reports a refused restore call. Without this call there is no driver.
void Set_Restores(int count, std::string program);
// The restore calls sent so far.
int Restores_Sent();

// How the host ends the process. The default frees the process's capabilities,
// flushes the host's own output and exits with Status; tests put their own.
void Set_Process_End(std::function<void(int status)> end);
// How the host waits for a signal when nothing can arrive otherwise: answers
// the Linux signal that came. The default blocks in sigwait for SIGINT or SIGTERM.
void Set_Signal_Wait(std::function<int()> wait);

// Forgets the queue, the endpoints, the driver and the hooks (for tests).
void Reset();

}  // namespace Kelm::Host::Endpoints

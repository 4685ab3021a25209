// The endpoints of a serving process, its receive queue, the restore driver and
// the wait for a signal that ends a serving process.
#include "kelm/host/endpoints.hpp"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace Kelm::Host::Endpoints {

namespace {

// The fixed identifiers of the restore endpoint and the signal endpoint.
constexpr std::uint64_t Restored_Endpoint = 0x97E05E7B7FF14DD9;
constexpr std::uint64_t Signal_Endpoint = 0x01E64FF278E89D49;

struct State {
  std::shared_ptr<Receive_Queue> queue;
  std::set<std::uint64_t> endpoints;
  bool driving = false;
  int restores_wanted = 0;
  int restores_sent = 0;
  std::string program;
  std::shared_ptr<std::uint32_t> refused;  // the error code of a refused restore call, 0 for none
  std::function<void(int)> end;
  std::function<int()> wait;
  bool signals_held = false;
};

State& The_State() {
  static State* state = new State;  // never destroyed: the end of the process runs inside it
  return *state;
}

void Write_Error(const std::string& line) {
  std::string text = line + "\n";
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(2, at, left);
    if (n <= 0) return;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
}

void Default_End(int status) {
  Kelm::Host::Reset();
  std::fflush(nullptr);
  std::exit(status);
}

void End(int status) {
  State& s = The_State();
  if (s.end) {
    s.end(status);
  } else {
    Default_End(status);
  }
}

sigset_t Ending_Signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

int Default_Wait() {
  const sigset_t set = Ending_Signals();
  int signal_number = 0;
  while (sigwait(&set, &signal_number) != 0) {
  }
  return signal_number;
}

// True when the process asked for Signal_Number to be handled (a handler is set).
bool Handled(int signal_number) {
  struct sigaction action {};
  if (sigaction(signal_number, nullptr, &action) != 0) return false;
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

// The named signal of SIGINT and SIGTERM.
int Named(int signal_number) { return signal_number == SIGINT ? 0 : 1; }

void Queue_Restore(State& s) {
  ++s.restores_sent;
  Host_Message call;
  call.Endpoint = Restored_Endpoint;
  call.Identifier = 0;  // the first object attached to the restore endpoint
  auto refused = s.refused;
  call.On_Reply = [refused](const Reply_Message& reply) {
    if (reply.Error && *refused == 0) *refused = reply.Error_Code == 0 ? 1 : reply.Error_Code;
  };
  Queue_Message(*s.queue, std::move(call));
}

// A receive found the queue empty.
void Idle() {
  State& s = The_State();
  if (s.driving) {
    if (*s.refused != 0) {
      Write_Error(s.program + ": restore call " + std::to_string(s.restores_sent) + " was answered with error " +
                  std::to_string(*s.refused));
      End(1);
      return;
    }
    if (s.restores_sent < s.restores_wanted && s.endpoints.count(Restored_Endpoint) != 0) {
      Queue_Restore(s);
      return;
    }
    End(0);
    return;
  }
  const int signal_number = s.wait ? s.wait() : Default_Wait();
  if (Handled(signal_number) && s.endpoints.count(Signal_Endpoint) != 0) {
    // The process asked to have this signal delivered: a message on its signal endpoint.
    Host_Message message;
    message.Endpoint = Signal_Endpoint;
    message.Words = {Word{1} << Named(signal_number)};
    Queue_Message(*s.queue, std::move(message));
    return;
  }
  End(0);
}

void Hold_Ending_Signals(State& s) {
  if (s.signals_held || s.wait) return;
  const sigset_t set = Ending_Signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  s.signals_held = true;
}

}  // namespace

std::shared_ptr<Receive_Queue> Process_Queue() {
  State& s = The_State();
  if (!s.queue) {
    s.queue = Make_Receive_Queue();
    Set_Idle_Handler(*s.queue, Idle);
  }
  return s.queue;
}

bool Has_Endpoint(std::uint64_t endpoint) { return The_State().endpoints.count(endpoint) != 0; }

std::size_t Endpoint_Count() { return The_State().endpoints.size(); }

Object_Ref Make_Create_Endpoint() {
  // A process given this capability serves: from now on SIGINT and SIGTERM wait
  // for its receive loop, so that neither ends it in the middle of a message.
  if (!The_State().driving) Hold_Ending_Signals(The_State());
  return Make_Operation([](const Request& request, Reply& reply) {
    State& s = The_State();
    if (request.Words.empty()) {
      if (!s.driving) Hold_Ending_Signals(s);
      reply.Send_Cap(As_Object(Process_Queue()));
      return;
    }
    if (request.Words.size() != 3 || request.Accepted_Caps > 1) {
      reply.Send_Error(Invocation_Error::REQUEST_ERROR);
      return;
    }
    const std::uint64_t endpoint = request.Word_64_At(0);
    s.endpoints.insert(endpoint);
    reply.Send_Cap(Make_Endpoint(Process_Queue(), endpoint, request.Word_At(2)));
  });
}

void Set_Restores(int count, std::string program) {
  State& s = The_State();
  s.driving = true;
  s.restores_wanted = count < 0 ? 0 : count;
  s.restores_sent = 0;
  s.program = std::move(program);
  s.refused = std::make_shared<std::uint32_t>(0);
}

int Restores_Sent() { return The_State().restores_sent; }

void Set_Process_End(std::function<void(int)> end) { The_State().end = std::move(end); }

void Set_Signal_Wait(std::function<int()> wait) { The_State().wait = std::move(wait); }

void Reset() {
  State& s = The_State();
  if (s.signals_held) {
    const sigset_t set = Ending_Signals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
  s = State{};
}

}  // namespace Kelm::Host::Endpoints

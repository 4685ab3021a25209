// The handle-signal system capability: named signals over sigaction. A handled
// signal only sets its bit in a pending mask; nothing else is safe to do in a
// signal handler.
#include "kelm/host/signals.hpp"

#include <atomic>
#include <csignal>
#include <utility>

namespace Kelm::Host::Signals {

namespace {

constexpr int Linux_Signals[Named_Signals] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGWINCH, SIGCONT};

std::atomic<Word> pending{0};

extern "C" void Record_Signal(int signal_number) {
  for (Word n = 0; n < Named_Signals; ++n)
    if (Linux_Signals[n] == signal_number) pending.fetch_or(Word{1} << n);
}

bool Set_Action(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // A blocking read of the console goes on after a handled signal.
  action.sa_flags = SA_RESTART;
  return sigaction(signal_number, &action, nullptr) == 0;
}

}  // namespace

int Linux_Signal(Word n) { return n < Named_Signals ? Linux_Signals[n] : -1; }

Word Take_Pending() { return pending.exchange(0); }

bool Queue_Pending(Receive_Queue& queue) {
  const Word mask = Take_Pending();
  if (mask == 0) return false;
  Host_Message message;
  message.Words = {mask};
  message.Endpoint = Signal_Endpoint;
  Queue_Message(queue, std::move(message));
  return true;
}

Object_Ref Make_Handle_Signal() {
  return Make_Operation([](const Request& request, Reply& reply) {
    if (request.Words.empty()) {
      reply.Send_Error(Invocation_Error::MISSING_DATA);
      return;
    }
    const Word n = request.Word_At(0);
    const int signal_number = Linux_Signal(n);
    if (signal_number < 0) {
      reply.Send_Error(Invocation_Error::REQUEST_ERROR);
      return;
    }
    if (request.Words.size() == 1) {
      if (!Set_Action(signal_number, Record_Signal)) reply.Send_Error(Invocation_Error::REQUEST_ERROR);
      return;
    }
    switch (request.Word_At(1)) {
      case 1: {
        const Word bit = Word{1} << n;
        reply.Send_Word((pending.fetch_and(~bit) & bit) != 0 ? 1 : 0);
        return;
      }
      case 2:
        if (!Set_Action(signal_number, SIG_IGN)) reply.Send_Error(Invocation_Error::REQUEST_ERROR);
        return;
      default:
        reply.Send_Error(Invocation_Error::REQUEST_ERROR);
        return;
    }
  });
}

}  // namespace Kelm::Host::Signals

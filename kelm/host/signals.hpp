// The handle-signal system capability over Linux signals: a process asks for
// a named signal (0 to 7) to be handled, ignored, or taken when pending.
#pragma once

#include <cstdint>

#include "kelm/host/kernel.hpp"

namespace Kelm::Host::Signals {

// The named signals of this host and the Linux signals behind them.
inline constexpr Word INTERRUPT = 0;  // SIGINT, the interrupt key in cooked mode
inline constexpr Word TERMINATE = 1;  // SIGTERM
inline constexpr Word HANGUP = 2;     // SIGHUP
inline constexpr Word QUIT = 3;       // SIGQUIT
inline constexpr Word USER_1 = 4;     // SIGUSR1
inline constexpr Word USER_2 = 5;     // SIGUSR2
inline constexpr Word WINDOW_CHANGE = 6;  // SIGWINCH
inline constexpr Word CONTINUE = 7;   // SIGCONT
inline constexpr Word Named_Signals = 8;

// The Linux signal of named signal N; -1 when N is above 7.
int Linux_Signal(Word n);

// The handle-signal capability's object. A message's word 0 is the named
// signal; a second word says what is asked:
// - none: handle it: from now on it no longer has its default effect, and
//   each arrival is recorded as pending;
// - 2: ignore it (SIG_IGN): it has no effect at all;
// - 1: take it: the reply's word 0 is 1 when it was pending (and is no longer), else 0.
// No word is MISSING_DATA; a signal above 7 or another second word is REQUEST_ERROR.
Object_Ref Make_Handle_Signal();

// The named signals that arrived since the last call, as a mask (bit N for
// named signal N), and clears them.
Word Take_Pending();

// The endpoint on which a process receives its handled signals.
inline constexpr std::uint64_t Signal_Endpoint = 0x01E6'4FF2'78E8'9D49;

// When signals are pending, takes them and queues one message on Queue for
// the signal endpoint, the mask in its data word 0; answers whether it did.
// For the receive loop of a process that waits for its signals.
bool Queue_Pending(Receive_Queue& queue);

}  // namespace Kelm::Host::Signals

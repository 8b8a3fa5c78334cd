// Stop signals: noted by the signal handler, handed over by the message pump.
#include "platform/stop_signals.h"

#include <signal.h>

#include <atomic>

#include "platform/common/message_state.h"

namespace tavorin {

namespace platform {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Any thread may take the signal (the audio thread too), so the note is an atomic that
// needs no lock.
std::atomic<int> noted_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
void (*stop_handler)(int) = nullptr;
bool handed_over = false;

void set_disposition(int signal, void (*action)(int)) {
  struct sigaction act {};
  act.sa_handler = action;
  sigemptyset(&act.sa_mask);
  act.sa_flags = SA_RESTART;
  sigaction(signal, &act, nullptr);
}

// Runs inside the signal: only async-signal-safe calls. The signal is blocked while
// this runs, so the raised one is delivered, with its default action, on return.
void note_stop_signal(int signal) {
  if (noted_signal != 0) {
    set_disposition(signal, SIG_DFL);
    raise(signal);
    return;
  }
  noted_signal = signal;
}

}  // namespace

void catch_stop_signals(void (*handler)(int signal)) {
  stop_handler = handler;
  for (int signal : kStopSignals) set_disposition(signal, note_stop_signal);
}

bool stop_signal_noted() { return noted_signal != 0; }

void hand_over_stop_signal() {
  if (noted_signal == 0 || handed_over || !stop_handler) return;
  handed_over = true;
  stop_handler(noted_signal);
}

}  // namespace platform

}  // namespace tavorin

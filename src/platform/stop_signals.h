// The signals that ask the program to stop: SIGINT, SIGTERM and SIGHUP.
#pragma once

namespace tavorin {

namespace platform {

// From this call on, a stop signal is only noted where it arrives; the next message
// pump or pause hands its number to `handler` on the main thread, once, so that the run
// can end in order. Modal dialogs close as if cancelled when one is noted. A second stop
// signal ends the program at once, as it would without a handler: a run busy where it
// never pumps can still be stopped.
void catch_stop_signals(void (*handler)(int signal));

}  // namespace platform

}  // namespace tavorin

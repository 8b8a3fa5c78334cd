// The program as every layer sees it: the screen size the script's header line chose,
// and the requests that end a run of the interpreter. The shell carries the requests
// out; it installs how in `program_hooks` at start-up.
#pragma once

#include <atomic>

#include "engine/errors.h"

namespace tavorin {

struct ProgramState {
  // The engine's state, under its established names.
  int ScreenWidth = 640;
  int ScreenHeight = 480;
  bool restart_requested = false;    // `definereset`: a new engine pass
  bool reset_requested = false;      // the menu's reset: a new run from *start
  std::atomic<bool> closing{false};  // the close was confirmed: every loop ends
  bool debug_mode = false;           // the debug marker file was found at start-up

  // Kept by this implementation alone:
  int engine_pass = 0;  // 1 in the first engine pass, 2 after the first definereset, …
};
extern ProgramState program;

inline int ScreenWidth() { return program.ScreenWidth; }
inline int ScreenHeight() { return program.ScreenHeight; }

// What the shell does for the layers below it.
struct ProgramHooks {
  // Every subsystem's run reset, then the jump to *start.
  void (*reset_run_state)() = [] {};
  // The WM_DESTROY sequence; it ends by throwing ProgramExit{status}, as this default does.
  void (*destroy_main_window)(int status) = [](int status) { throw ProgramExit{status}; };
};
extern ProgramHooks program_hooks;

// `end`, a program's quit reply and a script error leave through the WM_DESTROY sequence.
[[noreturn]] inline void end_program(int status) {
  program_hooks.destroy_main_window(status);
  throw ProgramExit{status};
}

}  // namespace tavorin

// The application record and the program-wide flags of start-up and shutdown.
#pragma once

#include <atomic>
#include <string>

#include "platform/menu.h"

namespace tavorin {

struct AppContext {
  platform::MenuHandle menu = 0;  // the menu bar
  int full_screen = 0;
  int cd_loop = 0, midi_loop = 0, wave_loop = 0, bgm_loop = 0;
  int current_cd_track = -1;
  std::string midi_name, wave_name, bgm_name;
  unsigned last_message = 0;     // id of the last message the window procedure saw
  int mouse_x = 0, mouse_y = 0;  // last click position, or the last key value
};
extern AppContext app;

struct ShellState {
  int ScreenWidth = 640;
  int ScreenHeight = 480;
  int restart_requested = 0;
  int reset_requested = 0;
  std::atomic<int> closing{0};
  int debug_mode = 0;
  int cd_fade_off = 0;
  int menu_removed = 0;  // deletemenu: the window goes without a menu bar
  int engine_pass = 0;   // 1 in the first engine pass, 2 after the first definereset, …
};
extern ShellState shell;

// Convenience names used all over the engine.
inline int ScreenWidth() { return shell.ScreenWidth; }
inline int ScreenHeight() { return shell.ScreenHeight; }

}  // namespace tavorin

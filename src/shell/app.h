// The application record and the shell's own program-wide flags.
#pragma once

#include <string>

#include "platform/menu.h"

namespace tavorin {

struct AppContext {
  platform::MenuHandle menu = 0;  // the menu bar
  bool full_screen = false;
  bool cd_loop = false, midi_loop = false, wave_loop = false, bgm_loop = false;
  int current_cd_track = -1;
  std::string midi_name, wave_name, bgm_name;
};
extern AppContext app;

struct ShellState {
  // The engine's state, under its established names.
  bool cd_fade_off = false;  // config.txt: the CD music stops without its fade

  // Kept by this implementation alone:
  bool menu_removed = false;  // deletemenu: the window goes without a menu bar
};
extern ShellState shell;

}  // namespace tavorin

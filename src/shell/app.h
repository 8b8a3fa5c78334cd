// The application record and the shell's own program-wide flags.
#pragma once

#include <string>

#include "platform/menu.h"

namespace tavorin {

struct AppContext {
  platform::MenuHandle menu = 0;  // the menu bar
  int full_screen = 0;
  int cd_loop = 0, midi_loop = 0, wave_loop = 0, bgm_loop = 0;
  int current_cd_track = -1;
  std::string midi_name, wave_name, bgm_name;
};
extern AppContext app;

struct ShellState {
  int cd_fade_off = 0;   // config.txt: the CD music stops without its fade
  int menu_removed = 0;  // deletemenu: the window goes without a menu bar
};
extern ShellState shell;

}  // namespace tavorin

// The application record and the shell's own program-wide flags.
#pragma once

#include <string>

#include "platform/menu.h"

namespace tavorin {

// The players' loop flags and names are the sound layer's (sound/sound.h, MusicState).
struct AppContext {
  platform::MenuHandle menu = 0;  // the menu bar
  bool full_screen = false;
};
extern AppContext app;

struct ShellState {
  // Kept by this implementation alone:
  bool menu_removed = false;  // deletemenu: the window goes without a menu bar
};
extern ShellState shell;

}  // namespace tavorin

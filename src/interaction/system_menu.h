// Buttons, choices and the system menu: what the waits and the printer call.
#pragma once

namespace tavorin {

struct MenuFlags {
  int rclick_mode = 0;  // -2 during a plain `click`: the right click is ignored
  int rclick_enabled = 1;
  bool abort_text = false;
};
extern MenuFlags menu_flags;

// The right click / Escape in a click wait.
void system_menu();

}  // namespace tavorin

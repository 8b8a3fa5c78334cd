// The input state and what every engine pass and every run reset put back.
#include "interaction/buttons.h"
#include "interaction/choices.h"
#include "interaction/input.h"
#include "interaction/interaction_layer.h"
#include "interaction/system_menu.h"

namespace tavorin {

// Holds the state the waits, traps, click cursors and menu share, and its two resets. An engine
// pass replaces input and traps whole; a run clears the click, skip and auto flags and reloads
// both cursors.
InputState input;
TrapState traps;
ClickCursor ClickCursors[2];
MenuFlags menu_flags;

const char* const kDefaultCursorImages[2] = {":l/3,160,2;cursor0.bmp", ":l/3,160,2;cursor1.bmp"};

void interaction_pass_defaults() {
  // Script settings such as usewheel go too; a run reset keeps them.
  input = InputState{};
  traps = TrapState{};
  buttons_pass_defaults();
  choices_pass_defaults();
  system_menu_pass_defaults();
}

void interaction_run_reset() {
  input.left_click = false;
  input.right_click = false;
  input.skip_mode = false;
  input.automode_on = false;
  input.click_kind = 0;
  system_menu_run_reset();
  for (int n = 0; n < 2; ++n) load_click_cursor(n, kDefaultCursorImages[n], true, 0, 0);
}

}  // namespace tavorin

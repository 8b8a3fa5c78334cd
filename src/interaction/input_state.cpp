// The input state and what every engine pass and every run reset put back.
#include "interaction/input.h"
#include "interaction/interaction_layer.h"
#include "interaction/system_menu.h"

namespace tavorin {

InputState input;
TrapState traps;
ClickCursor ClickCursors[2];
MenuFlags menu_flags;

namespace {

const char* const kDefaultCursorImages[2] = {":l/3,160,2;cursor0.bmp", ":l/3,160,2;cursor1.bmp"};

}  // namespace

void interaction_pass_defaults() {
  input = InputState{};
  traps = TrapState{};
}

void interaction_run_reset() {
  input.left_click = 0;
  input.right_click = 0;
  input.skip_mode = 0;
  input.automode_on = 0;
  input.click_kind = 0;
  for (int n = 0; n < 2; ++n) load_click_cursor(n, kDefaultCursorImages[n], 1, 0, 0);
}

}  // namespace tavorin

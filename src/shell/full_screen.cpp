// Full screen and back: the window covers the monitor and the picture is scaled with
// its aspect kept; the display mode of the desktop never changes. In full screen the
// menu bar is an overlay that shows while the pointer is in the top 20 pixels.
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/movie.h"
#include "shell/window_proc.h"

namespace tavorin {

namespace {

constexpr int kMenuBand = 20;

void show_menu_bar(bool shown) {
  window_state.menu_hidden = !shown;
  platform::set_menu_bar_visible(shown);
  repaint_display();
}

void check_screen_item(int checked, int unchecked) {
  platform::menu_check(app.menu, checked, true);
  platform::menu_check(app.menu, unchecked, false);
}

}  // namespace

void enter_full_screen() {
  check_screen_item(CMD_FULLSCREEN, CMD_WINDOW);
  if (app.full_screen) return;
  pause_movie_for_switch();
  if (!shell.menu_removed) show_menu_bar(false);
  app.full_screen = true;
  platform::set_fullscreen(true);
  repaint_display();
  // As if the pointer stood at the top: the menu bar shows until it moves away.
  follow_pointer_for_menu(1);
  resume_movie_after_switch();
}

void leave_full_screen() {
  if (!shell.menu_removed && window_state.menu_hidden) show_menu_bar(true);
  check_screen_item(CMD_WINDOW, CMD_FULLSCREEN);
  if (!app.full_screen) return;
  pause_movie_for_switch();
  app.full_screen = false;
  platform::set_fullscreen(false);
  repaint_display();
  resume_movie_after_switch();
}

void follow_pointer_for_menu(int y) {
  if (!app.full_screen || shell.menu_removed) return;
  if (y < kMenuBand && window_state.menu_hidden)
    show_menu_bar(true);
  else if (y >= kMenuBand && !window_state.menu_hidden)
    show_menu_bar(false);
}

}  // namespace tavorin

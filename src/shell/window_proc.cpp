// The main window's procedure.
#include "shell/window_proc.h"

#include "engine/program.h"

#include "engine/debug_window.h"
#include "engine/script_image.h"
#include "graphics/plugin_host.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "shell/live_reload.h"
#include "shell/main_menu.h"
#include "shell/movie.h"
#include "sound/sound.h"

namespace tavorin {

ShellWindowState window_state;

namespace {

// The script's cursor is shown only while the pointer is strictly inside the screen.
void update_custom_cursor() {
  if (!window_state.custom_cursor) return;
  int x = 0, y = 0;
  platform::get_pointer(x, y);
  bool inside = 0 < x && x < program.ScreenWidth && 0 < y && y < program.ScreenHeight;
  if (inside == window_state.custom_cursor_shown) return;
  window_state.custom_cursor_shown = inside;
  if (!inside)
    platform::set_standard_cursor();
  else
    show_custom_cursor();
}

void store_position(const platform::Message& m) {
  input.mouse_x = m.x;
  input.mouse_y = m.y;
}

// A click while skip or auto mode runs only ends both modes.
bool click_ends_modes() {
  if (!input.automode_on && !input.skip_mode) return false;
  input.automode_on = false;
  input.skip_mode = false;
  return true;
}

void left_button_released(const platform::Message& m) {
  if (click_ends_modes()) return;
  input.left_click = true;
  store_position(m);
  stop_voice_on_click();
}

void right_button_released(const platform::Message& m) {
  if (click_ends_modes()) return;
  input.right_click = true;
  store_position(m);
}

void character_typed(const platform::Message& m) {
  input.skip_mode = false;
  input.mouse_x = static_cast<int>(m.wparam);
  switch (m.wparam) {
    case 'n':
      platform::post_message(platform::WM_COMMAND, CMD_SKIP);
      break;
    case ' ':
    case '\r':
      input.left_click = true;
      break;
    case 'd':
      if (script.plain_script) open_debug_window();
      break;
    default:
      break;
  }
}

// Alt let go in full screen brings the hidden menu bar back.
void key_released(const platform::Message& m) {
  if (m.wparam != platform::VK_MENU) return;
  if (app.full_screen && window_state.menu_hidden && !shell.menu_removed) {
    window_state.menu_hidden = false;
    platform::set_menu_bar_visible(true);
    repaint_display();
  }
}

// Command 1 from a child control (lparam names it) is a notice whose code becomes the
// last key value; from the menu it is the first font item.
void command_received(const platform::Message& m) {
  int command = static_cast<int>(m.wparam & 0xFFFF);
  if (command == 1 && m.lparam != 0)
    input.mouse_x = static_cast<int>((m.wparam >> 16) & 0xFFFF);
  else
    run_menu_command(command);
}

}  // namespace

void window_proc(const platform::Message& m) {
  input.last_message = m.id;
  if (m.id != platform::WM_TIMER) update_custom_cursor();
  switch (m.id) {
    case platform::WM_KEYDOWN:
    case platform::WM_SYSKEYDOWN:
      break;  // F10 opens nothing here: the toolkit's menu key is switched off
    case platform::WM_KEYUP:
    case platform::WM_SYSKEYUP:
      key_released(m);
      break;
    case platform::WM_CHAR:
      character_typed(m);
      break;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_RBUTTONDOWN:
      store_position(m);
      break;
    case platform::WM_LBUTTONUP:
      left_button_released(m);
      break;
    case platform::WM_RBUTTONUP:
      right_button_released(m);
      break;
    case platform::WM_MOUSEWHEEL:
      input.mouse_x = platform::wheel_delta(m);
      break;
    case platform::WM_MOUSEMOVE:
      store_position(m);
      follow_pointer_for_menu(m.y);
      break;
    case platform::WM_PAINT:
      if (!movie_state.blocking && !plugin_call_busy()) repaint_display();
      break;
    case platform::WM_TIMER:
      poll_players();
      break;
    case platform::WM_COMMAND:
      command_received(m);
      break;
    case platform::WM_CLOSE:
      handle_close_request();
      break;
    case platform::WM_DESTROY:
      destroy_main_window(0);
      break;
    case platform::WM_LIVE_RELOAD:
      reload_script_live();
      break;
    default:
      break;
  }
}

void repaint_display() {
  Surface& display = screen.DisplaySurface;
  if (!display.has_picture()) return;
  platform::repaint_from(display.view(), {0, 0, program.ScreenWidth, program.ScreenHeight});
}

void poll_players() {
  poll_channel_ends();
  poll_cd_loop();
  poll_midi_loop();
  poll_bgm_loop();
  poll_wave_loop();
  poll_movie_loop();
}

}  // namespace tavorin

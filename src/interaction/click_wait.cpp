// The click wait at '@', at '\' and of the `click` command: it ends on a click, Space
// or Enter, the skip key, skip mode, auto mode or autoclick; at '@' and '\' the right
// click opens the system menu and the wheel the lookback.
#include <algorithm>

#include "engine/control_flow.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/scene.h"
#include "interaction/auto_mode.h"
#include "interaction/click_cursor.h"
#include "interaction/input.h"
#include "interaction/system_menu.h"
#include "interaction/wait_trace.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "text/lookback.h"

namespace tavorin {

namespace {

constexpr int kRightClickSubroutine = 2;  // rclick_mode set by `rgosub`
constexpr uint32_t kGlobalFilesAfterMs = 1000;

struct WaitKind {
  const char* trace;
  platform::PlayerWait player;
};

WaitKind wait_kind(int click_kind) {
  if (click_kind == 1) return {"click", platform::PlayerWait::Click};
  if (click_kind == 2) return {"page", platform::PlayerWait::Page};
  return {"plain", platform::PlayerWait::Plain};
}

enum class MenuOutcome { Continue, Leave };

// The right click or Escape at '@' or '\'.
MenuOutcome open_system_menu(CursorArea& saved) {
  // Escape is let go first, so that the menu does not see it as its own key.
  wait_for_key_release(platform::VK_ESCAPE);
  input.right_click = false;
  if (menu_flags.rclick_mode == kRightClickSubroutine && menu_flags.rclick_enabled) {
    restore_cursor_area(saved);
    input.click_kind = 0;
  }
  system_menu();
  input.hide_window_asked = false;  // a press in the menu was the menu's
  if (calls.rgosub_pending || interp.menu_reset_requested || menu_flags.abort_text)
    return MenuOutcome::Leave;
  return MenuOutcome::Continue;
}

// Only a wheel message handled in this pass counts: the last-message record outlives
// the lookback, and would open it again at every pass until another message came.
bool wheel_turned_away(bool handled) {
  return handled && input.last_message == platform::WM_MOUSEWHEEL && input.mouse_x > 0;
}

void play_click_voice(int click_kind) {
  const std::string& voice = input.click_voice[click_kind == 2 ? 1 : 0];
  if (!voice.empty() && !input.skip_mode) play_system_sound(voice);
}

// The timer whose handler polls the players (music loops, channel and movie ends).
constexpr int kPlayerPollTimer = 1;
// How long a pass may wait when neither the players nor the pictures have anything
// due: the cursor's cells, a key or a click still end the pause at once.
constexpr int32_t kQuietPassMs = 50;

// How long this pass may wait for input before a step of the wait falls due: the
// cursor's next cell, the pictures' next cell, the write of the global files, the end
// of the autoclick; at most the idle pass, or the quiet pass when the players' timer
// has nothing to poll (`timer_quiet`). Auto mode looks at its voice every pass.
uint32_t idle_pause(uint32_t t0, bool files_written, const Surface& cursor, bool& timer_quiet) {
  timer_quiet = false;
  if (input.automode_on) return 0;
  int32_t pictures = ms_until_pictures_due();
  timer_quiet = timer_polls_idle() && pictures != 0;
  int32_t pause = timer_quiet ? kQuietPassMs : int32_t(kIdlePassMs);
  auto until = [&](int32_t ms) { pause = std::min(pause, std::max<int32_t>(ms, 0)); };
  if (pictures > 0) until(pictures);
  if (!files_written) until(int32_t(kGlobalFilesAfterMs) + 1 - platform::elapsed_ms(t0));
  if (input.autoclick_on) until(input.autoclick_ms - platform::elapsed_ms(t0));
  if (input.click_kind != 0) {
    int32_t cell = ms_until_next_cell(cursor);
    if (cell >= 0) until(cell);
  }
  return uint32_t(pause);
}

// The loop of the wait; returns the result for the trace and whether the closing
// steps (voice, cursor) are to run.
const char* wait_loop(CursorArea& saved, bool& closing_steps) {
  const int kind = input.click_kind;
  ClickCursor& cursor = cursor_for_kind(kind);
  uint32_t t0 = platform::now_ms();
  bool global_files_written = false;
  closing_steps = true;
  if (program.reset_requested) return "reset";
  for (;;) {
    if (!global_files_written &&
        platform::elapsed_ms(t0) > static_cast<int32_t>(kGlobalFilesAfterMs)) {
      global_files_written = true;
      input_hooks.write_global_files();
    }
    if (input.automode_on && automode_due(t0)) return "auto";
    if (input.autoclick_on && platform::elapsed_ms(t0) >= input.autoclick_ms) return "autoclick";
    bool timer_quiet = false;
    uint32_t pause = idle_pause(t0, global_files_written, cursor.picture, timer_quiet);
    platform::pause_for_input(pause, timer_quiet ? kPlayerPollTimer : 0);
    bool handled = platform::pump_messages_no_pause() != 0;
    if (!input.autoclick_on) {
      if (input.left_click) {
        input.left_click = false;
        return "click";
      }
      if (skip_key_down()) return "skip";
      if (input.skip_mode) return "skip";
    }
    if (input.click_kind != 0) {
      if (!input.autoclick_on && (input.right_click || platform::key_down(platform::VK_ESCAPE))) {
        if (open_system_menu(saved) == MenuOutcome::Leave) {
          closing_steps = false;
          return "menu";
        }
      }
      if (wheel_turned_away(handled)) {
        open_lookback();
        input.hide_window_asked = false;
      }
      if (input.hide_window_asked) hide_window_on_request();
    }
    animate_pictures();
    if (input.click_kind != 0)
      animate_click_cursor(cursor.picture, saved, input.cursor_x, input.cursor_y);
    if (program.reset_requested) {
      closing_steps = false;
      return "reset";
    }
  }
}

}  // namespace

void click_wait() {
  const int kind = input.click_kind;
  const WaitKind names = wait_kind(kind);
  trace_wait_start(names.trace);
  // Without a window no player can answer (tests of other parts, tools): nothing to wait for.
  if (!platform::window_exists()) {
    input.click_kind = 0;
    trace_wait_end(names.trace, "no window");
    return;
  }
  calls.rgosub_pending = false;
  platform::pump_messages_no_pause();
  discard_click_messages();
  input.left_click = false;
  input.right_click = false;
  input.hide_window_asked = false;
  if (!input.autoclick_on && (skip_key_down() || input.skip_mode)) {
    input.click_kind = 0;
    trace_wait_end(names.trace, "skip");
    return;
  }
  platform::player_wait_begins(names.player);
  CursorArea saved;
  if (kind != 0)
    save_cursor_area(saved, cursor_for_kind(kind).picture, input.cursor_x, input.cursor_y);
  bool closing_steps = true;
  const char* result = wait_loop(saved, closing_steps);
  platform::player_wait_ends();
  if (closing_steps) {
    play_click_voice(kind);
    if (kind != 0) restore_cursor_area(saved);
  }
  input.click_kind = 0;
  trace_wait_end(names.trace, result);
}

}  // namespace tavorin

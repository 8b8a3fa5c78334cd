// Input waits, clicks, skip and auto mode, timed waits, timers and traps.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/surface.h"
#include "platform/messages.h"

namespace tavorin {

// The picture drawn at a click wait: index 0 at '@', 1 at '\'.
struct ClickCursor {
  Surface picture;
  std::string image;     // the image string it was loaded from (255 bytes at most)
  bool relative = true;  // offsets count from the text cursor; false: screen positions
  int x = 0, y = 0;
};

struct InputState {
  // The engine's state, under its established names.
  bool left_click = false;
  bool right_click = false;
  bool skip_mode = false;
  bool automode_on = false;
  bool automode_allowed = false;
  int automode_time = 1000;
  bool autoclick_on = false;
  int autoclick_ms = 0;
  int click_kind = 0;  // 0 plain, 1 at '@', 2 at '\'
  int cursor_x = 0, cursor_y = 0;
  int return_value = 0;
  std::string click_voice[2];  // [0] after '@' and plain waits, [1] after '\'
  bool ctrl_alt_skip = false;
  bool use_wheel = false;
  bool use_esc_space = false;
  uint32_t timer_base = 0;
  // What the window procedure saw last.
  unsigned last_message = 0;     // the id of the last message it handled
  int mouse_x = 0, mouse_y = 0;  // the last click's position, or the last key's value

  // Kept by this implementation alone:
  int automode_min = 0, automode_max = 10000;  // limits of the auto-mode speed dialog
  int last_text_characters = 0;                // characters of the last text, for auto mode
  bool function_keys_as_buttons = false;       // a button wait watches F1…F12: F10 is swallowed
  bool hide_window_asked = false;              // a pad's hide-window button, for the waits
};
extern InputState input;

struct TrapState {
  std::string trap_label;  // "" = off
  int trap_state = 0;      // 0 armed, 1 stopped, 2 stopped and triggered
  bool trap_right = false;
  bool trap_skip = false;
  bool timertrap_on = false;
  std::string timertrap_label;
  int timertrap_state = 0;
  uint32_t timertrap_deadline = 0;
};
extern TrapState traps;

extern ClickCursor ClickCursors[2];
// The cursors of every run until `setcursor` or `abssetcursor` gives others.
extern const char* const kDefaultCursorImages[2];

// What the waits ask of the layers above them (filled in at start-up by connect_layers).
struct InputHooks {
  // A wait for the player writes the global files once it has lasted a second.
  void (*write_global_files)() = [] {};
  // The slot menu's saving and loading (slot numbers from 1): true when done.
  bool (*save_slot)(int slot) = [](int) { return false; };
  bool (*load_slot)(int slot) = [](int) { return false; };
  // The time of the slot's save file (seconds since 1970), or -1 when there is none.
  long long (*slot_file_time)(int slot) = [](int) { return -1LL; };
  int (*slot_count)() = [] { return 9; };
  // The small picture of the screen beside the slot's save (a path on disk), or "".
  std::string (*slot_picture)(int slot) = [](int) { return std::string(); };
};
extern InputHooks input_hooks;

// Ctrl is down (with Alt too after `ctrlalt`): text and effects are skipped meanwhile.
bool skip_key_down();
// Removes queued left-button releases and typed characters, which a new wait must not see.
void discard_click_messages();
// How long a pass of a wait may wait for input on the desktop when nothing else is
// due: the time-outs, animations and key repeats of the waits stay within a hundredth
// of a second, and a wait left alone wakes the processor a hundred times a second at
// most. Headless runs and the plain paths pause 2 ms a pass as the waits always did.
constexpr uint32_t kIdlePassMs = 10;
// One pass of a wait's pump: a 2 ms pause (on the desktop, while nothing is due, until
// input comes or 10 ms), then at most one message handled. Returns
// that message (kept in `storage`), or null when none was waiting.
const platform::Message* pump_and_keep_message(platform::Message& storage);
// The key is down (window in front), or `handled`, the message this pass of a wait
// handled, pressed it: a press and release that came together still count.
bool key_pressed(int vk, const platform::Message* handled);
// Pumps messages until the key is let go, a reset is asked for, or `max_ms` have passed
// (-1: no limit).
void wait_for_key_release(int vk, int max_ms = -1);
void click_wait();
void timed_wait(int ms, bool breakable);
// The trap check the interpreter loop makes before each statement while a trap is
// armed.
void check_set_traps();
inline bool traps_armed() { return traps.timertrap_on || !traps.trap_label.empty(); }
inline void check_traps() {
  if (traps_armed()) check_set_traps();
}

// Loads cursor picture n (0 or 1) from an image string and keeps the string.
void load_click_cursor(int n, const std::string& image, bool relative, int x, int y);

}  // namespace tavorin

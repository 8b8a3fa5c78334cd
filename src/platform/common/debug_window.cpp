// The modeless debug window: its text and check box, shown by the backend.
#include "platform/common/backend.h"
#include "platform/common/debug_window_state.h"

namespace tavorin {

namespace platform {

// Keeps the debug window's state in one shared object, changed before the backend is told. The
// open flag guards the calls: a second open or close does nothing, and the check box reads as
// unchecked while the window is closed.
DebugWindowState debug_window;

void open_debug_window(const std::string& title, const std::string& check_label) {
  if (debug_window.open) return;
  // The text starts empty, so any set while the window was closed is dropped here.
  debug_window = DebugWindowState{true, title, check_label, ""};
  backend().show_debug_window();
}

bool debug_window_open() { return debug_window.open; }

void set_debug_window_text(const std::string& text) {
  debug_window.text = text;
  if (debug_window.open) backend().debug_text_changed();
}

std::string debug_window_text() { return debug_window.text; }

bool debug_window_checked() { return debug_window.open && backend().debug_check_box(); }

void close_debug_window() {
  if (!debug_window.open) return;
  debug_window.open = false;
  backend().hide_debug_window();
}

}  // namespace platform

}  // namespace tavorin

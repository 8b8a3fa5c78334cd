// The debug window's shared state.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

struct DebugWindowState {
  bool open = false;
  std::string title, check_label, text;  // Shift-JIS
};
extern DebugWindowState debug_window;

}  // namespace platform

}  // namespace tavorin

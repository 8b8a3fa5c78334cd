// The text field's shared state.
#pragma once

#include <string>

#include "platform/display.h"

namespace tavorin {

namespace platform {

struct TextFieldState {
  bool open = false;
  Rect area;
  int font_width = 0, font_height = 0;
  std::string text;  // Shift-JIS: the text it opened with, or the headless answer
};
extern TextFieldState text_field;

// Cuts Shift-JIS text to `max_bytes` without splitting a character.
std::string cut_at_character(const std::string& sjis, size_t max_bytes);

}  // namespace platform

}  // namespace tavorin

// draw_text_line: the layout routine with which choices, the system menu, the save and
// load menu and text buttons draw their items into the window.
#pragma once

#include <string>

namespace tavorin {

struct InclusiveRect;

// The font and tint of the system menu (the menu sets them from its MenuStyle).
struct MenuTextStyle {
  int font_w = 26, font_h = 26;
  int pitch_x = 26, pitch_y = 28;
  int bold = 0, shadow = 0;
  int tint = 0x999999;  // 0xRRGGBB
};
extern MenuTextStyle menu_text_style;
// Set once the tinted backdrop of menu mode is on the screen; whoever clears the text
// layers during a menu clears it, so the next item redraws the backdrop.
extern bool menu_backdrop_drawn;

// Draws `text` (Shift-JIS) in `colour` (0xRRGGBB) from (column, line); a negative
// column or line is an absolute pixel position (negated). Returns the number of
// characters drawn, counted up to `columns`. A character whose cell lies outside the
// clip rectangle ends the line there.
int draw_text_line(const std::string& text, int& column, int& line, int colour);

// Multiplies the rectangle of SceneSurface (clipped to the screen) by the menu tint
// and marks the window as shown.
void tint_screen_rect(const InclusiveRect& area);

}  // namespace tavorin

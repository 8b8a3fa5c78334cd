// The text window: its state record, the text settings beside it, and the operations
// the printer, the layout and the other subsystems use on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tavorin {

struct TextWindow {
  int text_x = 21, text_y = 16;
  int columns = 23, lines = 16;
  int font_w = 26, font_h = 26;
  int pitch_x = 26, pitch_y = 28;
  int speed = 20;  // ms per character; 0 = at once; -1 = the speed chosen in the menu
  int bold = 1, shadow = 1;
  int win_color = 0x999999;  // 0xRRGGBB, or -1 when win_image is the background
  Surface win_image;
  int win_x1 = 0, win_y1 = 0, win_x2 = 640, win_y2 = 480;  // inclusive corners
  int cur_col = 0, cur_line = 0;
  int vertical = 0, vertical_next = 0;
  std::string face;
  int text_color[3] = {255, 255, 255};  // red, green, blue
  int textmode = 1;
  int erase_mode = 1;
  bool erase_keep_standing = false;
  bool shown = false;  // WindowInScene and WindowBack are the scene's (SceneState)
  bool hidden = false, text_suppressed = false;
  int effect_no = 1, effect_ms = 0;
  std::string effect_mask;
  bool shadow_offset_set = false;
  int shadow_dx = 0, shadow_dy = 0;
};
extern TextWindow text_window;

struct TextSettings {
  uint32_t ColorTable[256] = {};  // 0xRRGGBB
  std::vector<int> WindowChips;
  std::string default_face;  // Shift-JIS
  std::string chosen_face;
  bool ruby_on = false;
  int ruby_w = -1, ruby_h = -1;
  std::string ruby_face;
  bool menu_mode = false;
};
extern TextSettings text_settings;

// The page is empty again: cursor home, text layers cleared, the chosen face in force,
// and the bare window shown again when it was on the screen.
void clear_text_page();
// Draws one character cell (two bytes) with its top-left corner at (x, y) into the
// text layers and DisplaySurface, with the window's font, colour, bold and shadow.
void draw_glyph(int x, int y, const char* two_bytes);

// The window rectangle as an inclusive rectangle widened by `extra` pixels to the
// right and bottom (the window effect areas use 1 or 2).
InclusiveRect window_rect(int extra);
// Puts the window on the screen when it is not: it joins the scene, the screen is
// recomposed and the window effect runs over the window rectangle.
void show_text_window();
// Copies the window rectangle of DisplaySurface to the screen.
void present_window_rect();
// Shows `area` of the freshly composed scene on the screen without a transition.
void refresh_with_instant_effect(const InclusiveRect& area);

// Start values of the window and its settings (engine pass) and the run reset.
void reset_text_window();

// The printer's window font: the current face, the cell size, bold and direction,
// made at the start of every print call and after every wait inside one.
void create_window_font();
// The default face (`defaultfont`) becomes the chosen and the current face of the text
// window.
void use_default_font_face();

}  // namespace tavorin

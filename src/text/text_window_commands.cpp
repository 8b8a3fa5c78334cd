// Commands of the text window: geometry, background, font, colours, effect, visibility.
#include <algorithm>

#include "engine/errors.h"
#include "engine/program.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "graphics/effects.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "platform/platform.h"
#include "text/lookback_hooks.h"
#include "text/text_commands.h"
#include "text/text_window.h"
#include "text/window_compose.h"

namespace tavorin {

namespace {

// Script commands read their operands straight from the script at ScriptPos, so the order of the
// reads is the command syntax and must not be rearranged. The results go into text_window,
// text_settings and the scene flags. Commands that change what is visible then recompose the scene
// and run an effect over the affected area. Each handler is reached by the name registered at the
// end.
const char* script_here() { return script.ScriptImage.c_str() + script.ScriptPos; }

// A '#rrggbb' literal at the read position (the caller has seen the '#').
int read_hex_literal() {
  // The colour digits start after the '#', and the position then moves over the '#' and six
  // digits: from 10 to 17 for #ff8000.
  int colour = read_color(script_here() + 1);
  script.ScriptPos += 7;
  skip_blanks();
  return colour;
}

void repaint_whole_screen() {
  platform::invalidate_window();
  if (screen.DisplaySurface.has_picture())
    platform::repaint_from(screen.DisplaySurface.view(), {0, 0, ScreenWidth(), ScreenHeight()});
}

// The window background: a colour with four corner operands, or an image whose size
// gives the rectangle from two corner operands. Without `with_rect` no corners are read.
void read_window_background(bool with_rect) {
  TextWindow& w = text_window;
  skip_blanks();
  if (script_byte() == '#') {
    w.win_color = read_hex_literal();
    surface_free(w.win_image);
    // The setwindow2 path stops here, so the old corners stay in force.
    if (!with_rect) return;
    expect_comma();
    w.win_x1 = read_int_expr();
    expect_comma();
    w.win_y1 = read_int_expr();
    expect_comma();
    w.win_x2 = read_int_expr();
    expect_comma();
    w.win_y2 = read_int_expr();
    return;
  }
  std::string image = read_string_operand();
  // -1 lies outside 0xRRGGBB and tells draw_frame to use win_image instead of a tint.
  w.win_color = -1;
  load_image(w.win_image, image);
  if (!with_rect) return;
  expect_comma();
  w.win_x1 = read_int_expr();
  expect_comma();
  w.win_y1 = read_int_expr();
  // Corners are inclusive, hence the minus one: win_x1 = 10 with an image 200 wide gives win_x2 =
  // 209.
  w.win_x2 = w.win_x1 + w.win_image.dib.width - 1;
  w.win_y2 = w.win_y1 + w.win_image.dib.height - 1;
}

void set_window(bool keep_log) {
  TextWindow& w = text_window;
  // The old window must leave the screen while its old rectangle is still stored; the operands
  // below overwrite it. Forcing makes this happen even with erase_mode 0. Since shown is then
  // false, clear_text_page does not bring the window back.
  hide_window_for_change(true);
  clear_text_page();
  if (!keep_log) lookback_clear();
  w.text_x = read_int_expr();
  expect_comma();
  w.text_y = read_int_expr();
  expect_comma();
  w.columns = read_int_expr();
  expect_comma();
  w.lines = read_int_expr();
  if (w.columns < 0 || w.lines < 0)
    report_error(platform::sjis("エラー"),
                 platform::sjis("setwindowの縦横文字数指定が間違っています。"));
  expect_comma();
  w.font_w = read_int_expr();
  expect_comma();
  w.font_h = read_int_expr();
  expect_comma();
  // The operand is the gap between cells, not the pitch: font_w 26 and a gap of 2 give pitch_x 28.
  // The font size must therefore be read first.
  w.pitch_x = w.font_w + read_int_expr();
  expect_comma();
  w.pitch_y = w.font_h + read_int_expr();
  expect_comma();
  w.speed = read_int_expr();
  expect_comma();
  w.bold = read_int_expr();
  expect_comma();
  w.shadow = read_int_expr();
  expect_comma();
  read_window_background(true);
  repaint_whole_screen();
}

void cmd_setwindow() { set_window(false); }
void cmd_setwindow3() { set_window(true); }

void cmd_setwindow2() {
  TextWindow& w = text_window;
  // With both flags down, the first composition restores the scene under the window, so the new
  // background is not laid over the old one. The rectangle does not change, and the page text and
  // cursor are kept.
  scene.WindowInScene = w.shown = false;
  mark_dirty(w.win_x1, w.win_y1, w.win_x2, w.win_y2);
  InclusiveRect dirty = screen.DirtyRect;
  compose_scene(&dirty);
  read_window_background(false);
  // The window is drawn directly into the scene picture, still without an effect; the instant
  // effect below brings the result to the screen.
  compose_text_window(screen.SceneSurface, window_rect(0));
  scene.WindowInScene = w.shown = true;
  mark_dirty(w.win_x1, w.win_y1, w.win_x2, w.win_y2);
  dirty = screen.DirtyRect;
  run_effect(1, 0, std::string(), &dirty);
  repaint_whole_screen();
}

// The face in use stays as it is until clear_text_page or text_run_reset copies the chosen one.
void cmd_setfont() { text_settings.chosen_face = read_string_operand(); }
void cmd_defaultfont() { text_settings.default_face = read_string_operand(); }

void cmd_setcolor() {
  int n = read_int_expr();
  // The number indexes the 256 entries of ColorTable, so 0 and 255 are both valid.
  if (n < 0 || n > 255)
    report_error(platform::sjis("エラー"), platform::sjis("setcolorの番号は0-255です"));
  expect_comma();
  skip_blanks();
  text_settings.ColorTable[n] =
      static_cast<uint32_t>(script_byte() == '#' ? read_hex_literal() : read_color(script_here()));
}

void cmd_shadedistance() {
  TextWindow& w = text_window;
  w.shadow_dx = read_int_expr();
  expect_comma();
  w.shadow_dy = read_int_expr();
  // From now on draw_text_layer uses the offset shadow instead of the one to the right. An offset
  // of 0,0 also counts as set, and the flag stays until reset_text_window.
  w.shadow_offset_set = true;
}

void cmd_windowback() { scene.WindowBack = true; }
// Chips accumulate over repeated calls, and texton and textoff switch the whole list.
void cmd_windowchip() { text_settings.WindowChips.push_back(read_int_expr()); }

void cmd_windoweffect() {
  TextWindow& w = text_window;
  w.effect_no = read_int_expr();
  // Effect 1 takes no more operands, and the earlier time and mask remain stored: after 10,500 a
  // plain 1 leaves effect_ms at 500.
  if (w.effect_no == 1) return;
  expect_comma();
  w.effect_ms = read_int_expr();
  if (w.effect_no == 15 || w.effect_no == 18) {
    expect_comma();
    w.effect_mask = read_string_operand();
  }
}

void cmd_texton() {
  TextWindow& w = text_window;
  // The chips become visible before the scene is composed, so they are part of the same picture as
  // the window.
  for (int chip : text_settings.WindowChips) set_sprite_visible(chip, 1);
  scene.WindowInScene = true;
  compose_scene(nullptr);
  InclusiveRect area = window_rect(0);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, &area);
}

void cmd_textoff() {
  for (int chip : text_settings.WindowChips) set_sprite_visible(chip, 0);
  hide_window_for_change(true);
}

// Hiding affects the text alone: compose_text_window still draws the frame, so the window stays in
// place without its characters.
void set_hidden(bool hidden) {
  TextWindow& w = text_window;
  w.hidden = hidden;
  InclusiveRect area = window_rect(1);
  compose_scene(&area);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, &area);
}

void cmd_texthide() { set_hidden(true); }
void cmd_textshow() { set_hidden(false); }

void cmd_textmode() {
  int mode = read_int_expr();
  // The window goes before the new mode is stored. This call does not force, so with erase_mode 0
  // it stays on the screen.
  if (text_window.shown) hide_window_for_change();
  text_window.textmode = mode;
}

void cmd_erasetextwindow() {
  TextWindow& w = text_window;
  int n = read_int_expr();
  w.erase_mode = n;
  w.erase_keep_standing = false;
  // Mode 2 erases like mode 1 and is told apart by the extra flag: 2 is stored as erase_mode 1
  // with erase_keep_standing true, 0 as erase_mode 0 with it false.
  if (n == 2) {
    w.erase_mode = 1;
    w.erase_keep_standing = true;
  }
}

}  // namespace

void register_text_window_commands() {
  register_commands({
      {"setwindow", cmd_setwindow},
      {"setwindow3", cmd_setwindow3},
      {"setwindow2", cmd_setwindow2},
      {"setfont", cmd_setfont},
      {"defaultfont", cmd_defaultfont},
      {"setcolor", cmd_setcolor},
      {"shadedistance", cmd_shadedistance},
      {"windowback", cmd_windowback},
      {"windowchip", cmd_windowchip},
      {"windoweffect", cmd_windoweffect},
      {"texton", cmd_texton},
      {"textoff", cmd_textoff},
      {"texthide", cmd_texthide},
      {"textshow", cmd_textshow},
      {"textmode", cmd_textmode},
      {"erasetextwindow", cmd_erasetextwindow},
  });
}

}  // namespace tavorin

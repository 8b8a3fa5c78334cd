// The text window's state, its start values, the page clear and the window on screen.
#include "text/text_window.h"

#include <algorithm>
#include <cstring>

#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/scene.h"
#include "platform/platform.h"
#include "text/lookback.h"
#include "text/page_refresh.h"
#include "text/printer.h"
#include "text/printer_state.h"
#include "text/text_layer.h"
#include "text/text_out.h"

namespace tavorin {

// Holds the window state and settings as two globals that the printer, the layout and the commands
// share. The reset functions give them start values, and clear_text_page empties a page between
// texts. Showing works through the scene: show_text_window raises WindowInScene, recomposes, then
// runs the window effect, while shown itself is set by draw_frame when the frame is drawn.
TextWindow text_window;
TextSettings text_settings;

InclusiveRect window_rect(int extra) {
  const TextWindow& w = text_window;
  return {w.win_x1, w.win_y1, w.win_x2 + extra, w.win_y2 + extra};
}

void present_window_rect() {
  const TextWindow& w = text_window;
  // The right and bottom edges are exclusive here, so win_x2 = 100 gives 102 and repaints up to
  // column 101, one past the inclusive corner.
  platform::Rect r{std::max(0, w.win_x1), std::max(0, w.win_y1),
                   std::min(ScreenWidth(), w.win_x2 + 2), std::min(ScreenHeight(), w.win_y2 + 2)};
  if (r.right <= r.left || r.bottom <= r.top || !screen.DisplaySurface.has_picture()) return;
  platform::repaint_from(screen.DisplaySurface.view(), r);
}

void refresh_with_instant_effect(const InclusiveRect& area) {
  compose_scene(&area);
  run_effect(1, 0, std::string(), &area);
}

void show_text_window() {
  TextWindow& w = text_window;
  if (w.shown) return;
  scene.WindowInScene = true;
  compose_scene(nullptr);
  InclusiveRect area = window_rect(1);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, &area);
}

void clear_text_page() {
  text_out_page_end();
  TextWindow& w = text_window;
  w.cur_col = w.cur_line = 0;
  clear_text_layers();
  w.face = text_settings.chosen_face;
  if (w.shown) {
    refresh_window_without_text();
    w.shown = scene.WindowInScene = true;
  }
}

void reset_text_window() {
  text_window = TextWindow{};
  // An inclusive corner equal to the screen width lies one column outside; clip_to cuts it back,
  // for example from 640 to 639.
  text_window.win_x2 = ScreenWidth();
  text_window.win_y2 = ScreenHeight();
  text_settings = TextSettings{};
  text_settings.default_face = platform::sjis("ＭＳ ゴシック");
  text_settings.chosen_face = text_settings.default_face;
  text_window.face = text_settings.chosen_face;
}

void text_pass_defaults() {
  reset_text_window();
  reset_printer_state();
  lookback_pass_defaults();
  text_out_forget_page();
}

// Geometry, colours, effect and the chosen face survive this reset, unlike reset_text_window,
// which rebuilds both records.
void text_run_reset() {
  TextWindow& w = text_window;
  w.face = text_settings.chosen_face;
  w.bold = w.shadow = 1;
  w.textmode = 1;
  w.erase_mode = 1;
  w.erase_keep_standing = false;
  w.shown = scene.WindowInScene = false;
  w.hidden = w.text_suppressed = false;
  w.cur_col = w.cur_line = 0;
  printer_run_reset();
  lookback_run_reset();
  text_out_forget_page();
}

// Setting both faces makes the change immediate instead of waiting for the next page clear.
void use_default_font_face() {
  text_settings.chosen_face = text_settings.default_face;
  text_window.face = text_settings.default_face;
}

}  // namespace tavorin

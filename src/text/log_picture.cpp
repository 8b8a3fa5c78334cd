// Log pictures: a text laid out as the text window lays out a page, drawn into a
// sprite's picture, per colour the text on black and beside it the mask.
#include "text/log_picture.h"

#include <algorithm>

#include "engine/errors.h"
#include "graphics/scene.h"
#include "platform/text_encoding.h"
#include "text/glyph_render.h"
#include "text/page_replay.h"
#include "text/ruby.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Lays one text out once per colour plus once for a mask, and joins the results into a single wide
// picture. build_log_picture takes the size of one cell from log_cell_size, draws the mask, then
// redraws one work cell for each colour and copies both side by side. Face, font size, pitch and
// shadow are read from text_window during the call, so a caller that wants other metrics has to
// set them before it and restore them afterwards.
constexpr size_t kRubyBytesDrawn = 99;

void fill_picture(Surface& s, uint8_t value) {
  std::fill(s.dib.pixels.begin(), s.dib.pixels.end(), value);
}

void render_log_text(Surface& picture, const std::string& text, const int rgb[3]) {
  const TextWindow& w = text_window;
  GlyphFont font =
      open_glyph_font(w.face, w.font_w, w.font_h, w.bold != 0, w.bold != 0, w.vertical != 0);
  ShadowRule shadow{w.shadow != 0, w.shadow_offset_set, w.shadow_dx, w.shadow_dy};
  PageReplay replay;
  replay.byte_pairs = true;
  replay.ruby_limit = kRubyBytesDrawn;
  replay.ruby_must_close = true;
  replay.missing_ruby_close = [] {
    report_error(platform::sjis("エラー"), platform::sjis("ルビの(の後に/と)がありません。"));
  };
  replay.character = [&](int x, int y, const char* bytes, int length) {
    const uint8_t* coverage = glyph_coverage(font, bytes, length);
    if (coverage) composite_on_picture(picture, coverage, w.font_w, w.font_h, x, y, rgb, shadow);
  };
  replay.ruby = [&](int x, int y, const std::string& ruby, int span) {
    draw_ruby_on(RubyTarget::Picture, &picture, x, y, ruby, span, rgb);
  };
  replay_page(text, replay);
}

// Copies a whole work picture into `target` at column `x`.
void put_cell(Surface& target, const Surface& cell, int x) {
  surface_copy(target, x, 0, cell.dib.width, cell.dib.height, cell, 0, 0);
}

}  // namespace

// 1LL widens the products before they are multiplied, so a huge pitch or column count reaches the
// cap check unwrapped. Pitch 26 with 20 columns gives 522 pixels before any shadow.
LogCellSize log_cell_size() {
  const TextWindow& w = text_window;
  long long width = 1LL * w.pitch_x * w.columns + 2;
  long long height = 1LL * w.pitch_y * w.lines + 2;
  if (w.shadow && w.shadow_offset_set) {
    width += w.shadow_dx;
    height += w.shadow_dy;
  } else if (w.shadow) {
    width += 1;
  }
  return {width, height};
}

// Freeing the target first means that each early return leaves it without a picture. With two
// colours and cells 522 wide the target is 2088 wide: colour cells start at 0 and 1044, masks at
// 522 and 1566.
void build_log_picture(Surface& target, const std::string& text, const std::vector<int>& colours) {
  surface_free(target);
  LogCellSize size = log_cell_size();
  const int n = static_cast<int>(colours.size());
  // A picture beyond the cap is not made: the sprite is left without one.
  if (n == 0 || size.width <= 0 || size.height <= 0 ||
      !within_picture_cap(2LL * n * size.width, size.height, 24))
    return;
  const int cw = static_cast<int>(size.width), ch = static_cast<int>(size.height);
  Surface mask, cell;
  if (!surface_create(mask, cw, ch, 24) || !surface_create(cell, cw, ch, 24)) {
    surface_free(mask);
    surface_free(cell);
    return;
  }
  const int black[3] = {0, 0, 0};
  // The mask does not depend on the colour, so it is drawn once and copied for each one.
  fill_picture(mask, 255);
  render_log_text(mask, text, black);
  if (surface_create(target, 2 * n * cw, ch, 24)) {
    for (int k = 0; k < n; ++k) {
      const int rgb[3] = {(colours[k] >> 16) & 255, (colours[k] >> 8) & 255, colours[k] & 255};
      // The work cell is reused; without this fill the previous colour's text would remain under
      // the new one.
      fill_picture(cell, 0);
      render_log_text(cell, text, rgb);
      put_cell(target, cell, 2 * k * cw);
      put_cell(target, mask, (2 * k + 1) * cw);
    }
  }
  surface_free(mask);
  surface_free(cell);
}

}  // namespace tavorin

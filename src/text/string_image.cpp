// Text sprites: the picture of a `:s` tag, per colour the text and its mask.
#include "text/string_image.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "graphics/surface.h"
#include "platform/platform.h"
#include "text/glyph_render.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Sizes come from the script as they are: the pitch, a sum of two of them, and the cell
// sizes made from it are kept wide enough not to overflow.
struct SpriteMetrics {
  int w = 0, h = 0;
  long long pitch = 0;
  bool bold = false, shadow = false;
  std::string face;
};

SpriteMetrics metrics_for(const StringImageRequest& r) {
  const TextWindow& win = text_window;
  SpriteMetrics m;
  if (r.explicit_metrics) {
    m = {r.cell_width,  r.cell_height,   1LL * r.cell_width + r.spacing,
         win.bold != 0, win.shadow != 0, r.spfont_set ? r.spfont_face : win.face};
  } else if (r.spfont_set) {
    m = {r.spfont_width, r.spfont_height, r.spfont_pitch,
         r.spfont_bold,  r.spfont_shadow, r.spfont_face};
  } else {
    m = {win.font_w, win.font_h, win.pitch_x, win.bold != 0, win.shadow != 0, win.face};
  }
  return m;
}

// How far the text loop moves the pen, in half pitches: one for a space or tab and for a
// byte left alone at the end, two for every other cell. That is the byte count, but for
// a single-byte character alone before a lead byte, which takes a whole cell.
int half_pitches(std::string_view text) {
  int halves = 0;
  for (size_t k = 0; !platform::text_ends_at(text, k);) {
    bool blank = text[k] == ' ' || text[k] == '\t';
    size_t length = blank ? 1 : platform::cell_length(text, k);
    halves += blank || platform::text_ends_at(text, k + 1) ? 1 : 2;
    k += length;
  }
  return halves;
}

void fill(Surface& s, int x0, int w, int h, uint8_t value) {
  for (int y = 0; y < h; ++y) {
    uint8_t* row = s.dib.pixels.data() + row_offset(s.dib, y);
    std::fill(row + 3 * x0, row + 3 * (x0 + w), value);
  }
}

// Style 1 and 2 draw the 1× glyph straight in one colour over what is there.
void draw_plain(Surface& s, const platform::GlyphBitmap& g, int x, int y, int cell_right, int h,
                const int rgb[3]) {
  for (int j = 0; j < g.height && y + j < h; ++j) {
    if (y + j < 0) continue;
    uint8_t* row = s.dib.pixels.data() + row_offset(s.dib, y + j);
    for (int i = 0; i < g.width; ++i) {
      int px = x + i;
      if (!g.pixels[static_cast<size_t>(j) * g.width + i] || px < 0 || px >= cell_right) continue;
      row[3 * px] = static_cast<uint8_t>(rgb[2]);
      row[3 * px + 1] = static_cast<uint8_t>(rgb[1]);
      row[3 * px + 2] = static_cast<uint8_t>(rgb[0]);
    }
  }
}

struct CellDrawer {
  Surface& target;
  const StringImageRequest& request;
  const SpriteMetrics& m;
  int cell_w, cell_h;
  GlyphFont smooth;            // style 0
  platform::FontHandle plain;  // styles 1 and 2

  void draw(int x0, const int rgb[3]) {
    const std::string& text = request.text;
    ShadowRule shadow{m.shadow, text_window.shadow_offset_set, text_window.shadow_dx,
                      text_window.shadow_dy};
    long long pen = 0;
    for (size_t k = 0; k < text.size();) {
      unsigned char b = static_cast<unsigned char>(text[k]);
      if (b == 0) break;
      if (b == ' ' || b == '\t') {
        pen += m.pitch / 2;
        ++k;
        continue;
      }
      // A byte left alone at the end is not drawn.
      if (platform::text_ends_at(text, k + 1) || pen >= cell_w) break;
      size_t length = platform::cell_length(text, k);
      // Far left of the cell nothing shows; the pen is held where sums cannot overflow.
      int at = static_cast<int>(std::max<long long>(pen, INT_MIN / 2));
      draw_character(x0, at, text.data() + k, static_cast<int>(length), rgb, shadow);
      pen += m.pitch;
      k += length;
    }
  }

  void draw_character(int x0, int pen, const char* chars, int length, const int rgb[3],
                      const ShadowRule& shadow) {
    if (request.style == 0) {
      const uint8_t* cell = glyph_coverage(smooth, chars, length);
      if (!cell) return;
      composite_cell(cell, x0, pen, rgb, shadow);
      return;
    }
    platform::GlyphBitmap g;
    if (!platform::rasterize_glyph(plain, chars, length, g)) return;
    int right = x0 + cell_w;
    if (request.style == 2) {
      const int black[3] = {0, 0, 0};
      const int offsets[4][2] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}};
      for (const auto& o : offsets)
        draw_plain(target, g, x0 + pen + o[0], o[1], right, cell_h, black);
      draw_plain(target, g, x0 + pen + 1, 1, right, cell_h, rgb);
    } else {
      draw_plain(target, g, x0 + pen, 0, right, cell_h, rgb);
    }
  }

  // The antialiased cell, kept inside its own cell of the picture.
  void composite_cell(const uint8_t* cell, int x0, int pen, const int rgb[3],
                      const ShadowRule& shadow) {
    int visible = std::min(m.w, cell_w - pen);
    if (visible <= 0) return;
    std::vector<uint8_t> part(static_cast<size_t>(m.w) * m.h, 0);
    for (int j = 0; j < m.h; ++j)
      std::copy(cell + j * m.w, cell + j * m.w + visible, part.begin() + j * m.w);
    composite_on_picture(target, part.data(), m.w, m.h, x0 + pen, 0, rgb, shadow);
  }
};

}  // namespace

void render_string_image(Surface& target, const StringImageRequest& request) {
  SpriteMetrics m = metrics_for(request);
  const TextWindow& win = text_window;
  long long wide_w = half_pitches(request.text) * m.pitch / 2;
  if (request.explicit_metrics && m.pitch < m.w) wide_w += m.w - m.pitch;
  long long wide_h = m.h;
  if (m.shadow && win.shadow_offset_set) {
    wide_w += win.shadow_dx;
    wide_h += win.shadow_dy;
  } else if (m.shadow) {
    wide_w += 1;
  }
  if (request.style == 2) {
    wide_w += 2;
    wide_h += 2;
  }
  wide_w = std::max(1LL, wide_w);
  wide_h = std::max(1LL, wide_h);
  int colours = std::max(1, std::min(11, static_cast<int>(request.colours.size())));
  if (!within_picture_cap(2 * colours * wide_w, wide_h, 24)) return;
  const int cell_w = static_cast<int>(wide_w), cell_h = static_cast<int>(wide_h);
  if (!surface_create(target, 2 * colours * cell_w, cell_h, 24)) return;

  bool heavy = win.bold != 0;
  CellDrawer drawer{target, request, m, cell_w, cell_h, {}, 0};
  if (request.style == 0) {
    drawer.smooth = open_glyph_font(m.face, m.w, m.h, heavy, m.bold, false);
  } else if (within_picture_cap(std::max(1, m.w), std::max(1, m.h), 8)) {
    // A glyph is rasterised whole, one byte a pixel, before it is clipped to the cell.
    platform::FontRequest plain;
    plain.face = m.face;
    plain.cell_width = std::max(1, m.w);
    plain.cell_height = std::max(1, m.h);
    plain.bold = heavy;
    drawer.plain = platform::open_font(plain);
  }
  for (int k = 0; k < colours; ++k) {
    int colour = k < static_cast<int>(request.colours.size()) ? request.colours[k] : 0xFFFFFF;
    const int rgb[3] = {(colour >> 16) & 255, (colour >> 8) & 255, colour & 255};
    const int black[3] = {0, 0, 0};
    drawer.draw(2 * k * cell_w, rgb);
    fill(target, (2 * k + 1) * cell_w, cell_w, cell_h, 255);
    drawer.draw((2 * k + 1) * cell_w, black);
  }
}

}  // namespace tavorin

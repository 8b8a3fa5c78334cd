// Ruby rendering over a base group.
#include "text/ruby.h"

#include "engine/program.h"

#include <algorithm>

#include "graphics/surface.h"
#include "platform/platform.h"
#include "text/glyph_render.h"
#include "text/text_window.h"

namespace tavorin {

// Lays out and draws small reading characters along a base group, above a horizontal line or to
// the right of a vertical column. The text is split into Shift-JIS characters, ruby_slots spaces
// them over the span, and each glyph is blended into the chosen target. Unless that is a picture,
// the touched strip is then repainted on the screen.
int ruby_char_width() {
  return text_settings.ruby_w == -1 ? text_window.font_w / 2 : text_settings.ruby_w;
}
int ruby_char_height() {
  return text_settings.ruby_h == -1 ? text_window.font_h / 2 : text_settings.ruby_h;
}

RubySlots ruby_slots(int span, int bytes, int count, bool vertical) {
  RubySlots s;
  if (!vertical) {
    int w = ruby_char_width();
    // Spacing goes by bytes, a two-byte character counting as two half slots. For span 72 and 4
    // bytes the pitch is 144 / 5 = 28, and a 12-pixel character starts at offset 8. The added 1
    // also keeps the divisor above zero for empty text.
    s.pitch = span * 2 / (bytes + 1);
    s.offset = w < s.pitch ? (s.pitch - w) / 2 : 0;
    return s;
  }
  int h = ruby_char_height();
  // For span 96 and 2 characters the pitch is 24, so a 12-pixel character gets offset 6. A pitch
  // below the character height is raised to it, so the characters do not overlap but may run past
  // the span.
  s.pitch = span / std::max(1, count) / 2;
  if (s.pitch < h) {
    s.pitch = h;
    s.offset = 0;
  } else {
    s.offset = (s.pitch - h) / 2;
  }
  return s;
}

void draw_ruby(int x, int y, const std::string& ruby_text, int span, const int rgb[3]) {
  draw_ruby_on(RubyTarget::ScreenLayers, nullptr, x, y, ruby_text, span, rgb);
}

void draw_ruby_on(RubyTarget target, Surface* picture, int x, int y, const std::string& ruby_text,
                  int span, const int rgb[3]) {
  const TextWindow& w = text_window;
  int rw = ruby_char_width(), rh = ruby_char_height();
  std::string face = text_settings.ruby_face.empty() ? w.face : text_settings.ruby_face;
  GlyphFont font = open_glyph_font(face, rw, rh, true, w.bold != 0, w.vertical != 0);
  std::vector<std::string> chars;
  for (size_t k = 0; k < ruby_text.size();) {
    // A lead byte at the very end of the text has no partner and is taken as a single byte.
    size_t n =
        platform::is_sjis_lead(static_cast<unsigned char>(ruby_text[k])) && k + 1 < ruby_text.size()
            ? 2
            : 1;
    chars.push_back(ruby_text.substr(k, n));
    k += n;
  }
  RubySlots slots = ruby_slots(span, static_cast<int>(ruby_text.size()),
                               static_cast<int>(chars.size()), w.vertical != 0);
  int ox = w.vertical ? x + w.font_w : x;
  int oy = w.vertical ? y : y - rh;
  for (size_t k = 0; k < chars.size(); ++k) {
    int along = slots.offset + static_cast<int>(k) * slots.pitch;
    const uint8_t* cell = glyph_coverage(font, chars[k].data(), static_cast<int>(chars[k].size()));
    // A missing glyph still uses up its slot, because positions come from k.
    if (!cell) continue;
    int cx = w.vertical ? ox : ox + along, cy = w.vertical ? oy + along : oy;
    // The picture pointer is dereferenced for the Picture target alone, so draw_ruby can pass
    // null.
    if (target == RubyTarget::ScreenLayers)
      composite_ruby_on_screen(cell, rw, rh, cx, cy, rgb, w.shadow != 0);
    else
      composite_ruby_on_picture(target == RubyTarget::Picture ? *picture : screen.DisplaySurface,
                                cell, rw, rh, cx, cy, rgb, w.shadow != 0);
  }
  if (target == RubyTarget::Picture) return;
  int length = slots.offset + static_cast<int>(chars.size()) * slots.pitch;
  platform::Rect strip = w.vertical ? platform::Rect{ox, oy, ox + rw + 1, oy + length}
                                    : platform::Rect{ox, oy, ox + length + 1, oy + rh};
  // Clipping a strip that lies wholly off the screen leaves it empty or inverted, and the test
  // below then skips the repaint.
  strip.left = std::max(0, strip.left);
  strip.top = std::max(0, strip.top);
  strip.right = std::min(ScreenWidth(), strip.right);
  strip.bottom = std::min(ScreenHeight(), strip.bottom);
  if (strip.right > strip.left && strip.bottom > strip.top && screen.DisplaySurface.has_picture())
    platform::repaint_from(screen.DisplaySurface.view(), strip);
}

}  // namespace tavorin

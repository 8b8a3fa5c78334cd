// Glyph rendering at 3×, the coverage filter, the glyph cache and the compositing rules.
#include "text/glyph_render.h"

#include "engine/program.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/speed_paths.h"
#include "graphics/surface.h"

namespace tavorin {

namespace {

struct GlyphCache {
  std::unordered_map<uint64_t, std::vector<uint8_t>> cells;  // empty vector = nothing drawn
};
GlyphCache cache;

uint64_t cache_key(const GlyphFont& font, const char* chars, int length) {
  uint64_t code = static_cast<unsigned char>(chars[0]);
  if (length > 1) code = code << 8 | static_cast<unsigned char>(chars[1]);
  return static_cast<uint64_t>(font.handle) << 24 | (font.bold_stroke ? 1ull << 20 : 0) |
         static_cast<uint64_t>(length > 1) << 17 | code;
}

// GlyphSurface only grows: each side becomes the larger of its size and the need.
bool ensure_glyph_surface(int width, int height) {
  Surface& g = screen.GlyphSurface;
  if (g.has_picture() && g.dib.width >= width && g.dib.height >= height) return true;
  int w = std::max(width, g.has_picture() ? g.dib.width : 0);
  int h = std::max(height, g.has_picture() ? g.dib.height : 0);
  return surface_create(g, std::max(w, 1), std::max(h, 1), 24);
}

}  // namespace

void draw_into_glyph_surface(const platform::GlyphBitmap& bitmap, bool bold_stroke) {
  if (!ensure_glyph_surface(bitmap.width, bitmap.height)) return;
  Dib& dib = screen.GlyphSurface.dib;
  std::fill(dib.pixels.begin(), dib.pixels.end(), 0);
  for (int y = 0; y < bitmap.height; ++y) {
    uint8_t* row = dib.pixels.data() + row_offset(dib, y);
    const uint8_t* ink = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.width;
    for (int x = 0; x < bitmap.width; ++x) {
      if (!ink[x]) continue;
      std::memset(row + 3 * x, 255, 3);
      if (bold_stroke && x + 1 < dib.width) std::memset(row + 3 * (x + 1), 255, 3);
    }
  }
}

// The filter reads one colour byte of each GlyphSurface pixel (the text is white).
void filter_glyph_surface(int w, int h, uint8_t* out) {
  const Dib& dib = screen.GlyphSurface.dib;
  std::vector<uint8_t> plane(static_cast<size_t>(3 * w) * 3 * h, 0);
  int rows = std::min(3 * h, dib.height), cols = std::min(3 * w, dib.width);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = dib.pixels.data() + row_offset(dib, y);
    for (int x = 0; x < cols; ++x) plane[static_cast<size_t>(y) * 3 * w + x] = row[3 * x];
  }
  filter_supersampled(plane.data(), 3 * w, w, h, out);
}

namespace {

// The 3× picture of the character, white on black in GlyphSurface.
bool draw_supersampled(const GlyphFont& font, const char* chars, int length) {
  platform::GlyphBitmap bitmap;
  if (!platform::rasterize_glyph(font.handle, chars, length, bitmap)) return false;
  draw_into_glyph_surface(bitmap, font.bold_stroke);
  return screen.GlyphSurface.has_picture();
}

inline uint8_t keep(int v, int c) { return BlendTable[v][255 - c]; }
inline uint8_t scale(int v, int c) { return BlendTable[v][c]; }

// The part of a w-wide row starting at x that lies inside [0, limit).
struct Span {
  int first, last;  // cell columns, last exclusive
};
Span clip_span(int x, int w, int limit) { return {std::max(0, -x), std::min(w, limit - x)}; }

// TextCoverage gets c and TextLayerSurface scale(colour, c) over the cell, clipped to
// the screen.
void write_layer_cell(const uint8_t* coverage, int w, int h, int x, int y, const int rgb[3]) {
  int sw = ScreenWidth(), sh = ScreenHeight();
  Dib& layer = screen.TextLayerSurface.dib;
  if (layer.bit_count != 24 || layer.width < sw || layer.height < sh) return;
  if (screen.TextCoverage.size() < static_cast<size_t>(sw) * sh) return;
  Span span = clip_span(x, w, sw);
  int j0 = std::max(0, -y), j1 = std::min(h, sh - y);
  if (j0 >= j1 || span.first >= span.last) return;
  const auto& blue = BlendTable[rgb[2]];
  const auto& green = BlendTable[rgb[1]];
  const auto& red = BlendTable[rgb[0]];
  screen.TextWritten.add(x + span.first, y + j0, x + span.last - 1, y + j1 - 1);
  uint8_t* cov_row = &screen.TextCoverage[static_cast<size_t>(sh - 1 - (y + j0)) * sw];
  uint8_t* layer_row = layer.pixels.data() + row_offset(layer, y + j0);
  for (int j = j0; j < j1; ++j, cov_row -= sw, layer_row -= layer.stride) {
    const uint8_t* cov = coverage + j * w;
    for (int i = span.first; i < span.last; ++i) {
      int c = cov[i];
      cov_row[x + i] = static_cast<uint8_t>(c);
      uint8_t* lp = layer_row + 3 * (x + i);
      lp[0] = blue[c], lp[1] = green[c], lp[2] = red[c];
    }
  }
}

void darken_pass(Dib& dib, const uint8_t* coverage, int w, int h, int x, int y) {
  Span span = clip_span(x, w, dib.width);
  for (int j = 0; j < h; ++j) {
    if (y + j < 0 || y + j >= dib.height) continue;
    uint8_t* row = dib.pixels.data() + row_offset(dib, y + j);
    for (int i = span.first; i < span.last; ++i) {
      uint8_t* p = row + 3 * (x + i);
      const auto& keep_row = BlendTable[255 - coverage[j * w + i]];
      p[0] = keep_row[p[0]], p[1] = keep_row[p[1]], p[2] = keep_row[p[2]];
    }
  }
}

// The shared text rule; `layers` also writes TextCoverage and TextLayerSurface. Rows
// are stepped by pointer: the surfaces are bottom-up, so the next row down lies one
// stride lower in memory.
void composite_text(Dib& dib, bool layers, const uint8_t* coverage, int w, int h, int x, int y,
                    const int rgb[3], const ShadowRule& shadow) {
  if (dib.bit_count != 24 || dib.pixels.empty()) return;
  if (&dib == &screen.DisplaySurface.dib) {
    const int dx = shadow.on && shadow.offset_set ? shadow.dx : 0;
    const int dy = shadow.on && shadow.offset_set ? shadow.dy : 0;
    screen.DisplayDrawn.add(x + std::min(0, dx), y + std::min(0, dy), x + w + std::max(0, dx),
                            y + h - 1 + std::max(0, dy));
  }
  if (shadow.on && shadow.offset_set)
    darken_pass(dib, coverage, w, h, x + shadow.dx, y + shadow.dy);
  if (layers) write_layer_cell(coverage, w, h, x, y, rgb);
  bool right_shadow = shadow.on && !shadow.offset_set;
  const auto& blue = BlendTable[rgb[2]];
  const auto& green = BlendTable[rgb[1]];
  const auto& red = BlendTable[rgb[0]];
  Span span = clip_span(x, w, dib.width);
  int j0 = std::max(0, -y), j1 = std::min(h, dib.height - y);
  if (j0 >= j1 || span.first >= span.last) return;
  uint8_t* row = dib.pixels.data() + row_offset(dib, y + j0);
  for (int j = j0; j < j1; ++j, row -= dib.stride) {
    const uint8_t* cov = coverage + j * w;
    for (int i = span.first; i < span.last; ++i) {
      int c = cov[i];
      if (c == 0) continue;  // keep(d, 0) is d and the layer adds nothing
      uint8_t* p = row + 3 * (x + i);
      const auto& keep_row = BlendTable[255 - c];
      p[0] = static_cast<uint8_t>(std::min(255, keep_row[p[0]] + blue[c]));
      p[1] = static_cast<uint8_t>(std::min(255, keep_row[p[1]] + green[c]));
      p[2] = static_cast<uint8_t>(std::min(255, keep_row[p[2]] + red[c]));
      if (right_shadow && x + i + 1 < dib.width) {
        uint8_t* q = p + 3;
        q[0] = keep_row[q[0]], q[1] = keep_row[q[1]], q[2] = keep_row[q[2]];
      }
    }
  }
}

void composite_ruby(Dib& dib, bool layers, const uint8_t* coverage, int w, int h, int x, int y,
                    const int rgb[3], bool shadow) {
  if (dib.bit_count != 24 || dib.pixels.empty()) return;
  if (&dib == &screen.DisplaySurface.dib) screen.DisplayDrawn.add(x, y, x + w, y + h - 1);
  if (layers) write_layer_cell(coverage, w, h, x, y, rgb);
  Span span = clip_span(x, w, dib.width);
  for (int j = 0; j < h; ++j) {
    if (y + j < 0 || y + j >= dib.height) continue;
    const uint8_t* cov = coverage + j * w;
    uint8_t* row = dib.pixels.data() + row_offset(dib, y + j);
    for (int i = span.first; i < span.last; ++i) {
      int c = cov[i];
      uint8_t* p = row + 3 * (x + i);
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(keep(p[k], c) + scale(rgb[2 - k], c));
      if (shadow && c > 64 && x + i + 1 < dib.width)
        for (int k = 3; k < 6; ++k) p[k] /= 4;
    }
  }
}

}  // namespace

GlyphFont open_glyph_font(const std::string& face, int w, int h, bool heavy, bool bold_stroke,
                          bool vertical) {
  GlyphFont font;
  font.cell_w = w;
  font.cell_h = h;
  font.bold_stroke = bold_stroke;
  // A 3× cell that no GlyphSurface can hold would draw nothing: it is not rasterised.
  if (!within_picture_cap(3LL * w, 3LL * h, 24)) return font;
  platform::FontRequest request;
  request.face = face;
  request.cell_width = 3 * w;
  request.cell_height = 3 * h;
  request.bold = heavy;
  request.vertical = vertical;
  font.handle = platform::open_font(request);
  return font;
}

void filter_supersampled(const uint8_t* big, int stride, int w, int h, uint8_t* out) {
  for (int j = 0; j < h; ++j) {
    const uint8_t* r0 = big + static_cast<size_t>(3 * j) * stride;
    const uint8_t* r1 = r0 + stride;
    const uint8_t* r2 = r1 + stride;
    for (int i = 0; i < w; ++i) {
      int x = 3 * i;
      int corners = r0[x] + r0[x + 2] + r2[x] + r2[x + 2];
      int edges = r0[x + 1] + r1[x] + r1[x + 2] + r2[x + 1];
      out[j * w + i] = static_cast<uint8_t>((corners + 2 * edges + 4 * r1[x + 1]) >> 4);
    }
  }
}

const uint8_t* glyph_coverage(const GlyphFont& font, const char* chars, int length) {
  if (font.handle == 0 || font.cell_w <= 0 || font.cell_h <= 0 || length <= 0) return nullptr;
  if (plain_paths) cache.cells.clear();
  uint64_t key = cache_key(font, chars, length);
  auto it = cache.cells.find(key);
  if (it == cache.cells.end()) {
    std::vector<uint8_t> cell;
    if (draw_supersampled(font, chars, length)) {
      cell.resize(static_cast<size_t>(font.cell_w) * font.cell_h);
      filter_glyph_surface(font.cell_w, font.cell_h, cell.data());
    }
    it = cache.cells.emplace(key, std::move(cell)).first;
  }
  return it->second.empty() ? nullptr : it->second.data();
}

void clear_glyph_cache() { cache.cells.clear(); }

void composite_on_screen(const uint8_t* coverage, int w, int h, int x, int y, const int rgb[3],
                         const ShadowRule& shadow) {
  composite_text(screen.DisplaySurface.dib, true, coverage, w, h, x, y, rgb, shadow);
}

void composite_on_picture(Surface& picture, const uint8_t* coverage, int w, int h, int x, int y,
                          const int rgb[3], const ShadowRule& shadow) {
  composite_text(picture.dib, false, coverage, w, h, x, y, rgb, shadow);
}

void composite_ruby_on_screen(const uint8_t* coverage, int w, int h, int x, int y, const int rgb[3],
                              bool shadow) {
  composite_ruby(screen.DisplaySurface.dib, true, coverage, w, h, x, y, rgb, shadow);
}

void composite_ruby_on_picture(Surface& picture, const uint8_t* coverage, int w, int h, int x,
                               int y, const int rgb[3], bool shadow) {
  composite_ruby(picture.dib, false, coverage, w, h, x, y, rgb, shadow);
}

}  // namespace tavorin

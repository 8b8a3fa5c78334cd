// Glyph rendering at 3×, the coverage filter, the glyph cache and the compositing rules.
#include "text/glyph_render.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "graphics/surface.h"
#include "shell/app.h"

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

struct PixelTarget {
  Dib& dib;
  uint8_t* at(int x, int y) {
    if (x < 0 || y < 0 || x >= dib.width || y >= dib.height || dib.bit_count != 24 || dib.pixels.empty())
      return nullptr;
    return dib.pixels.data() + row_offset(dib, y) + 3 * x;
  }
};

void darken(PixelTarget& t, int x, int y, int c) {
  if (uint8_t* p = t.at(x, y))
    for (int k = 0; k < 3; ++k) p[k] = keep(p[k], c);
}

uint8_t* coverage_at(int x, int y) {
  int w = ScreenWidth(), h = ScreenHeight();
  if (x < 0 || y < 0 || x >= w || y >= h) return nullptr;
  size_t index = static_cast<size_t>(h - 1 - y) * w + x;
  if (index >= screen.TextCoverage.size()) return nullptr;
  return &screen.TextCoverage[index];
}

void write_layers(int x, int y, int c, const uint8_t layer[3]) {
  if (uint8_t* cov = coverage_at(x, y)) *cov = static_cast<uint8_t>(c);
  PixelTarget layer_target{screen.TextLayerSurface.dib};
  if (uint8_t* l = layer_target.at(x, y)) std::memcpy(l, layer, 3);
}

// The shared text rule; `layers` also writes TextCoverage and TextLayerSurface.
void composite_text(Dib& dib, bool layers, const uint8_t* coverage, int w, int h, int x, int y,
                    const int rgb[3], const ShadowRule& shadow) {
  PixelTarget t{dib};
  if (shadow.on && shadow.offset_set)
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) darken(t, x + i + shadow.dx, y + j + shadow.dy, coverage[j * w + i]);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int c = coverage[j * w + i];
      const uint8_t layer[3] = {scale(rgb[2], c), scale(rgb[1], c), scale(rgb[0], c)};
      if (layers) write_layers(x + i, y + j, c, layer);
      if (uint8_t* p = t.at(x + i, y + j))
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, keep(p[k], c) + layer[k]));
      if (shadow.on && !shadow.offset_set) darken(t, x + i + 1, y + j, c);
    }
  }
}

void composite_ruby(Dib& dib, bool layers, const uint8_t* coverage, int w, int h, int x, int y,
                    const int rgb[3], bool shadow) {
  PixelTarget t{dib};
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int c = coverage[j * w + i];
      const uint8_t layer[3] = {scale(rgb[2], c), scale(rgb[1], c), scale(rgb[0], c)};
      if (layers) write_layers(x + i, y + j, c, layer);
      if (uint8_t* p = t.at(x + i, y + j))
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(keep(p[k], c) + layer[k]);
      if (shadow && c > 64)
        if (uint8_t* right = t.at(x + i + 1, y + j))
          for (int k = 0; k < 3; ++k) right[k] /= 4;
    }
  }
}

}  // namespace

GlyphFont open_glyph_font(const std::string& face, int w, int h, bool heavy, bool bold_stroke, bool vertical) {
  GlyphFont font;
  font.cell_w = w;
  font.cell_h = h;
  font.bold_stroke = bold_stroke;
  if (w <= 0 || h <= 0) return font;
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

void composite_ruby_on_picture(Surface& picture, const uint8_t* coverage, int w, int h, int x, int y,
                               const int rgb[3], bool shadow) {
  composite_ruby(picture.dib, false, coverage, w, h, x, y, rgb, shadow);
}

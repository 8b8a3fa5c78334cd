// Glyph rendering at 3×, the coverage filter, the glyph cache and the compositing rules.
#include "text/glyph_render.h"

#include "engine/program.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/speed_paths.h"
#include "graphics/blend_rows.h"
#include "graphics/surface.h"
#include "text/text_rows.h"

namespace tavorin {

namespace {

// A cached cell made ready for one colour, three bytes a pixel in the order of the
// picture's channels: the factors 255 − c and the text layer's bytes scale(colour, c).
// Rows are `stride` bytes, a multiple of 32 with room for w + 1 pixels and 32 bytes more,
// after kLead bytes; all the padding keeps a byte as it is (factor 255, nothing added).
// A row is then put in whole 32-byte chunks, and the right shadow's factors (pixel i
// takes those of pixel i − 1) are the same factors three bytes earlier.
constexpr int kLead = 32;
struct PreparedCell {
  int stride = 0;
  std::vector<uint8_t> keep, add;
  std::vector<int> ink_first, ink_last;  // each row's first and last inked pixel; −1: none
  const uint8_t* keep_row(int j) const { return keep.data() + kLead + size_t(j) * stride; }
  const uint8_t* add_row(int j) const { return add.data() + kLead + size_t(j) * stride; }
};
// At about 7 KB a 26 × 26 cell, the prepared cells are let go past this many.
constexpr size_t kMostPreparedCells = 1024;
// The cell's coverage, its size and the colour 0xRRGGBB.
using PreparedKey = std::tuple<const uint8_t*, int, int, uint32_t>;

struct GlyphCache {
  std::unordered_map<uint64_t, std::vector<uint8_t>> cells;  // empty vector = nothing drawn
  std::unordered_set<const uint8_t*> owned;                  // the coverage `cells` holds
  std::map<PreparedKey, PreparedCell> prepared;              // for owned coverage only
  // The last prepared cell asked for: the layers and the screen ask for the same one.
  PreparedKey last_key{nullptr, 0, 0, 0};
  const PreparedCell* last = nullptr;
  void clear() {
    cells.clear();
    owned.clear();
    prepared.clear();
    last = nullptr;
  }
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

// A short copy (a cell row) inline: sixteen bytes at a time, the last sixteen again where
// the length is not a multiple, which rewrites bytes with what they already hold.
inline void copy_short(uint8_t* to, const uint8_t* from, size_t n) {
  if (n < 16) {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  size_t i = 0;
  for (; i + 16 <= n; i += 16) __builtin_memcpy(to + i, from + i, 16);
  if (i < n) __builtin_memcpy(to + n - 16, from + n - 16, 16);
}

// The prepared form of a cached cell in one colour, made at its first use; null on the
// plain path and for coverage the cache does not hold (it may not outlive the call).
const PreparedCell* prepared_cell(const uint8_t* coverage, int w, int h, const int rgb[3]) {
  if (plain_paths) return nullptr;
  const uint32_t colour =
      static_cast<uint32_t>((rgb[0] & 255) << 16 | (rgb[1] & 255) << 8 | (rgb[2] & 255));
  const PreparedKey key{coverage, w, h, colour};
  if (cache.last && key == cache.last_key) return cache.last;
  if (!cache.owned.count(coverage)) return nullptr;
  if (cache.prepared.size() >= kMostPreparedCells) {
    cache.prepared.clear();
    cache.last = nullptr;
  }
  auto [it, made] = cache.prepared.try_emplace(key);
  if (made) {
    PreparedCell& cell = it->second;
    cell.stride = (3 * (w + 1) + 32 + 31) / 32 * 32;
    const size_t padded = kLead + static_cast<size_t>(cell.stride) * h;
    cell.keep.assign(padded, 255);
    cell.add.assign(padded, 0);
    cell.ink_first.assign(h, -1);
    cell.ink_last.assign(h, -1);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const int c = coverage[static_cast<size_t>(j) * w + i];
        const size_t to = kLead + static_cast<size_t>(j) * cell.stride + 3 * i;
        for (int k = 0; k < 3; ++k) {
          cell.keep[to + k] = static_cast<uint8_t>(255 - c);
          cell.add[to + k] = BlendTable[rgb[2 - k] & 255][c];
        }
        if (c) {
          if (cell.ink_first[j] < 0) cell.ink_first[j] = i;
          cell.ink_last[j] = i;
        }
      }
  }
  cache.last_key = key;
  cache.last = &it->second;
  return cache.last;
}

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
  const PreparedCell* prepared = prepared_cell(coverage, w, h, rgb);
  if (!prepared && !plain_paths) {
    const uint8_t bgr[3] = {uint8_t(rgb[2]), uint8_t(rgb[1]), uint8_t(rgb[0])};
    for (int j = j0; j < j1; ++j, cov_row -= sw, layer_row -= layer.stride)
      text_layer_row(layer_row + 3 * (x + span.first), cov_row + x + span.first,
                     coverage + j * w + span.first, span.last - span.first, bgr);
    return;
  }
  for (int j = j0; j < j1; ++j, cov_row -= sw, layer_row -= layer.stride) {
    const uint8_t* cov = coverage + j * w;
    if (prepared) {
      const size_t n = static_cast<size_t>(span.last - span.first);
      copy_short(cov_row + x + span.first, cov + span.first, n);
      copy_short(layer_row + 3 * (x + span.first), prepared->add_row(j) + 3 * span.first, 3 * n);
      continue;
    }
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

// The text rule with a prepared cell, a row at a time. Pixel by pixel, the rule puts
// pixel i and then darkens pixel i + 1 with the coverage of i; so each pixel is first
// darkened with its left neighbour's coverage and then put, and the two passes over a
// row give the same bytes. Coverage 0 leaves a pixel as it is either way.
void composite_prepared(const PreparedCell& cell, Dib& dib, uint8_t* row, int w, int j0, int j1,
                        int x, Span span, bool right_shadow) {
  // The right neighbours darkened: pixels first + 1 … last, the last only inside the picture.
  const int shadow_last = std::min(span.last, dib.width - 1 - x);
  const bool whole = span.first == 0 && span.last == w;
  for (int j = j0; j < j1; ++j, row -= dib.stride) {
    if (cell.ink_first[j] < 0) continue;  // both passes keep every byte of the row
    const uint8_t* keep = cell.keep_row(j);
    const uint8_t* add = cell.add_row(j);
    // From the first inked pixel through the one right of the last, in whole chunks, as
    // far as the picture's row has room for them.
    const int from = 3 * cell.ink_first[j];
    const int bytes = (3 * (cell.ink_last[j] + 2) - from + 31) / 32 * 32;
    if (whole && 3 * x + from + bytes <= 3 * dib.width) {
      uint8_t* p = row + 3 * x + from;
      if (right_shadow)
        keep_twice_and_add_bytes(p, keep + from - 3, keep + from, add + from, bytes);
      else
        keep_and_add_bytes(p, keep + from, add + from, bytes);
      continue;
    }
    if (right_shadow && shadow_last > span.first)
      keep_and_add_bytes(row + 3 * (x + span.first + 1), keep + 3 * span.first, nullptr,
                         3 * (shadow_last - span.first));
    keep_and_add_bytes(row + 3 * (x + span.first), keep + 3 * span.first, add + 3 * span.first,
                       3 * (span.last - span.first));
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
  if (const PreparedCell* prepared = prepared_cell(coverage, w, h, rgb)) {
    composite_prepared(*prepared, dib, row, w, j0, j1, x, span, right_shadow);
    return;
  }
  if (!plain_paths) {
    const uint8_t bgr[3] = {uint8_t(rgb[2]), uint8_t(rgb[1]), uint8_t(rgb[0])};
    bool room_after = x + span.last < dib.width;
    for (int j = j0; j < j1; ++j, row -= dib.stride) {
      uint8_t* first = row + 3 * (x + span.first);
      int n = span.last - span.first;
      text_row(first, coverage + j * w + span.first, n, bgr, right_shadow,
               room_after ? first + 3 * n : nullptr);
    }
    return;
  }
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

namespace {

// The coverage straight from the 3× picture: the bytes GlyphSurface would hold (white
// wherever the character or its bold stroke has ink) are built in one plane and
// filtered, without the round trip through the 24-bit surface.
bool filter_from_bitmap(const GlyphFont& font, const char* chars, int length, uint8_t* out) {
  platform::GlyphBitmap bitmap;
  if (!platform::rasterize_glyph(font.handle, chars, length, bitmap)) return false;
  // GlyphSurface keeps its size rules; it only grows.
  if (!ensure_glyph_surface(bitmap.width, bitmap.height)) return false;
  const int w = 3 * font.cell_w, h = 3 * font.cell_h;
  if (bitmap.width != w || bitmap.height != h) {
    draw_into_glyph_surface(bitmap, font.bold_stroke);
    filter_glyph_surface(font.cell_w, font.cell_h, out);
    return true;
  }
  static std::vector<uint8_t> plane;
  plane.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* ink = bitmap.pixels.data() + static_cast<size_t>(y) * w;
    uint8_t* row = plane.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      bool lit = ink[x] || (font.bold_stroke && x > 0 && ink[x - 1]);
      row[x] = lit ? 255 : 0;
    }
  }
  filter_supersampled(plane.data(), w, font.cell_w, font.cell_h, out);
  return true;
}

}  // namespace

const uint8_t* glyph_coverage(const GlyphFont& font, const char* chars, int length) {
  if (font.handle == 0 || font.cell_w <= 0 || font.cell_h <= 0 || length <= 0) return nullptr;
  if (plain_paths) cache.clear();
  uint64_t key = cache_key(font, chars, length);
  auto it = cache.cells.find(key);
  if (it == cache.cells.end()) {
    std::vector<uint8_t> cell(static_cast<size_t>(font.cell_w) * font.cell_h);
    if (!plain_paths) {
      if (!filter_from_bitmap(font, chars, length, cell.data())) cell.clear();
    } else if (draw_supersampled(font, chars, length)) {
      filter_glyph_surface(font.cell_w, font.cell_h, cell.data());
    } else {
      cell.clear();
    }
    it = cache.cells.emplace(key, std::move(cell)).first;
    if (!it->second.empty()) cache.owned.insert(it->second.data());
  }
  return it->second.empty() ? nullptr : it->second.data();
}

void clear_glyph_cache() { cache.clear(); }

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

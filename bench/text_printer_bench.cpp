// Text output speed: a full page of 23 × 16 characters in instant mode with a warm
// glyph cache, and the first use of a character (rasterising and filtering it once);
// beside them FreeType alone rendering the same characters of the same font file as
// grey coverage at the cell size, the peer of both.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/speed_paths.h"
#include "graphics/parts.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "text/glyph_render.h"
#include "text/printer.h"
#include "text/text_layer.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

void prepare() {
  static bool ready = [] {
    platform::init_for_tests();
    program.ScreenWidth = 640;
    program.ScreenHeight = 480;
    create_screen_surfaces();
    return true;
  }();
  (void)ready;
  scene_pass_defaults();
  text_pass_defaults();
  text_run_reset();
  text_window.speed = 0;
  text_window.lines = 17;  // the wrap after the 16th full line needs a line to go to
}

// Kanji of the first level, in code order: every one a different character.
std::vector<std::string> kanji(size_t count) {
  std::vector<std::string> out;
  for (int lead = 0x88; lead <= 0x98 && out.size() < count; ++lead)
    for (int trail = 0x40; trail <= 0xFC && out.size() < count; ++trail) {
      if (trail == 0x7F || (lead == 0x88 && trail < 0x9F)) continue;
      out.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
  return out;
}

void BM_FullPageInstantWarm(benchmark::State& state) {
  prepare();
  std::string page;
  std::vector<std::string> chars = kanji(23 * 16);
  for (const std::string& c : chars) page += c;
  page += "/";
  print_text(page);  // warms the glyph cache
  for (auto _ : state) {
    state.PauseTiming();
    clear_text_page();
    state.ResumeTiming();
    print_text(page);
  }
  state.SetItemsProcessed(state.iterations() * 23 * 16);
}
BENCHMARK(BM_FullPageInstantWarm)->Unit(benchmark::kMillisecond);

// The text rule alone: a page of 23 × 16 cells of one character's coverage composited
// onto the screen and its layers, on the vector path (0) and the per-pixel one (1).
void BM_TextRulePage(benchmark::State& state) {
  prepare();
  const TextWindow& w = text_window;
  GlyphFont font = open_glyph_font(w.face, w.font_w, w.font_h, true, true, false);
  const uint8_t* cell = glyph_coverage(font, kanji(1)[0].data(), 2);
  if (!cell) return state.SkipWithError("no glyph");
  const int rgb[3] = {255, 255, 255};
  ShadowRule shadow;
  shadow.on = true;
  plain_paths = state.range(0) == 1;
  for (auto _ : state)
    for (int line = 0; line < 16; ++line)
      for (int col = 0; col < 23; ++col)
        composite_on_screen(cell, font.cell_w, font.cell_h, 8 + col * 26, 16 + line * 28, rgb,
                            shadow);
  plain_paths = false;
  state.SetItemsProcessed(state.iterations() * 23 * 16);
}
BENCHMARK(BM_TextRulePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FirstUseOfACharacter(benchmark::State& state) {
  prepare();
  const TextWindow& w = text_window;
  GlyphFont font = open_glyph_font(w.face, w.font_w, w.font_h, true, true, false);
  std::vector<std::string> chars = kanji(2000);
  // A repetition of the benchmark would find the last one's glyphs cached.
  clear_glyph_cache();
  size_t next = 0;
  for (auto _ : state) {
    if (next == chars.size()) {
      state.PauseTiming();
      clear_glyph_cache();
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(glyph_coverage(font, chars[next++].data(), 2));
  }
}
BENCHMARK(BM_FirstUseOfACharacter)->Unit(benchmark::kMicrosecond);

// FreeType on its own: the font file the text window uses, sized to its cell, each
// character loaded and rendered as 8-bit coverage.
struct FreeTypePeer {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint32_t> code_points;

  explicit FreeTypePeer(size_t count) {
    prepare();
    const TextWindow& w = text_window;
    GlyphFont font = open_glyph_font(w.face, w.font_w, w.font_h, true, true, false);
    std::string path = platform::font_file(font.handle);
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0)
      return;
    FT_Set_Pixel_Sizes(face, FT_UInt(w.font_w), FT_UInt(w.font_h));
    for (const std::string& c : kanji(count)) {
      std::string utf8 = platform::sjis_to_utf8(c);
      const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
      code_points.push_back(uint32_t((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F)));
    }
  }
  ~FreeTypePeer() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  bool render(uint32_t cp) {
    return FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) == 0 &&
           face->glyph->bitmap.buffer != nullptr;
  }
};

void BM_FreeTypePage(benchmark::State& state) {
  FreeTypePeer peer(23 * 16);
  if (!peer.face) return state.SkipWithError("no font file");
  for (auto _ : state)
    for (uint32_t cp : peer.code_points) benchmark::DoNotOptimize(peer.render(cp));
  state.SetItemsProcessed(state.iterations() * 23 * 16);
}
BENCHMARK(BM_FreeTypePage)->Unit(benchmark::kMillisecond);

void BM_FreeTypeOneGlyph(benchmark::State& state) {
  FreeTypePeer peer(2000);
  if (!peer.face) return state.SkipWithError("no font file");
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(peer.render(peer.code_points[next]));
    next = (next + 1) % peer.code_points.size();
  }
}
BENCHMARK(BM_FreeTypeOneGlyph)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tavorin

// Text output speed: a full page of 23 × 16 characters in instant mode with a warm
// glyph cache, and the first use of a character (rasterising and filtering it once).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/program.h"
#include "graphics/parts.h"
#include "graphics/surface.h"
#include "interaction/input.h"
#include "platform/platform.h"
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

}  // namespace

}  // namespace tavorin

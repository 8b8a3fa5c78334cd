// Scene composition and one cross-fade step at 800 × 600 (targets: ≤ 2 ms a full frame,
// ≤ 1 ms a cross-fade step, on one core).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/effects/transitions.h"
#include "graphics/parts.h"
#include "graphics/scene.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

void make_screen() {
  platform::init_for_tests();
  program.ScreenWidth = 800;
  program.ScreenHeight = 600;
  std::string ignored;
  platform::create_window(800, 600, ignored);
  create_screen_surfaces();
  for (Surface* s : {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface,
                     &screen.WorkSurface})
    if (s->dib.width != 800) surface_create(*s, 800, 600, 24);
  scene_pass_defaults();
  for (size_t i = 0; i < screen.BackgroundSurface.dib.pixels.size(); ++i)
    screen.BackgroundSurface.dib.pixels[i] = static_cast<uint8_t>(i * 7);
}

// `count` 200 × 300 alpha sprites (colour and mask side by side) with a mask ramp, all
// on the screen: the first ten in two rows, the others overlapping them.
void add_alpha_sprites(int count = 10) {
  for (int n = 0; n < count; ++n) {
    SpriteSlot& s = scene.Sprites[n * (500 / count)];
    surface_create(s.surface, 400, 300, 24);
    Dib& d = s.surface.dib;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        uint8_t* p = d.pixels.data() + row_offset(d, y) + 3 * x;
        uint8_t v =
            x < 200 ? static_cast<uint8_t>(x + y + n) : static_cast<uint8_t>((x - 200 + y) & 0xFF);
        p[0] = p[1] = p[2] = v;
      }
    s.surface.trans_mode = TRANS_ALPHA;
    s.name = "bench";
    s.surface.name = "bench";
    s.visible = 1;
    s.x = (n % 5) * 150 + (n < 10 ? 0 : 10 * ((n / 15) % 3));
    s.y = n < 10 ? (n / 5) * 280 : ((n / 5) % 3) * 140;
  }
}

// A text window of 760 × 160 at the bottom, tinted with its default colour.
void add_text_window() {
  text_window.win_color = 0x999999;
  text_window.win_x1 = 20;
  text_window.win_y1 = 420;
  text_window.win_x2 = 779;
  text_window.win_y2 = 579;
  scene.WindowInScene = 1;
}

// Four lines of 28 characters of 26 × 26 pixels in the window, every third pixel of a
// character covered, as dense as page text gets.
void add_page_text() {
  Dib& layer = screen.TextLayerSurface.dib;
  for (int line = 0; line < 4; ++line)
    for (int y = 430 + 36 * line; y < 456 + 36 * line; ++y)
      for (int x = 30; x < 30 + 28 * 26; ++x) {
        if ((x + y) % 3 != 0) continue;
        const uint8_t c = static_cast<uint8_t>(64 + (x * 7 + y) % 192);
        screen.TextCoverage[static_cast<size_t>(599 - y) * 800 + x] = c;
        uint8_t* l = layer.pixels.data() + row_offset(layer, y) + 3 * x;
        l[0] = l[1] = l[2] = c;
      }
}

void BM_ComposeFullScene(benchmark::State& state) {
  make_screen();
  add_alpha_sprites();
  add_text_window();
  if (state.range(0)) add_page_text();
  for (auto _ : state) {
    compose_scene(nullptr);
    benchmark::DoNotOptimize(screen.SceneSurface.dib.pixels.data());
  }
}
BENCHMARK(BM_ComposeFullScene)->ArgName("page_text")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The cost of each sprite past ten is the difference of two counts over their gap.
void BM_ComposeSceneSprites(benchmark::State& state) {
  make_screen();
  add_alpha_sprites(static_cast<int>(state.range(0)));
  add_text_window();
  add_page_text();
  for (auto _ : state) {
    compose_scene(nullptr);
    benchmark::DoNotOptimize(screen.SceneSurface.dib.pixels.data());
  }
}
BENCHMARK(BM_ComposeSceneSprites)
    ->ArgName("sprites")
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);

void BM_CrossFadeStep(benchmark::State& state) {
  make_screen();
  EffectRun run;
  run.right = 799;
  run.bottom = 599;
  int a = 1, parity = 1;
  for (auto _ : state) {
    cross_fade_frame(run, a, parity);
    parity ^= 1;
    a = a % 254 + 1;
    benchmark::DoNotOptimize(screen.WorkSurface.dib.pixels.data());
  }
}
BENCHMARK(BM_CrossFadeStep)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavorin

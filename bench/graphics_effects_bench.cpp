// Screen effects at 800 × 600: one frame of quake, one step of flushout (targets: at most
// 1 ms of work each), and what the layer plug-in host adds to a composition with an
// empty plug-in (target: at most 0.1 ms a frame beyond the plug-in's own work).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/program.h"
#include "graphics/parts.h"
#include "graphics/plugin_host.h"
#include "graphics/scene.h"
#include "graphics/scene_hooks.h"
#include "graphics/shake_effects.h"
#include "graphics/window_drawing.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

void make_screen() {
  platform::init_for_tests();
  program.ScreenWidth = 800;
  program.ScreenHeight = 600;
  std::string ignored;
  platform::create_window(800, 600, ignored);
  create_screen_surfaces();
  scene_pass_defaults();
  for (Surface* s : {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface})
    for (size_t i = 0; i < s->dib.pixels.size(); ++i)
      s->dib.pixels[i] = static_cast<uint8_t>(i * 7);
}

void BM_QuakeFrame(benchmark::State& state) {
  make_screen();
  int k = 0;
  for (auto _ : state) {
    show_display_shifted(3 * (k % 7 - 3), 3 * ((k / 7) % 7 - 3));
    ++k;
  }
}
BENCHMARK(BM_QuakeFrame)->Unit(benchmark::kMillisecond);

void BM_FlushoutStep(benchmark::State& state) {
  make_screen();
  int i = 4;
  for (auto _ : state) {
    flushout_step(i);
    i = i == 31 ? 4 : i + 1;
  }
}
BENCHMARK(BM_FlushoutStep)->Unit(benchmark::kMillisecond);

// The whole scene composed with sprite 100 as a layer sprite whose plug-in draws
// nothing, against the same scene with that sprite empty; the difference is the host's.
void BM_ComposeWithLayer(benchmark::State& state) {
  make_screen();
  std::string error;
  platform::enter_game_folder(BENCH_DIR, error);
  reset_plugin_host();
  LayerRecord& layer = plugin_host.LayerTable[0];
  layer.draw = reinterpret_cast<TavoLayerDrawProc>(get_plugin_proc("empty_layer.dll", "Draw"));
  if (!layer.draw) {
    state.SkipWithError("empty_layer.so was not found beside the benchmark");
    return;
  }
  const bool with_layer = state.range(0) != 0;
  scene.Sprites[100].name = with_layer ? "*0" : "";
  scene.Sprites[100].visible = 1;
  for (auto _ : state) compose_scene(nullptr);
  scene.Sprites[100].name.clear();
}
BENCHMARK(BM_ComposeWithLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The host's part alone: one Draw call through the boundary, as the composition makes it.
void BM_LayerDrawCall(benchmark::State& state) {
  make_screen();
  std::string error;
  platform::enter_game_folder(BENCH_DIR, error);
  reset_plugin_host();
  plugin_host.LayerTable[0].draw =
      reinterpret_cast<TavoLayerDrawProc>(get_plugin_proc("empty_layer.dll", "Draw"));
  const InclusiveRect area{0, 0, 799, 599};
  for (auto _ : state) draw_layer_sprite(0, area);
}
BENCHMARK(BM_LayerDrawCall)->Unit(benchmark::kNanosecond);

}  // namespace

}  // namespace tavorin

// Saved games: the snapshot before a statement (whole, and brought up to date after a
// statement that changed variables or anything), the save file's bytes, saving a slot
// with its write and rename, and loading a slot of 20 pictures with a warm file cache.
// Targets: a whole snapshot of a typical state (50 sprites, 200 variables set, a 16-page
// log) ≤ 20 µs, a save ≤ 5 ms, a load ≤ 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/engine_layer.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "graphics/graphics_layer.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "interaction/interaction_layer.h"
#include "persistence/persistence.h"
#include "persistence/persistence_layer.h"
#include "persistence/serialize_state.h"
#include "persistence/snapshot.h"
#include "platform/bmp_file.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"
#include "shell/window_proc.h"
#include "text/lookback.h"
#include "text/text_layer.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 20;

// A game folder of its own for the benchmark, with 20 pictures of 320 × 240.
const std::string& game_folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tavorin-save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    for (int k = 0; k < kPictures; ++k) {
      std::string bmp = platform::bmp24_file(
          320, 240, [k](int x, int y) { return static_cast<uint32_t>(x * 31 + y * 17 + k); });
      FILE* f = std::fopen((pattern + "/p" + std::to_string(k) + ".bmp").c_str(), "wb");
      std::fwrite(bmp.data(), 1, bmp.size(), f);
      std::fclose(f);
    }
    return pattern;
  }();
  return folder;
}

void start_engine() {
  static const bool ready = [] {
    connect_layers();
    std::string error;
    platform::start_backend(platform::BackendKind::Headless, {}, error);
    platform::set_window_proc(window_proc);
    platform::enter_game_folder(game_folder(), error);
    // As in a game: the snapshot keeps the window's picture for the picture beside a save.
    platform::create_window(640, 480, error);
    return true;
  }();
  (void)ready;
  program.ScreenWidth = 640;
  program.ScreenHeight = 480;
  engine_pass_defaults();
  graphics_pass_defaults();
  text_pass_defaults();
  interaction_pass_defaults();
  persistence_pass_defaults();
  std::string text = "*define\ngame\n*start\n";
  for (int k = 0; k < 200; ++k) text += "mov %1,%1+1:add %2,1\n";
  text += "end\n";
  load_script_from_text(text);
  build_label_table();
  create_screen_surfaces();
  graphics_run_reset();
  text_run_reset();
  interaction_run_reset();
  script.ScriptPos = static_cast<int>(text.find("add %2,1\nmov", text.size() / 2));
}

// 50 sprites, 200 variables set (half of the strings too), 16 pages of log.
void typical_state() {
  start_engine();
  for (int n = 0; n < 50; ++n) {
    SpriteSlot& s = scene.Sprites[n * 7];
    s.name = ":a;sprite" + std::to_string(n) + ".bmp";
    s.x = n * 3;
    s.y = n * 5;
    s.visible = 1;
  }
  for (int i = 0; i < 200; ++i) {
    vars.NumVars[i] = i * 1000;
    if (i % 2) store_str_var(i, "variable text " + std::to_string(i));
  }
  for (int p = 0; p < 16; ++p)
    append_saved_page(std::string(640, static_cast<char>('a' + p)) + "\n" + std::string(100, 'z'));
}

void BM_WholeSnapshot(benchmark::State& state) {
  typical_state();
  plain_paths = true;  // every part copied anew, as the plain path takes each snapshot
  for (auto _ : state) take_snapshot();
  plain_paths = false;
}
BENCHMARK(BM_WholeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_SnapshotAfterAStatementThatChangedAnything(benchmark::State& state) {
  typical_state();
  take_snapshot();
  for (auto _ : state) {
    ++interp.state_passes;
    ++vars.NumVars[3];
    note_snapshot();
    settle_snapshot();
  }
}
BENCHMARK(BM_SnapshotAfterAStatementThatChangedAnything)->Unit(benchmark::kMicrosecond);

// The same after a statement that drew into the window: the screen kept at the snapshot
// before it was copied first.
void BM_SnapshotAfterAStatementThatDrewIntoTheWindow(benchmark::State& state) {
  typical_state();
  take_snapshot();
  for (auto _ : state) {
    ++interp.state_passes;
    benchmark::DoNotOptimize(platform::window_surface().bits);
    note_snapshot();
    settle_snapshot();
  }
}
BENCHMARK(BM_SnapshotAfterAStatementThatDrewIntoTheWindow)->Unit(benchmark::kMicrosecond);

void BM_SnapshotAfterAStatementThatChangedVariables(benchmark::State& state) {
  typical_state();
  take_snapshot();
  for (auto _ : state) {
    ++interp.variable_passes;
    ++vars.NumVars[3];
    note_snapshot();
    settle_snapshot();
  }
}
BENCHMARK(BM_SnapshotAfterAStatementThatChangedVariables)->Unit(benchmark::kNanosecond);

void BM_SnapshotAfterASeparator(benchmark::State& state) {
  typical_state();
  take_snapshot();
  for (auto _ : state) {
    note_snapshot();
    settle_snapshot();
  }
}
BENCHMARK(BM_SnapshotAfterASeparator)->Unit(benchmark::kNanosecond);

void BM_SaveFileBytes(benchmark::State& state) {
  typical_state();
  take_snapshot();
  SaveState& s = final_snapshot();
  for (auto _ : state) {
    std::string bytes;
    bytes.reserve(64 * 1024);
    SaveStream io = SaveStream::writer(bytes);
    serialize_state(io, s);
    serialize_final_fields(io, s);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_SaveFileBytes)->Unit(benchmark::kMicrosecond);

// The snapshot made final, its bytes, the temporary file written, flushed to the disk
// and renamed over the slot's file; then the picture of the screen made small and
// written beside it the same way.
void BM_SaveASlot(benchmark::State& state) {
  typical_state();
  for (auto _ : state) {
    state.PauseTiming();
    take_snapshot();
    state.ResumeTiming();
    save_game(1);
  }
}
BENCHMARK(BM_SaveASlot)->Unit(benchmark::kMillisecond);

// A slot whose scene holds 20 pictures: each is loaded again from its file (a picture
// still held under the same name would be kept, so the slots are emptied first).
void BM_LoadASlotOfTwentyPictures(benchmark::State& state) {
  start_engine();
  for (int k = 0; k < kPictures; ++k) {
    SpriteSlot& s = scene.Sprites[k * 10];
    s.name = "p" + std::to_string(k) + ".bmp";
    load_image(s.surface, s.name);
    s.visible = 1;
    s.x = k * 20;
  }
  take_snapshot();
  save_game(1);
  for (auto _ : state) {
    state.PauseTiming();
    for (SpriteSlot& s : scene.Sprites) surface_free(s.surface);
    state.ResumeTiming();
    load_game(1);
  }
}
BENCHMARK(BM_LoadASlotOfTwentyPictures)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavorin

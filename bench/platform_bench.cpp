// The platform's hot paths: name resolution, repainting the window picture, the
// message pump.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"

namespace tavorin {

namespace {

// A game folder with 500 pictures in bg/, as a large game has.
class GameFolder {
 public:
  GameFolder() {
    path_ = std::filesystem::temp_directory_path() / ("tavorin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_ / "bg");
    for (int i = 0; i < 500; ++i)
      std::ofstream(path_ / "bg" / ("pic" + std::to_string(i) + ".bmp")) << "x";
    std::string error;
    platform::enter_game_folder(path_.string(), error);
  }
  ~GameFolder() {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path path_;
};

void BM_ResolveExactName(benchmark::State& state) {
  GameFolder game;
  for (auto _ : state) benchmark::DoNotOptimize(platform::resolve_path("bg/pic250.bmp"));
}
BENCHMARK(BM_ResolveExactName);

// The case differs, so the folder is listed and every entry compared.
void BM_ResolveOtherCase(benchmark::State& state) {
  GameFolder game;
  for (auto _ : state) benchmark::DoNotOptimize(platform::resolve_path("BG\\PIC250.BMP"));
}
BENCHMARK(BM_ResolveOtherCase);

void BM_RepaintWholeWindow(benchmark::State& state) {
  platform::init_for_tests();
  std::string error;
  platform::create_window(640, 480, error);
  int stride = platform::stride_for(640, 24);
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * 480, 0x80);
  platform::PixelView display{bits.data(), 640, 480, stride};
  for (auto _ : state) platform::repaint_from(display, {0, 0, 640, 480});
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 3);
}
BENCHMARK(BM_RepaintWholeWindow);

void BM_PeekEmptyQueue(benchmark::State& state) {
  platform::init_for_tests();
  platform::set_timer(1, 10);
  platform::Message m;
  for (auto _ : state) benchmark::DoNotOptimize(platform::peek_message(m, true));
}
BENCHMARK(BM_PeekEmptyQueue);

}  // namespace

}  // namespace tavorin

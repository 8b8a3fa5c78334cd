// Movies: from the command to the first frame on screen (the desktop backend under
// Xvfb: the file opened, its sound's first part decoded, the first frame decoded, scaled
// and presented, and GTK's drawing done), and the cost of one frame on the main thread
// when frames are decoded on demand (decoding and scaling 640 × 480 MPEG-4).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/media/movie_decoder.h"
#include "platform/media/movie_frames.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

// A 640 × 480, 30 frames a second MPEG-4 movie of `seconds`, every frame different,
// with a tone; made once by tavmovie.
const std::string& movie_file(int seconds) {
  static std::string path;
  if (!path.empty()) return path;
  path = (std::filesystem::temp_directory_path() / "tavorin-movie-bench.mkv").string();
  std::string command = std::string(TAVORIN_BINARY_DIR "/tavmovie ") + path +
                        " 640 480 336699:" + std::to_string(seconds * 1000) +
                        ":440 --fps 30 --codec mpeg4 --pattern";
  if (std::system(command.c_str()) != 0) path.clear();
  return path;
}

void BM_MovieCommandToFirstFrameOnScreen(benchmark::State& state) {
  std::string error;
  if (!std::getenv("DISPLAY") ||
      !platform::start_backend(platform::BackendKind::Gtk, platform::HeadlessOptions{}, error) ||
      !platform::create_window(640, 480, error)) {
    state.SkipWithError("needs a display (xvfb-run)");
    return;
  }
  platform::open_audio_output();
  platform::show_window(true);
  const std::string& path = movie_file(10);
  for (auto _ : state) {
    platform::MovieInfo info;
    if (!platform::open_movie(path, info, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    platform::play_movie({0, 0, 640, 480}, 0);
    platform::update_window();  // what was presented is drawn on screen
    state.PauseTiming();
    platform::close_movie();
    state.ResumeTiming();
  }
  platform::destroy_window();
  platform::stop_backend();
}
BENCHMARK(BM_MovieCommandToFirstFrameOnScreen)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DecodeAndScaleOneFrame(benchmark::State& state) {
  platform::init_for_tests();
  std::string error;
  auto decoder = platform::media::MovieDecoder::open_file(movie_file(10), error);
  if (!decoder) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto frames = platform::media::frames_on_demand(std::move(decoder), 640, 480);
  platform::MovieFrame shown;
  int64_t t = 0;
  for (auto _ : state) {
    frames->take_due(t, shown);
    t += 33;
    if (frames->finished()) state.SkipWithError("the movie ended");
  }
}
BENCHMARK(BM_DecodeAndScaleOneFrame)->Iterations(250)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavorin

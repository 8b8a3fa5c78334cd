// Fuzz target: a movie's picture from any bytes: what our decoder makes of the times and
// sizes FFmpeg reads from the container and its frames (FFmpeg's own parsing is not the
// point), stepping through the first frames, scaling each and checking the times.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/media/movie_decoder.h"
#include "platform/media/movie_frames.h"

namespace tavorin {

namespace {
constexpr int kMostFrames = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto decoder = platform::media::MovieDecoder::open_memory(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!decoder) return 0;
  if (decoder->has_picture() && (decoder->width() <= 0 || decoder->height() <= 0)) __builtin_trap();
  const int w = 6, h = 5, stride = platform::movie_frame_stride(w);
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * h);
  platform::FrameTime t, last;
  for (int n = 0; n < kMostFrames && decoder->next_frame(t); ++n) {
    if (t.end_ms <= t.start_ms || t.start_ms < 0) __builtin_trap();
    if (n > 0 && t.start_ms < last.start_ms) __builtin_trap();
    auto following = decoder->following_start();
    if (following && *following < t.start_ms) __builtin_trap();
    decoder->convert(rows.data(), w, h, stride);
    last = t;
  }
  return 0;
}

}  // namespace tavorin

// The headless mix: rendered against the virtual clock, one millisecond at a time,
// 44 100 frames for each second, with the audio pass after each millisecond.
#include "platform/common/audio_pass.h"
#include "platform/common/audio_stream.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

// The frame at which millisecond `ms` begins.
uint64_t frame_at_ms(uint64_t ms) { return ms * kMixRate / 1000; }

}  // namespace

void HeadlessBackend::mix_frames(uint64_t frames) {
  constexpr size_t kMostFrames = kMixRate / 1000 + 1;
  int16_t samples[kMostFrames * kMixChannels];
  while (frames > 0) {
    size_t count = static_cast<size_t>(std::min<uint64_t>(frames, kMostFrames));
    feed_streams_now(count);
    // Silence that no file takes is only counted (the plain path mixes it all the same).
    static const bool plain = plain_paths_requested();
    if (audio_out_ || plain || !mixer_idle()) {
      mixer_render(samples, count);
      write_wav_data(samples, count);
    }
    mixed_frames_ += count;
    frames -= count;
  }
}

void HeadlessBackend::close_audio_output() {
  mix_frames(clock_us_ * kMixRate / 1000000 - mixed_frames_);
}

void HeadlessBackend::mix_until(uint64_t us) {
  // The clock stands at each millisecond while it is mixed and its pass runs, so what
  // the pass does (and traces) happens at that moment.
  while (clock_us_ / 1000 < us / 1000) {
    uint64_t ms = clock_us_ / 1000 + 1;
    mix_frames(frame_at_ms(ms) - mixed_frames_);
    clock_us_ = ms * 1000;
    run_audio_pass();
  }
}

}  // namespace platform

}  // namespace tavorin

// The converter: one swresample context from the source's layout, format and rate.
#include "platform/media/pcm_convert.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "platform/audio.h"

namespace tavorin {

namespace platform {

namespace media {

// Source samples go in, and interleaved 16-bit frames at the mixer's rate are appended to the
// caller's vector. The context in swr_ carries resampling state between calls, so the pieces of
// one sound must arrive in order. A successful open comes first, and flush comes last, draining
// that state through convert. Opening again discards whatever the earlier context still held.
PcmConverter::~PcmConverter() { swr_free(&swr_); }

bool PcmConverter::open(AVSampleFormat format, int channels, int rate) {
  swr_free(&swr_);
  if (channels < 1 || channels > 64 || rate < 1 || rate > 1000000) return false;
  AVChannelLayout in_layout, out_layout;
  av_channel_layout_default(&in_layout, channels);
  av_channel_layout_default(&out_layout, kMixChannels);
  int status = swr_alloc_set_opts2(&swr_, &out_layout, AV_SAMPLE_FMT_S16, kMixRate, &in_layout,
                                   format, rate, 0, nullptr);
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
  if (status < 0) return false;
  if (channels == 1) {
    const double both_sides[kMixChannels] = {1.0, 1.0};
    // Swresample's own mono mix would lower each side by about 3 dB. With gains of 1.0, a sample
    // of 1000 stays 1000 left and right. The matrix must be set before swr_init.
    swr_set_matrix(swr_, both_sides, 1);
  }
  if (swr_init(swr_) < 0) {
    swr_free(&swr_);
    return false;
  }
  return true;
}

bool PcmConverter::convert(const uint8_t* const* planes, int frames, std::vector<int16_t>& out) {
  if (!swr_) return false;
  // An upper bound that counts input still buffered; the vector is cut back to the frames made.
  int room = swr_get_out_samples(swr_, frames);
  if (room < 0) return false;
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(room) * kMixChannels);
  uint8_t* to = reinterpret_cast<uint8_t*>(out.data() + at);
  int made = swr_convert(swr_, &to, room, const_cast<const uint8_t**>(planes), frames);
  if (made < 0) {
    out.resize(at);
    return false;
  }
  out.resize(at + static_cast<size_t>(made) * kMixChannels);
  return true;
}

bool PcmConverter::flush(std::vector<int16_t>& out) { return convert(nullptr, 0, out); }

}  // namespace media

}  // namespace platform

}  // namespace tavorin

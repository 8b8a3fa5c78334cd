// Tones in Ogg Vorbis, encoded by libvorbisenc.
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tavtone.h"

namespace tavorin {

namespace {

constexpr float kQuality = 0.6f;
constexpr int kFramesAtOnce = 1024;

// Runs samples through the encoder and gathers the Ogg pages in file_. The constructor writes the
// headers, write may then be called repeatedly, and finish ends the stream, so it comes last and
// once. The library structs point at each other, hence no copying and a teardown in reverse order
// of setup.
class OggWriter {
 public:
  explicit OggWriter(const Tone& tone) : channels_(tone.channels) {
    vorbis_info_init(&info_);
    vorbis_encode_init_vbr(&info_, tone.channels, tone.rate, kQuality);
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    for (ogg_packet* packet : {&header, &comments, &codebooks})
      ogg_stream_packetin(&stream_, packet);
    // Flushing here closes the header pages, so that the audio begins on a page of its own, as
    // Vorbis in Ogg requires.
    take_pages(true);
  }
  ~OggWriter() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  OggWriter(const OggWriter&) = delete;
  OggWriter& operator=(const OggWriter&) = delete;

  // Interleaved samples; none marks the end of the sound.
  void write(const int16_t* samples, int frames) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, frames);
      for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels_; ++c) buffer[c][i] = samples[i * channels_ + c] / 32768.f;
    }
    // A count of 0 tells the encoder that the sound is over, so ordinary calls must bring at least
    // one frame.
    vorbis_analysis_wrote(&dsp_, frames);
    // One call may complete no block or several, so both loops drain whatever is ready before more
    // samples come in.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        take_pages(false);
      }
    }
  }

  std::string finish() {
    write(nullptr, 0);
    take_pages(true);
    return file_;
  }

 private:
  void take_pages(bool flush) {
    ogg_page page;
    // Pageout hands over a page only once enough data has gathered; flush forces out what is left.
    // The page points into the stream's own memory, so its bytes are copied before the next call.
    while (flush ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) {
      file_.append(reinterpret_cast<char*>(page.header), page.header_len);
      file_.append(reinterpret_cast<char*>(page.body), page.body_len);
    }
  }

  int channels_;
  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::string file_;
};

}  // namespace

std::string ogg_file(const Tone& tone) {
  std::vector<int16_t> samples = tone_samples(tone);
  OggWriter writer(tone);
  int frames = static_cast<int>(samples.size() / tone.channels);
  // For 44100 frames this makes 43 full calls and one of 68; a call with 0 frames, which would end
  // the stream early, can't happen.
  for (int at = 0; at < frames; at += kFramesAtOnce)
    writer.write(samples.data() + at * tone.channels, std::min(kFramesAtOnce, frames - at));
  return writer.finish();
}

}  // namespace tavorin

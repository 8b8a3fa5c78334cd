// Ogg Vorbis files for the tests, encoded with libvorbisenc from samples they make.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

// Interleaved 16-bit samples, encoded at quality 0.5.
inline std::string ogg_vorbis_file(const std::vector<int16_t>& samples, int channels, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, channels, rate, 0.5f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number only has to tell streams in one file apart, and this file has a single
  // stream.
  ogg_stream_init(&stream, 1);
  std::string file;
  ogg_page page;
  // Without `flush` a page comes out only once libogg has gathered enough data for one; with it,
  // whatever is waiting is forced out, however short.
  auto write_pages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      file.append(reinterpret_cast<char*>(page.header), page.header_len);
      file.append(reinterpret_cast<char*>(page.body), page.body_len);
    }
  };
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Vorbis in Ogg needs the audio to begin on a fresh page, so the headers are flushed out before
  // any sound goes in.
  write_pages(true);
  size_t frames = samples.size() / channels;
  for (size_t at = 0;;) {
    // 2500 frames go in as 1024, 1024, 452 and then 0. Empty input gives 0 on the first pass, so
    // the end is still signalled.
    size_t count = std::min<size_t>(1024, frames - at);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = samples[(at + i) * channels + c] / 32768.f;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0: the end of the sound
    // The encoder picks its own block sizes, so one chunk may yield no block or several.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        write_pages(false);
      }
    }
    if (count == 0) break;
    at += count;
  }
  write_pages(true);
  // The encoder state refers to `info`, so `info` is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

}  // namespace tavorin

// Opens a game's file in FFmpeg with every other open refused.
#include "platform/media/ffmpeg_input.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace tavorin {

namespace platform {

namespace media {

namespace {

// Every open goes through here: only the named file itself, as a plain file, before the
// context has its reader; what the file names afterwards is refused.
int open_only_the_named_file(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                             AVDictionary** options) {
  if (s->pb || (flags & AVIO_FLAG_WRITE) || !s->url || std::strcmp(url, s->url) != 0)
    return AVERROR(EPERM);
  AVDictionary* file_only = nullptr;
  if (options) av_dict_copy(&file_only, *options, 0);
  av_dict_set(&file_only, "protocol_whitelist", "file", 0);
  int result = avio_open2(pb, url, flags, &s->interrupt_callback, &file_only);
  av_dict_free(&file_only);
  return result;
}

// Demuxers whose files name other files or addresses and open them as contexts of their
// own, out of reach of the open above, or that run what a file says.
constexpr std::string_view kReferringDemuxers[] = {
    "concat", "hls", "dash", "imf",      "webm_dash_manifest", "sdp",
    "rtsp",   "rtp", "sap",  "avisynth", "vapoursynth"};

bool refers_to_others(std::string_view names) {
  while (!names.empty()) {
    size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    for (std::string_view referring : kReferringDemuxers)
      if (name == referring) return true;
    names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
  }
  return false;
}

// Every demuxer but the referring ones, as FFmpeg's list of allowed formats (which nested
// contexts inherit).
const char* allowed_demuxers() {
  static const std::string list = [] {
    std::string names;
    void* at = nullptr;
    while (const AVInputFormat* demuxer = av_demuxer_iterate(&at)) {
      if (refers_to_others(demuxer->name)) continue;
      if (!names.empty()) names += ',';
      names += demuxer->name;
    }
    return names;
  }();
  return list.c_str();
}

}  // namespace

int MemoryInput::read(void* self, uint8_t* to, int size) {
  auto* in = static_cast<MemoryInput*>(self);
  size_t count = std::min(static_cast<size_t>(size), in->bytes.size() - in->at);
  if (count == 0) return AVERROR_EOF;
  std::memcpy(to, in->bytes.data() + in->at, count);
  in->at += count;
  return static_cast<int>(count);
}

int64_t MemoryInput::seek(void* self, int64_t offset, int whence) {
  auto* in = static_cast<MemoryInput*>(self);
  int64_t size = static_cast<int64_t>(in->bytes.size());
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return size;
  int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(in->at) : whence == SEEK_END ? size : 0;
  if ((offset > 0 && base > INT64_MAX - offset) || (offset < 0 && base < -offset)) return -1;
  int64_t to = base + offset;
  if (to > size) return -1;
  in->at = static_cast<size_t>(to);
  return to;
}

int open_confined_input(AVFormatContext** format, const char* path, const AVInputFormat* forced) {
  (*format)->io_open = open_only_the_named_file;
  (*format)->format_whitelist = av_strdup(allowed_demuxers());
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int result = avformat_open_input(format, path, forced, &options);
  av_dict_free(&options);
  return result;
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin

// Wave files: the chunk search, byte by byte from the start of the file.
#include "sound/wave_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/files.h"

namespace tavorin {

namespace {

// Moves `at` past the next occurrence of `name`; false at the end of the file.
bool skip_past(std::string_view file, size_t& at, std::string_view name) {
  size_t matched = 0;
  while (matched < name.size()) {
    if (at >= file.size()) return false;
    matched = file[at++] == name[matched] ? matched + 1 : 0;
  }
  return true;
}

bool read_length(std::string_view file, size_t& at, uint32_t& length) {
  if (file.size() - at < 4) return false;
  length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<uint8_t>(file[at + i]);
  at += 4;
  return true;
}

}  // namespace

bool find_wave_chunks(std::string_view file, WaveChunks& out) {
  out = WaveChunks{};
  size_t at = 0;
  uint32_t length = 0;
  if (!skip_past(file, at, "fmt ") || !read_length(file, at, length)) return false;
  if (length > file.size() - at) return false;
  out.format = file.substr(at, std::min<size_t>(length, kWaveFormatBytes));
  at += length;
  if (!skip_past(file, at, "data") || !read_length(file, at, length)) return false;
  out.data = file.substr(at, length);
  return true;
}

bool load_wave_file(const std::string& path, platform::PcmSound& out) {
  out = platform::PcmSound{};
  std::string file;
  if (!platform::read_whole_file(path, file)) return false;
  WaveChunks chunks;
  return find_wave_chunks(file, chunks) && platform::decode_wave(chunks.format, chunks.data, out);
}

}  // namespace tavorin

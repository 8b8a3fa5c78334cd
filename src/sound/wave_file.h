// Wave files: finding the format and the sound data of a RIFF wave file.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio.h"

namespace tavorin {

// The format chunk keeps at most this many bytes; the rest of a longer one is skipped.
inline constexpr size_t kWaveFormatBytes = 144;

struct WaveChunks {
  std::string_view format;  // the format chunk's body, at most kWaveFormatBytes
  std::string_view data;    // the data chunk's body, cut at the end of the file
};

// Reads from the start until the four bytes "fmt " have been seen in a row (a byte
// that breaks a partial match starts the comparison again with the byte after it), then
// the chunk's length and body; then on in the same way to "data" and its length. False
// when either name is missing or the format chunk runs past the end of the file.
bool find_wave_chunks(std::string_view file, WaveChunks& out);

// The whole file at `path`, found and decoded into the mixer's format.
bool load_wave_file(const std::string& path, platform::PcmSound& out);

}  // namespace tavorin

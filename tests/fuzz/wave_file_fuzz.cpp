// Fuzz target: the wave reader's chunk search on any bytes, then the decoding of what
// it found, through the PCM converter or FFmpeg as the format chunk says.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio.h"
#include "sound/wave_file.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveChunks chunks;
  if (!find_wave_chunks(std::string_view(reinterpret_cast<const char*>(data), size), chunks))
    return 0;
  if (chunks.format.size() > kWaveFormatBytes) __builtin_trap();
  platform::PcmSound sound;
  if (!platform::decode_wave(chunks.format, chunks.data, sound)) return 0;
  if (sound.samples.size() % platform::kMixChannels != 0) __builtin_trap();
  return 0;
}

}  // namespace tavorin

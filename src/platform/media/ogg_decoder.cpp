// Ogg Vorbis sounds, whole, through libvorbisfile: 16-bit little-endian PCM for as many
// frames as the stream reports, at least a second long.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <vector>

#include "platform/audio.h"
#include "platform/media/decoders.h"
#include "platform/media/pcm_convert.h"

namespace tavorin {

namespace platform {

namespace media {

namespace {

// The PCM of the first logical stream, up to as many frames as ov_pcm_total reports.
// The buffer grows as the sound is decoded, so a header that claims more than the file
// holds costs no more memory than the file's sound.
bool read_pcm(OggVorbis_File& file, int& channels, int& rate, std::vector<char>& pcm) {
  vorbis_info* info = ov_info(&file, -1);
  ogg_int64_t total = ov_pcm_total(&file, -1);
  if (!info || info->channels < 1 || total < 0) return false;
  channels = info->channels;
  rate = static_cast<int>(info->rate);
  uint64_t wanted = static_cast<uint64_t>(total) * static_cast<uint64_t>(channels) * 2;
  constexpr size_t kPieceBytes = 1 << 16;
  int section = 0;
  while (pcm.size() < wanted) {
    size_t at = pcm.size();
    pcm.resize(at + static_cast<size_t>(std::min<uint64_t>(kPieceBytes, wanted - at)));
    long got =
        ov_read(&file, pcm.data() + at, static_cast<int>(pcm.size() - at), 0, 2, 1, &section);
    vorbis_info* now = got > 0 ? ov_info(&file, section) : nullptr;
    if (got == OV_HOLE) {
      pcm.resize(at);
      continue;
    }
    if (got <= 0 || !now || now->channels != channels || now->rate != info->rate) {
      pcm.resize(at);
      break;
    }
    pcm.resize(at + static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

bool decode_ogg_file(const std::string& path, PcmSound& out) {
  out = PcmSound{};
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  int channels = 0, rate = 0;
  std::vector<char> pcm;
  bool read = read_pcm(file, channels, rate, pcm);
  ov_clear(&file);
  if (!read) return false;
  PcmConverter converter;
  if (!converter.open(AV_SAMPLE_FMT_S16, channels, rate)) return false;
  const auto* start = reinterpret_cast<const uint8_t*>(pcm.data());
  size_t frames = pcm.size() / (static_cast<size_t>(channels) * 2);
  for (size_t done = 0; done < frames; done += static_cast<size_t>(rate)) {
    const uint8_t* piece = start + done * channels * 2;
    int count = static_cast<int>(std::min<size_t>(rate, frames - done));
    if (!converter.convert(&piece, count, out.samples)) return false;
  }
  if (!converter.flush(out.samples)) return false;
  if (out.frames() < static_cast<size_t>(kMixRate)) out.samples.resize(kMixRate * kMixChannels, 0);
  return true;
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin

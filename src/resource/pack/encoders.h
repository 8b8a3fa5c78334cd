// The encoders of the archive codings and the archive writer: what tools/tavarc packs
// with and what the decoder tests are generated with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {

using Bytes = std::vector<uint8_t>;

// An LZSS stream that decodes to `data` (greedy longest copies, overlapping ones too).
Bytes lzss_encode(const uint8_t* data, size_t size);

// An SPB stream of a 24-bit picture: rows bottom-up, `stride` bytes apart.
Bytes spb_encode(int width, int height, const uint8_t* pixels, int stride);

struct PackedEntry {
  std::string name;  // as the engine stores it (normalise_archive_name)
  int method = 0;
  Bytes data;         // the coded bytes
  uint32_t size = 0;  // after decoding
};

// A whole TAV archive: `lead_bytes` zero bytes, the header, the directory and the data
// in the order of `entries`.
Bytes write_tav_archive(const std::vector<PackedEntry>& entries, int lead_bytes);

}  // namespace tavorin

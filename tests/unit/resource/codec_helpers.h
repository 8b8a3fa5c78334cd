// Decoding helpers shared by the coding tests.
#pragma once

#include <string>
#include <vector>

#include "graphics/surface.h"
#include "resource/lzss.h"
#include "resource/pack/bit_writer.h"
#include "resource/pack/encoders.h"
#include "resource/spb.h"

namespace tavorin {

inline Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Decodes at most `limit` bytes, `step` bytes per call.
inline Bytes lzss_decode_all(const Bytes& packed, size_t limit, size_t step = 1 << 16) {
  ByteSource source = memory_source(packed.data(), packed.size());
  LzssDecoder decoder(source);
  Bytes out;
  while (out.size() < limit && !decoder.input_ended) {
    size_t at = out.size();
    out.resize(std::min(limit, at + step));
    out.resize(at + lzss_decode(decoder, out.data() + at, out.size() - at));
  }
  return out;
}

inline bool spb_decode_bytes(const Bytes& packed, Dib& dib, std::string& error) {
  ByteSource source = memory_source(packed.data(), packed.size());
  return spb_decode(source, packed.size(), dib, error);
}

// Pixel (x, row) with row 0 at the top, plane 0 blue … 2 red.
inline uint8_t top_down(const Dib& dib, int x, int row, int plane) {
  return dib.pixels[size_t(dib.height - 1 - row) * dib.stride + size_t(x) * 3 + plane];
}

}  // namespace tavorin

// The LZSS decoder.
#include "resource/lzss.h"

#include <algorithm>
#include <cstring>

namespace tavorin {

LzssDecoder::LzssDecoder(ByteSource& source) : input{source} {
  std::memset(window, 0x20, 239);
  // A valid stream never reads 239–255 before writing them; zeros make bad streams
  // decode the same way every time.
  std::memset(window + 239, 0, 256 - 239);
}

namespace {

// Copies one byte at a time, so that a copy may read bytes it has just written.
inline uint8_t* copy_bytes(LzssDecoder& d, uint8_t* o, int count) {
  for (int i = 0; i < count; ++i) {
    uint8_t c = d.window[d.copy_from++];
    *o++ = c;
    d.window[d.write_index++] = c;
  }
  return o;
}

}  // namespace

size_t lzss_decode(LzssDecoder& d, uint8_t* out, size_t capacity) {
  uint8_t* o = out;
  uint8_t* const end = out + capacity;
  BitReader& in = d.input;
  int pending = int(std::min<size_t>(size_t(d.copy_left), capacity));
  o = copy_bytes(d, o, pending);
  d.copy_left -= pending;
  while (o < end) {
    if (in.count < 13) fill_bits(in);
    if (in.count >= 1 && (in.bits >> 63)) {
      if (in.count < 9) break;
      uint8_t c = uint8_t(take_bits(in, 9));
      *o++ = c;
      d.window[d.write_index++] = c;
      continue;
    }
    if (in.count < 13) break;
    uint32_t symbol = take_bits(in, 13);
    d.copy_from = uint8_t(symbol >> 4);
    int length = int(symbol & 15) + 2;
    // What does not fit goes on in the next call.
    int now = int(std::min<ptrdiff_t>(length, end - o));
    o = copy_bytes(d, o, now);
    d.copy_left = length - now;
  }
  if (o < end) d.input_ended = true;
  return size_t(o - out);
}

uint64_t lzss_output_bound(uint64_t packed_size) { return packed_size * 8 / 13 * 17 + 17; }

}  // namespace tavorin

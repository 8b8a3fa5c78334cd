// The LZSS decoder.
#include "resource/lzss.h"

#include <cstring>

LzssDecoder::LzssDecoder(ByteSource& source) : input{source} {
  std::memset(window, 0x20, 239);
  // A valid stream never reads 239–255 before writing them; zeros make bad streams
  // decode the same way every time.
  std::memset(window + 239, 0, 256 - 239);
}

size_t lzss_decode(LzssDecoder& d, uint8_t* out, size_t capacity) {
  uint8_t* o = out;
  uint8_t* const end = out + capacity;
  BitReader& in = d.input;
  while (o < end) {
    if (d.copy_left > 0) {
      uint8_t c = d.window[d.copy_from++];
      *o++ = c;
      d.window[d.write_index++] = c;
      --d.copy_left;
      continue;
    }
    if (in.count < 13) fill_bits(in);
    if (in.count >= 1 && (in.bits >> 63)) {
      if (in.count < 9) break;
      uint8_t c = uint8_t(take_bits(in, 9));
      *o++ = c;
      d.window[d.write_index++] = c;
    } else {
      if (in.count < 13) break;
      uint32_t symbol = take_bits(in, 13);
      d.copy_from = uint8_t(symbol >> 4);
      d.copy_left = int(symbol & 15) + 2;
    }
  }
  if (o < end) d.input_ended = true;
  return size_t(o - out);
}

uint64_t lzss_output_bound(uint64_t packed_size) { return packed_size * 8 / 13 * 17 + 17; }

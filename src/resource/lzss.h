// The LZSS coding of archive entries (method 2): a 256-byte window, literals of 8 bits
// and copies of 2–17 bytes from a window position.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resource/bit_reader.h"

namespace tavorin {

struct LzssDecoder {
  explicit LzssDecoder(ByteSource& source);

  BitReader input;
  uint8_t window[256];
  uint8_t write_index = 239;
  // A copy that did not fit into the last output call goes on in the next one.
  uint8_t copy_from = 0;
  int copy_left = 0;
  bool input_ended = false;
};

// Decodes into out[0, capacity) and returns the bytes written; fewer than `capacity`
// only when the input has ended (a half-read symbol at the end is dropped).
size_t lzss_decode(LzssDecoder& decoder, uint8_t* out, size_t capacity);

// The largest output a stream of `packed_size` bytes can give (13 bits per 17 bytes).
uint64_t lzss_output_bound(uint64_t packed_size);

}  // namespace tavorin

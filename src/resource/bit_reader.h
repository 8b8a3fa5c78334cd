// The bit reader of the archive codings: most significant bit first, a field's first
// bit becomes its most significant bit.
#pragma once

#include <cstdint>
#include <cstring>

#include "resource/byte_source.h"

namespace tavorin {

// `bits` holds `count` unread bits at its top. With `ones_after_end` the stream goes on
// with 1 bits once the source is used up (the picture coding relies on that).
struct BitReader {
  ByteSource& source;
  bool ones_after_end = false;
  uint64_t bits = 0;
  int count = 0;
};

inline uint64_t load_big_endian_64(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return __builtin_bswap64(word);
}

// Tops the reader up to at least 57 bits, or to what the source still has.
inline void fill_bits(BitReader& r) {
  ByteSource& s = r.source;
  if (s.end - s.next >= 8) {
    // The whole word is taken; bits below `count` that belong to a byte not yet
    // counted are the same bits the next load puts there again.
    r.bits |= load_big_endian_64(s.next) >> r.count;
    s.next += (63 - r.count) >> 3;
    r.count |= 56;
    return;
  }
  while (r.count <= 56) {
    uint8_t byte;
    if (!next_byte(s, byte)) {
      if (!r.ones_after_end) return;
      byte = 0xFF;
    }
    r.bits |= uint64_t(byte) << (56 - r.count);
    r.count += 8;
  }
}

// Takes n bits, 1 ≤ n ≤ 32; the caller has made sure that `count` ≥ n.
inline uint32_t take_bits(BitReader& r, int n) {
  uint32_t value = uint32_t(r.bits >> (64 - n));
  r.bits <<= n;
  r.count -= n;
  return value;
}

}  // namespace tavorin

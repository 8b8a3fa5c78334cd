// Searching the script image for the first of two bytes in one pass: the loader and
// the label scan go over tens of megabytes, where a second pass costs as much again.
#pragma once

#include <cstddef>
#include <cstring>

#include "engine/speed_paths.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavorin {

#if defined(__SSE2__)
// Steps over the blocks of sixteen bytes without a hit: gives the first hit when a block
// holds one, else the start of the last few bytes, fewer than sixteen.
inline const char* skip_blocks_without(const char* from, const char* end, char a, char b) {
  const __m128i want_a = _mm_set1_epi8(a), want_b = _mm_set1_epi8(b);
  auto hits_at = [&](const char* p) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, want_a), _mm_cmpeq_epi8(bytes, want_b));
  };
  // Four blocks are tested together; only a block of 64 bytes with a hit is looked into.
  for (; end - from >= 64; from += 64) {
    __m128i h0 = hits_at(from), h1 = hits_at(from + 16), h2 = hits_at(from + 32),
            h3 = hits_at(from + 48);
    if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3)))) continue;
    break;
  }
  for (; end - from >= 16; from += 16)
    if (int mask = _mm_movemask_epi8(hits_at(from)))
      return from + __builtin_ctz(static_cast<unsigned>(mask));
  return from;
}
#endif

// The first byte at or after `from` and before `end` that equals `a` or `b`, or `end`.
inline const char* find_either(const char* from, const char* end, char a, char b) {
#if defined(__SSE2__)
  if (!plain_paths) from = skip_blocks_without(from, end, a, b);
#endif
  for (; from < end; ++from)
    if (*from == a || *from == b) return from;
  return end;
}

}  // namespace tavorin

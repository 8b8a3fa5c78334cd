// Searching the script image for the first of two bytes in one pass: the loader and
// the label scan go over tens of megabytes, where a second pass costs as much again.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first byte at or after `from` and before `end` that equals `a` or `b`, or `end`.
inline const char* find_either(const char* from, const char* end, char a, char b) {
#if defined(__SSE2__)
  const __m128i want_a = _mm_set1_epi8(a), want_b = _mm_set1_epi8(b);
  for (; end - from >= 16; from += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, want_a), _mm_cmpeq_epi8(bytes, want_b));
    if (int mask = _mm_movemask_epi8(hits)) return from + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; from < end; ++from)
    if (*from == a || *from == b) return from;
  return end;
}

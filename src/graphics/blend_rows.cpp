// Per-pixel blending for the cell compositor. Every product a × b / 255 is the blend
// table's truncating lookup; the vector path computes the same floor with 16-bit lanes.
#include "graphics/blend_rows.h"

#include <algorithm>
#include <cstring>

#include "engine/speed_paths.h"
#include "graphics/surface.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVORIN_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace tavorin {

namespace {

const uint8_t* const T = &BlendTable[0][0];
inline int mul(int a, int b) { return T[a * 256 + b]; }

#if TAVORIN_BLEND_AVX2
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

// floor(x / 255) = ((x + 1) · 257) >> 16 for every product x of two bytes.
__attribute__((target("avx2"))) inline __m256i floor255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
}

// Thirty-two bytes with their mask bytes: the even bytes are blended in the low halves
// of 16-bit lanes and the odd bytes in the high halves, so no byte leaves its place.
// Both sums are at most 255 and fit their half.
__attribute__((target("avx2"))) inline __m256i blend_chunk(__m256i s, __m256i d, __m256i m) {
  const __m256i low = _mm256_set1_epi16(0x00FF);
  const __m256i keep = _mm256_xor_si256(m, _mm256_set1_epi8(-1));  // 255 − m
  const __m256i e = _mm256_add_epi16(
      floor255(_mm256_mullo_epi16(_mm256_and_si256(s, low), _mm256_and_si256(keep, low))),
      floor255(_mm256_mullo_epi16(_mm256_and_si256(m, low), _mm256_and_si256(d, low))));
  const __m256i o = _mm256_add_epi16(
      floor255(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(keep, 8))),
      floor255(_mm256_mullo_epi16(_mm256_srli_epi16(m, 8), _mm256_srli_epi16(d, 8))));
  return _mm256_or_si256(e, _mm256_slli_epi16(o, 8));
}

__attribute__((target("avx2"))) inline __m256i load2(const uint8_t* low, const uint8_t* high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// Thirty-two pixels are 96 bytes, blended as three 32-byte chunks. Each 16-byte half of
// a chunk gathers its mask bytes by one shuffle: byte j of half q belongs to pixel
// (16q + j) / 3, whose mask byte is 3 · that; halves q and q + 3 are sixteen pixels apart.
__attribute__((target("avx2"))) int blend_alpha_avx2(const uint8_t* colour, const uint8_t* mask,
                                                     uint8_t* dst, int count) {
  const __m128i spread[3] = {_mm_setr_epi8(0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15),
                             _mm_setr_epi8(0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15),
                             _mm_setr_epi8(0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15)};
  const int half_start[6] = {0, 15, 30, 48, 63, 78};
  __m256i chunk_spread[3];
  for (int k = 0; k < 3; ++k)
    chunk_spread[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(spread[(2 * k) % 3]),
                                              spread[(2 * k + 1) % 3], 1);
  const __m256i full = _mm256_set1_epi8(-1);
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    const uint8_t* c = colour + 3 * i;
    const uint8_t* m = mask + 3 * i;
    uint8_t* d = dst + 3 * i;
    __m256i masks[3];
    for (int k = 0; k < 3; ++k)
      masks[k] = _mm256_shuffle_epi8(load2(m + half_start[2 * k], m + half_start[2 * k + 1]),
                                     chunk_spread[k]);
    // Runs that are wholly clear (mask 255) or wholly opaque (mask 0) need no arithmetic.
    const __m256i all = _mm256_and_si256(_mm256_and_si256(masks[0], masks[1]), masks[2]);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(masks[0], masks[1]), masks[2]);
    if (_mm256_testc_si256(all, full)) continue;
    if (_mm256_testz_si256(any, any)) {
      std::memcpy(d, c, 96);
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + 32 * k));
      __m256i* p = reinterpret_cast<__m256i*>(d + 32 * k);
      _mm256_storeu_si256(p, blend_chunk(s, _mm256_loadu_si256(p), masks[k]));
    }
  }
  return i;
}

// The last pixels of a row, fewer than thirty-two, blended in a padded copy: each pixel
// depends on itself only, so the padding changes nothing that is copied back.
__attribute__((target("avx2"))) void blend_alpha_tail_avx2(const uint8_t* colour,
                                                           const uint8_t* mask, uint8_t* dst,
                                                           int count) {
  uint8_t c[96] = {}, m[96] = {}, d[96] = {};
  const size_t bytes = static_cast<size_t>(3) * count;
  std::memcpy(c, colour, bytes);
  std::memcpy(d, dst, bytes);
  for (int j = 0; j < count; ++j) m[3 * j] = mask[3 * j];
  blend_alpha_avx2(c, m, d, 32);
  std::memcpy(dst, d, bytes);
}

// floor(d · f / 255) in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i scaled(__m256i d, __m256i f) {
  return floor255(_mm256_mullo_epi16(d, f));
}

// Thirty-two bytes at a time, each byte times the factor of its channel. The factors
// repeat every three bytes, so a chunk starting at byte offset o uses the pattern of
// phase o mod 3; unpacking factors and bytes alike keeps them in matching lanes.
__attribute__((target("avx2"))) int scale_avx2(uint8_t* dst, int bytes, const uint8_t factor[3]) {
  uint8_t pattern[34];
  for (int j = 0; j < 34; ++j) pattern[j] = factor[j % 3];
  const __m256i zero = _mm256_setzero_si256();
  __m256i low[3], high[3];
  for (int phase = 0; phase < 3; ++phase) {
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern + phase));
    low[phase] = _mm256_unpacklo_epi8(f, zero);
    high[phase] = _mm256_unpackhi_epi8(f, zero);
  }
  int o = 0;
  for (int phase = 0; o + 32 <= bytes; o += 32, phase = (phase + 2) % 3) {
    __m256i* p = reinterpret_cast<__m256i*>(dst + o);
    const __m256i d = _mm256_loadu_si256(p);
    const __m256i lo = scaled(_mm256_unpacklo_epi8(d, zero), low[phase]);
    const __m256i hi = scaled(_mm256_unpackhi_epi8(d, zero), high[phase]);
    _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
  }
  return o;
}
// Thirty-two bytes at a time: T[o][s] + T[d][255 − o], each byte in its own 16-bit lane.
__attribute__((target("avx2"))) int blend_opacity_avx2(const uint8_t* src, uint8_t* dst, int bytes,
                                                       int o) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - o));
  const __m256i take = _mm256_set1_epi16(static_cast<int16_t>(o));
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i* p = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(p);
    const __m256i lo = _mm256_add_epi16(scaled(_mm256_unpacklo_epi8(s, zero), take),
                                        scaled(_mm256_unpacklo_epi8(d, zero), keep));
    const __m256i hi = _mm256_add_epi16(scaled(_mm256_unpackhi_epi8(s, zero), take),
                                        scaled(_mm256_unpackhi_epi8(d, zero), keep));
    _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// Thirty-two bytes at a time, each byte in its own 16-bit lane; the pack saturates the
// sums at 255.
__attribute__((target("avx2"))) int keep_and_add_avx2(uint8_t* dst, const uint8_t* keep,
                                                      const uint8_t* add, int bytes) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    __m256i* p = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(p);
    const __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + i));
    __m256i lo = scaled(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(k, zero));
    __m256i hi = scaled(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(k, zero));
    if (add) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + i));
      lo = _mm256_add_epi16(lo, _mm256_unpacklo_epi8(a, zero));
      hi = _mm256_add_epi16(hi, _mm256_unpackhi_epi8(a, zero));
    }
    _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// keep_and_add_avx2 after a first factor; the products of bytes stay bytes.
__attribute__((target("avx2"))) int keep_twice_and_add_avx2(uint8_t* dst, const uint8_t* first,
                                                            const uint8_t* keep, const uint8_t* add,
                                                            int bytes) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    __m256i* p = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(p);
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + i));
    const __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + i));
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + i));
    __m256i lo = scaled(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(f, zero));
    __m256i hi = scaled(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(f, zero));
    lo = _mm256_add_epi16(scaled(lo, _mm256_unpacklo_epi8(k, zero)), _mm256_unpacklo_epi8(a, zero));
    hi = _mm256_add_epi16(scaled(hi, _mm256_unpackhi_epi8(k, zero)), _mm256_unpackhi_epi8(a, zero));
    _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// Thirty-two bytes at a time; the bytes of one parity are the low (parity 0) or high
// (parity 1) halves of the 16-bit lanes, so one product per operand covers them all.
__attribute__((target("avx2"))) int cross_fade_avx2(const uint8_t* fresh, const uint8_t* old,
                                                    uint8_t* work, int bytes, int a, int parity) {
  const __m256i take = _mm256_set1_epi16(static_cast<int16_t>(a));
  const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - a));
  const __m256i low = _mm256_set1_epi16(0x00FF);
  const __m256i high = _mm256_set1_epi16(static_cast<int16_t>(0xFF00));
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fresh + i));
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + i));
    __m256i* p = reinterpret_cast<__m256i*>(work + i);
    const __m256i w = _mm256_loadu_si256(p);
    __m256i mixed;
    if (parity == 0) {
      mixed = _mm256_add_epi16(scaled(_mm256_and_si256(n, low), take),
                               scaled(_mm256_and_si256(o, low), keep));
      mixed = _mm256_or_si256(mixed, _mm256_and_si256(w, high));
    } else {
      mixed = _mm256_add_epi16(scaled(_mm256_srli_epi16(n, 8), take),
                               scaled(_mm256_srli_epi16(o, 8), keep));
      mixed = _mm256_or_si256(_mm256_slli_epi16(mixed, 8), _mm256_and_si256(w, low));
    }
    _mm256_storeu_si256(p, mixed);
  }
  return i;
}
#endif

// The source colour of pixel i: 24-bit bytes, or the palette entry of an index.
inline const uint8_t* colour_at(const RowBlend& b, const uint8_t* src, int i) {
  return b.palette ? b.palette + 4 * src[i] : src + 3 * i;
}

inline bool is_key(const RowBlend& b, const uint8_t* src, int i) {
  if (b.palette) return src[i] == b.key.index;
  const uint8_t* s = src + 3 * i;
  return s[0] == b.key.blue && s[1] == b.key.green && s[2] == b.key.red;
}

void alpha_row(const RowBlend& b, const uint8_t* src, uint8_t* dst, int count) {
  const uint8_t* mask = src + 3 * b.mask_offset;
  if (b.opacity < 0 && !b.premultiplied) {
    blend_alpha_row(src, mask, dst, count);
    return;
  }
  const int o = b.opacity;
  for (int i = 0; i < count; ++i, src += 3, mask += 3, dst += 3) {
    const int m = mask[0];
    for (int c = 0; c < 3; ++c) {
      if (o < 0) {
        dst[c] = static_cast<uint8_t>(std::min(255, src[c] + mul(m, dst[c])));
      } else if (b.premultiplied) {
        dst[c] = static_cast<uint8_t>(std::min(255, mul(m, dst[c]) + mul(o, src[c])));
      } else {
        const int a = mul(255 - m, o);
        dst[c] = static_cast<uint8_t>(mul(a, src[c]) + mul(dst[c], 255 - a));
      }
    }
  }
}

void copy_row(const RowBlend& b, const uint8_t* src, uint8_t* dst, int count, bool keyed) {
  const int o = b.opacity;
  if (!keyed && o < 0 && !b.palette) {
    std::memcpy(dst, src, static_cast<size_t>(3) * count);
    return;
  }
#if TAVORIN_BLEND_AVX2
  if (!keyed && !b.palette && kHasAvx2 && !plain_paths) {
    // Whole runs of 32 pixels (96 bytes), so that no pixel is left half blended.
    const int done = blend_opacity_avx2(src, dst, 96 * (count / 32), o) / 3;
    src += 3 * done;
    dst += 3 * done;
    count -= done;
  }
#endif
  for (int i = 0; i < count; ++i, dst += 3) {
    if (keyed && is_key(b, src, i)) continue;
    const uint8_t* s = colour_at(b, src, i);
    for (int c = 0; c < 3; ++c)
      dst[c] = o < 0 ? s[c] : static_cast<uint8_t>(mul(o, s[c]) + mul(dst[c], 255 - o));
  }
}

}  // namespace

void blend_alpha_row(const uint8_t* colour, const uint8_t* mask, uint8_t* dst, int count) {
  int i = 0;
#if TAVORIN_BLEND_AVX2
  if (kHasAvx2 && !plain_paths) {
    i = blend_alpha_avx2(colour, mask, dst, count);
    if (i < count) blend_alpha_tail_avx2(colour + 3 * i, mask + 3 * i, dst + 3 * i, count - i);
    return;
  }
#endif
  for (; i < count; ++i) {
    const int m = mask[3 * i];
    for (int c = 0; c < 3; ++c) {
      uint8_t& d = dst[3 * i + c];
      d = static_cast<uint8_t>(mul(colour[3 * i + c], 255 - m) + mul(m, d));
    }
  }
}

void blend_row(const RowBlend& b, const uint8_t* src, uint8_t* dst, int count) {
  switch (b.mode) {
    case TRANS_ALPHA:
      alpha_row(b, src, dst, count);
      return;
    case TRANS_COPY:
      copy_row(b, src, dst, count, false);
      return;
    default:
      copy_row(b, src, dst, count, true);
      return;
  }
}

void scale_row(uint8_t* dst, int count, const uint8_t factor[3]) {
  const int bytes = 3 * count;
  int o = 0;
#if TAVORIN_BLEND_AVX2
  if (kHasAvx2 && !plain_paths) o = scale_avx2(dst, bytes, factor);
#endif
  const uint8_t* rows[3] = {T + 256 * factor[0], T + 256 * factor[1], T + 256 * factor[2]};
  for (; o < bytes; ++o) dst[o] = rows[o % 3][dst[o]];
}

void keep_and_add_bytes(uint8_t* dst, const uint8_t* keep, const uint8_t* add, int bytes) {
  int i = 0;
#if TAVORIN_BLEND_AVX2
  if (kHasAvx2 && !plain_paths) {
    i = keep_and_add_avx2(dst, keep, add, bytes);
    // The last bytes, fewer than 32, in a padded copy: each byte depends on itself only.
    if (i < bytes) {
      const size_t rest = static_cast<size_t>(bytes - i);
      uint8_t d[32] = {}, k[32] = {}, a[32] = {};
      std::memcpy(d, dst + i, rest);
      std::memcpy(k, keep + i, rest);
      if (add) std::memcpy(a, add + i, rest);
      keep_and_add_avx2(d, k, add ? a : nullptr, 32);
      std::memcpy(dst + i, d, rest);
    }
    return;
  }
#endif
  for (; i < bytes; ++i) {
    const int v = mul(keep[i], dst[i]) + (add ? add[i] : 0);
    dst[i] = static_cast<uint8_t>(std::min(255, v));
  }
}

void keep_twice_and_add_bytes(uint8_t* dst, const uint8_t* first, const uint8_t* keep,
                              const uint8_t* add, int bytes) {
  int i = 0;
#if TAVORIN_BLEND_AVX2
  if (kHasAvx2 && !plain_paths) i = keep_twice_and_add_avx2(dst, first, keep, add, bytes);
#endif
  for (; i < bytes; ++i)
    dst[i] = static_cast<uint8_t>(std::min(255, mul(keep[i], mul(first[i], dst[i])) + add[i]));
}

void cross_fade_row(const uint8_t* fresh, const uint8_t* old, uint8_t* work, int bytes, int a,
                    int parity) {
  int i = 0;
#if TAVORIN_BLEND_AVX2
  // Whole chunks keep the parity of their first byte: 32 is even.
  if (kHasAvx2 && !plain_paths) i = cross_fade_avx2(fresh, old, work, bytes, a, parity);
#endif
  const uint8_t* mix_new = T + 256 * a;
  const uint8_t* mix_old = T + 256 * (255 - a);
  for (i += parity; i < bytes; i += 2)  // i is even here
    work[i] = static_cast<uint8_t>(mix_new[fresh[i]] + mix_old[old[i]]);
}

}  // namespace tavorin

// The vector form of the text rule: sixteen pixels at a time, their coverages spread to
// one byte per colour byte with byte shuffles, the arithmetic in 16-bit lanes; the short
// end of a row is copied into a group of its own. Machines without SSSE3 take the same
// arithmetic a byte at a time.
#include "text/text_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace tavorin {

namespace {

constexpr int kGroup = 16;  // pixels a vector step

inline uint8_t div255(unsigned v) { return uint8_t((v + (v >> 8) + 1) >> 8); }

// One pixel of the rule, byte by byte; `left` is the coverage that darkens it first.
inline void blend_pixel(uint8_t* p, int c, int left, const uint8_t bgr[3], bool shade) {
  for (int k = 0; k < 3; ++k) {
    unsigned d = p[k];
    if (shade) d = div255(d * (255u - unsigned(left)));
    p[k] = uint8_t(std::min(
        255u, unsigned(div255(d * (255u - unsigned(c)))) + div255(unsigned(bgr[k]) * unsigned(c))));
  }
}

bool has_ssse3() {
  static const bool yes = __builtin_cpu_supports("ssse3") != 0;
  return yes;
}

// Spreads pixel i's coverage to bytes 3i, 3i+1, 3i+2 of 48: three shuffles of 16 bytes.
__attribute__((target("ssse3"))) inline __m128i spread_part(__m128i c, int part) {
  static const uint8_t masks[3][16] = {
      {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
      {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
      {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15}};
  return _mm_shuffle_epi8(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks[part])));
}

// floor(a × b / 255) for eight 16-bit lanes holding bytes.
__attribute__((target("ssse3"))) inline __m128i mul_div255(__m128i a, __m128i b) {
  __m128i v = _mm_mullo_epi16(a, b);
  v = _mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), _mm_set1_epi16(1));
  return _mm_srli_epi16(v, 8);
}

// The colour bytes b g r … for each of the three 16-byte parts of 16 pixels, made in
// registers (a store and a wide load of the same bytes would stall).
struct ColourParts {
  __m128i part[3];
  __attribute__((target("ssse3"))) explicit ColourParts(const uint8_t bgr[3]) {
    static const uint8_t orders[3][16] = {{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0},
                                          {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1},
                                          {2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}};
    __m128i three = _mm_cvtsi32_si128(bgr[0] | bgr[1] << 8 | bgr[2] << 16);
    for (int k = 0; k < 3; ++k)
      part[k] =
          _mm_shuffle_epi8(three, _mm_loadu_si128(reinterpret_cast<const __m128i*>(orders[k])));
  }
};

// What darkens a group first: nothing, its own coverages moved one pixel right (the
// row's first group), or the 16 coverages that start one pixel before it.
enum class Shade { None, FirstGroup, Before };

// 16 pixels (48 bytes read at p) darkened as `shade` says, then put through the rule with
// `cov`, into `out`. A pixel's result depends on its own bytes and the coverages alone.
__attribute__((target("ssse3"), always_inline)) inline void blend_group(
    const uint8_t* p, const uint8_t* cov, Shade shade, const uint8_t* before,
    const ColourParts& colour, __m128i out[3]) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  __m128i c16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov));
  __m128i l16 = shade == Shade::FirstGroup ? _mm_slli_si128(c16, 1)
                : shade == Shade::Before ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(before))
                                         : zero;
  const bool left = shade != Shade::None;
  for (int part = 0; part < 3; ++part) {
    __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    __m128i c = spread_part(c16, part), col = colour.part[part];
    __m128i halves[2];
    for (int half = 0; half < 2; ++half) {
      __m128i d = half ? _mm_unpackhi_epi8(px, zero) : _mm_unpacklo_epi8(px, zero);
      __m128i cc = half ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
      __m128i kk = half ? _mm_unpackhi_epi8(col, zero) : _mm_unpacklo_epi8(col, zero);
      if (left) {
        __m128i ls = spread_part(l16, part);
        __m128i ll = half ? _mm_unpackhi_epi8(ls, zero) : _mm_unpacklo_epi8(ls, zero);
        d = mul_div255(d, _mm_sub_epi16(full, ll));
      }
      halves[half] = _mm_add_epi16(mul_div255(d, _mm_sub_epi16(full, cc)), mul_div255(kk, cc));
    }
    // The pack saturates at 255: the rule's min.
    out[part] = _mm_packus_epi16(halves[0], halves[1]);
  }
}

__attribute__((target("ssse3"), always_inline)) inline void store_group(uint8_t* p,
                                                                        const __m128i v[3]) {
  for (int part = 0; part < 3; ++part)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * part), v[part]);
}

// 16 pixels of the layer: colour·c/255.
__attribute__((target("ssse3"), always_inline)) inline void layer_group(uint8_t* out,
                                                                        const uint8_t* cov,
                                                                        const ColourParts& colour) {
  const __m128i zero = _mm_setzero_si128();
  __m128i c16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov));
  for (int part = 0; part < 3; ++part) {
    __m128i c = spread_part(c16, part), col = colour.part[part];
    __m128i lo = mul_div255(_mm_unpacklo_epi8(col, zero), _mm_unpacklo_epi8(c, zero));
    __m128i hi = mul_div255(_mm_unpackhi_epi8(col, zero), _mm_unpackhi_epi8(c, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * part), _mm_packus_epi16(lo, hi));
  }
}

__attribute__((target("ssse3"))) void text_row_vector(uint8_t* pixels, const uint8_t* coverage,
                                                      int n, const uint8_t bgr[3],
                                                      bool right_shadow) {
  const ColourParts colour(bgr);
  auto shade_of = [&](int i) {
    return !right_shadow ? Shade::None : i == 0 ? Shade::FirstGroup : Shade::Before;
  };
  __m128i v[3];
  if (n < kGroup) {
    // A short row goes through a full group of its own.
    uint8_t cov[kGroup] = {}, rest[3 * kGroup] = {};
    std::memcpy(cov, coverage, size_t(n));
    std::memcpy(rest, pixels, size_t(3 * n));
    blend_group(rest, cov, shade_of(0), nullptr, colour, v);
    store_group(rest, v);
    std::memcpy(pixels, rest, size_t(3 * n));
    return;
  }
  // The last 16 pixels are worked out from the bytes as they were before the groups in
  // front of them are written, and stored last, so an overlap gets the same bytes again.
  const int last = n - kGroup;
  __m128i tail[3];
  blend_group(pixels + 3 * last, coverage + last, shade_of(last),
              last > 0 ? coverage + last - 1 : coverage, colour, tail);
  // The last group in front may run into the tail; the tail's store puts its bytes back.
  for (int i = 0; i < last; i += kGroup) {
    blend_group(pixels + 3 * i, coverage + i, shade_of(i), i > 0 ? coverage + i - 1 : coverage,
                colour, v);
    store_group(pixels + 3 * i, v);
  }
  store_group(pixels + 3 * last, tail);
}

__attribute__((target("ssse3"))) void text_layer_row_vector(uint8_t* layer, const uint8_t* coverage,
                                                            int n, const uint8_t bgr[3]) {
  const ColourParts colour(bgr);
  if (n < kGroup) {
    uint8_t cov[kGroup] = {}, rest[3 * kGroup];
    std::memcpy(cov, coverage, size_t(n));
    layer_group(rest, cov, colour);
    std::memcpy(layer, rest, size_t(3 * n));
    return;
  }
  // The layer's bytes come from the coverages alone, so the last group may overlap.
  for (int i = 0; i < n; i += kGroup) {
    int at = std::min(i, n - kGroup);
    layer_group(layer + 3 * at, coverage + at, colour);
  }
}

}  // namespace

void text_row(uint8_t* pixels, const uint8_t* coverage, int n, const uint8_t bgr[3],
              bool right_shadow, uint8_t* after) {
  if (n <= 0) return;
  if (has_ssse3()) {
    text_row_vector(pixels, coverage, n, bgr, right_shadow);
  } else {
    for (int i = 0; i < n; ++i)
      blend_pixel(pixels + 3 * i, coverage[i], i > 0 ? coverage[i - 1] : 0, bgr, right_shadow);
  }
  if (right_shadow && after)
    for (int k = 0; k < 3; ++k) after[k] = div255(after[k] * (255u - coverage[n - 1]));
}

void text_layer_row(uint8_t* layer, uint8_t* layer_coverage, const uint8_t* coverage, int n,
                    const uint8_t bgr[3]) {
  if (n <= 0) return;
  std::memcpy(layer_coverage, coverage, size_t(n));
  if (has_ssse3()) return text_layer_row_vector(layer, coverage, n, bgr);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) layer[3 * i + k] = div255(unsigned(bgr[k]) * coverage[i]);
}

}  // namespace tavorin

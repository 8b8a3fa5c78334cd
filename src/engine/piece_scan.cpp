#include "engine/piece_scan.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVORIN_SCAN_X86 1
#include <immintrin.h>
#endif

namespace {

// Bit i of each mask stands for byte i of a block of 64.
struct BlockMasks {
  uint64_t stops;  // NUL, and for a text file CR and 0x1A: rare bytes that end the scan
  uint64_t stars;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The bytes that end the scan: NUL always, CR and 0x1A in a text file. For an image the
// three stop bytes are all NUL.
struct StopBytes {
  char cr, eof;
  explicit StopBytes(PieceKind kind)
      : cr(kind == PieceKind::TextFile ? '\r' : '\0'), eof(kind == PieceKind::TextFile ? '\x1a' : '\0') {}
  bool stops(char c) const { return c == cr || c == eof || c == '\0'; }
};

struct Scanner {
  const char* piece;
  uint32_t* out;    // the next line star offset goes here
  bool line_start;  // whether only blanks stand between the piece and its line's start
  size_t plain;
  int64_t first_nul = -1;

  bool begins_line(size_t star) const {
    size_t p = star;
    while (p > 0 && is_blank(piece[p - 1])) --p;
    return p == 0 ? line_start : piece[p - 1] == '\n';
  }
  // Stars are common (every `gosub *label` has one); the stop bytes are rare. Returns
  // true when the scan ends in this block.
  __attribute__((always_inline)) bool take(const BlockMasks& m, size_t base) {
    uint64_t stars = m.stars;
    int cut = m.stops ? __builtin_ctzll(m.stops) : 64;
    if (cut < 64) stars &= (uint64_t{1} << cut) - 1;
    for (; stars; stars &= stars - 1) {
      size_t at = base + static_cast<size_t>(__builtin_ctzll(stars));
      if (begins_line(at)) *out++ = static_cast<uint32_t>(at);
    }
    if (cut == 64) return false;
    size_t stop = base + static_cast<size_t>(cut);
    if (piece[stop] == '\0')
      first_nul = static_cast<int64_t>(stop);
    else
      plain = stop;
    return true;
  }
};

BlockMasks scalar_masks(const char* p, size_t n, const StopBytes& stop) {
  BlockMasks m{};
  for (size_t i = 0; i < n; ++i) {
    uint64_t bit = uint64_t{1} << i;
    if (stop.stops(p[i])) m.stops |= bit;
    if (p[i] == '*') m.stars |= bit;
  }
  return m;
}

// After the first NUL only the bytes a text-mode read changes matter.
size_t find_text_bytes(const char* p, size_t from, size_t n) {
  for (size_t i = from; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\x1a') return i;
  return n;
}

#if TAVORIN_SCAN_X86
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

__attribute__((target("avx2"), always_inline)) inline uint64_t bits_avx2(__m256i hits_lo, __m256i hits_hi) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(hits_lo)) |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(hits_hi))} << 32;
}

__attribute__((target("avx2"), always_inline)) inline uint64_t stops_avx2(__m256i b, __m256i cr, __m256i eof) {
  __m256i hits = _mm256_or_si256(_mm256_cmpeq_epi8(b, cr), _mm256_cmpeq_epi8(b, eof));
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(hits, _mm256_cmpeq_epi8(b, _mm256_setzero_si256()))));
}

// A star can begin a line only when the byte before it is a newline, or a blank with a
// newline or a blank before it: the others, such as the star of `gosub *label`, are
// dropped here. The bytes before a block lie in the previous one, so the first block
// is left to the exact test.
__attribute__((target("avx2"), always_inline)) inline __m256i may_begin_line_avx2(const char* star_at) {
  const __m256i newline = _mm256_set1_epi8('\n'), space = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t');
  __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(star_at - 1));
  __m256i two_before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(star_at - 2));
  auto blank = [&](__m256i b) __attribute__((target("avx2"))) {
    return _mm256_or_si256(_mm256_cmpeq_epi8(b, space), _mm256_cmpeq_epi8(b, tab));
  };
  __m256i two_before_ok = _mm256_or_si256(_mm256_cmpeq_epi8(two_before, newline), blank(two_before));
  return _mm256_or_si256(_mm256_cmpeq_epi8(before, newline), _mm256_and_si256(blank(before), two_before_ok));
}

__attribute__((target("avx2"))) size_t scan_avx2(const char* p, size_t n, const StopBytes& stop, Scanner& s) {
  const __m256i cr = _mm256_set1_epi8(stop.cr), eof = _mm256_set1_epi8(stop.eof), star = _mm256_set1_epi8('*');
  if (n < 64 || s.take(scalar_masks(p, 64, stop), 0)) return 0;
  size_t i = 64;
  for (; i + 64 <= n; i += 64) {
    __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    __m256i stars_lo = _mm256_and_si256(_mm256_cmpeq_epi8(lo, star), may_begin_line_avx2(p + i));
    __m256i stars_hi = _mm256_and_si256(_mm256_cmpeq_epi8(hi, star), may_begin_line_avx2(p + i + 32));
    BlockMasks m{stops_avx2(lo, cr, eof) | stops_avx2(hi, cr, eof) << 32, bits_avx2(stars_lo, stars_hi)};
    if ((m.stops | m.stars) && s.take(m, i)) return i;
  }
  return i;
}

size_t scan_sse2(const char* p, size_t n, const StopBytes& stop, Scanner& s) {
  const __m128i cr = _mm_set1_epi8(stop.cr), eof = _mm_set1_epi8(stop.eof), star = _mm_set1_epi8('*');
  const __m128i nul = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    BlockMasks m{};
    for (int k = 0; k < 4; ++k) {
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
      __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, eof)), _mm_cmpeq_epi8(b, nul));
      m.stops |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(stops))} << (16 * k);
      m.stars |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, star)))} << (16 * k);
    }
    if ((m.stops | m.stars) && s.take(m, i)) return i;
  }
  return i;
}
#endif

}  // namespace

PieceScan scan_script_piece(std::string_view piece, bool at_line_start, PieceKind kind) {
  static std::vector<uint32_t> room;  // only grows: pieces are read into one buffer of one size
  if (room.size() < piece.size()) room.resize(piece.size());
  const char* p = piece.data();
  size_t n = piece.size();
  StopBytes stop(kind);
  Scanner s{p, room.data(), at_line_start, n};
  size_t i = 0;
#if TAVORIN_SCAN_X86
  i = kHasAvx2 ? scan_avx2(p, n, stop, s) : scan_sse2(p, n, stop, s);
#endif
  bool ended = s.plain < n || s.first_nul >= 0;
  for (; !ended && i < n; i += 64) ended = s.take(scalar_masks(p + i, std::min<size_t>(64, n - i), stop), i);
  if (s.first_nul >= 0 && kind == PieceKind::TextFile) s.plain = find_text_bytes(p, static_cast<size_t>(s.first_nul), n);
  return {s.plain, std::span<const uint32_t>(room.data(), static_cast<size_t>(s.out - room.data())), s.first_nul};
}

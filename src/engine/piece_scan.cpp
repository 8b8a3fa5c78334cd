#include "engine/piece_scan.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/speed_paths.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVORIN_SCAN_X86 1
#include <immintrin.h>
#endif

namespace tavorin {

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
      : cr(kind == PieceKind::TextFile ? '\r' : '\0'),
        eof(kind == PieceKind::TextFile ? '\x1a' : '\0') {}
  bool stops(char c) const { return c == cr || c == eof || c == '\0'; }
};

struct Scanner {
  const char* piece;
  uint32_t* out;    // the next line star offset goes here
  bool line_start;  // whether only blanks stand between the piece and its line's start
  size_t plain;
  int64_t first_nul = -1;
  size_t copied = 0;  // bytes already stored at the copy's destination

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

__attribute__((target("avx2"), always_inline)) inline uint64_t bits_avx2(__m256i hits_lo,
                                                                         __m256i hits_hi) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(hits_lo)) |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(hits_hi))} << 32;
}

// Which bytes are in a set of at most one byte per low half-byte: `table` holds the
// member for each low half-byte that has one, and for the others a byte whose low
// half-byte differs. The shuffle gives zero for bytes of 0x80 and above, which no such
// byte equals.
__attribute__((target("avx2"), always_inline)) inline __m256i members_avx2(__m256i bytes,
                                                                           __m256i table) {
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes);
}

__attribute__((target("avx2"), always_inline)) inline __m256i set_table_avx2(
    std::initializer_list<char> members) {
  alignas(32) char table[32];
  for (int i = 0; i < 16; ++i) table[i] = table[i + 16] = static_cast<char>(i == 0 ? 1 : 0);
  for (char c : members) table[c & 15] = table[(c & 15) + 16] = c;
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(table));
}

// A star can begin a line only when the byte before it is a newline, or a blank with a
// newline or a blank before it: the others, such as the star of `gosub *label`, are
// dropped here, and the exact test looks at what is left. The bytes before a block lie
// in the one before, so the first block is left to the exact test.
struct LineStarFilter {
  __m256i star, newline, blanks, spaces;  // spaces: the blanks and the newline
  __attribute__((target("avx2"))) LineStarFilter()
      : star(_mm256_set1_epi8('*')),
        newline(_mm256_set1_epi8('\n')),
        blanks(set_table_avx2({' ', '\t'})),
        spaces(set_table_avx2({' ', '\t', '\n'})) {}
  __attribute__((target("avx2"), always_inline)) __m256i stars(__m256i bytes,
                                                               const char* at) const {
    __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 1));
    __m256i two_before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 2));
    __m256i blank_led =
        _mm256_and_si256(members_avx2(before, blanks), members_avx2(two_before, spaces));
    __m256i may_begin = _mm256_or_si256(_mm256_cmpeq_epi8(before, newline), blank_led);
    return _mm256_and_si256(_mm256_cmpeq_epi8(bytes, star), may_begin);
  }
};

// `Copy`: the blocks are also stored at `copy_to` as they are scanned.
template <bool Copy>
__attribute__((target("avx2"))) size_t scan_avx2(const char* p, size_t n, const StopBytes& stop,
                                                 Scanner& s, char* copy_to) {
  if (n < 64 || s.take(scalar_masks(p, 64, stop), 0)) return 0;
  const __m256i stop_table = set_table_avx2({'\0', stop.cr, stop.eof});
  const LineStarFilter line_stars;
  if (Copy) std::memcpy(copy_to, p, 64);
  size_t i = 64;
  for (; i + 64 <= n; i += 64) {
    __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    if (Copy) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(copy_to + i), lo);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(copy_to + i + 32), hi);
    }
    __m256i stops_lo = members_avx2(lo, stop_table), stops_hi = members_avx2(hi, stop_table);
    __m256i stops = _mm256_or_si256(stops_lo, stops_hi);
    uint64_t stars = bits_avx2(line_stars.stars(lo, p + i), line_stars.stars(hi, p + i + 32));
    bool any_stop = !_mm256_testz_si256(stops, stops);
    if (!any_stop && !stars) continue;
    BlockMasks m{any_stop ? bits_avx2(stops_lo, stops_hi) : 0, stars};
    if (s.take(m, i)) {
      s.copied = i + 64;
      return i;
    }
  }
  s.copied = i;
  return i;
}

template <bool Copy>
size_t scan_sse2(const char* p, size_t n, const StopBytes& stop, Scanner& s, char* copy_to) {
  const __m128i cr = _mm_set1_epi8(stop.cr), eof = _mm_set1_epi8(stop.eof),
                star = _mm_set1_epi8('*');
  const __m128i nul = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    BlockMasks m{};
    for (int k = 0; k < 4; ++k) {
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
      if (Copy) _mm_storeu_si128(reinterpret_cast<__m128i*>(copy_to + i + 16 * k), b);
      __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, eof)),
                                   _mm_cmpeq_epi8(b, nul));
      m.stops |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(stops))} << (16 * k);
      m.stars |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, star)))}
                 << (16 * k);
    }
    if ((m.stops | m.stars) && s.take(m, i)) {
      s.copied = i + 64;
      return i;
    }
  }
  s.copied = i;
  return i;
}

// The blocks the vector loops take; the scalar loop goes on from where they stop.
size_t scan_blocks(const char* p, size_t n, const StopBytes& stop, Scanner& s, char* copy_to) {
  if (kHasAvx2)
    return copy_to ? scan_avx2<true>(p, n, stop, s, copy_to)
                   : scan_avx2<false>(p, n, stop, s, nullptr);
  return copy_to ? scan_sse2<true>(p, n, stop, s, copy_to)
                 : scan_sse2<false>(p, n, stop, s, nullptr);
}
#endif

}  // namespace

PieceScan scan_script_piece(std::string_view piece, bool at_line_start, PieceKind kind,
                            char* copy_to) {
  static std::vector<uint32_t> room;  // only grows: pieces are read into one buffer of one size
  if (room.size() < piece.size()) room.resize(piece.size());
  const char* p = piece.data();
  size_t n = piece.size();
  StopBytes stop(kind);
  Scanner s{p, room.data(), at_line_start, n};
  size_t i = 0;
#if TAVORIN_SCAN_X86
  if (!plain_paths) i = scan_blocks(p, n, stop, s, copy_to);
#endif
  bool ended = s.plain < n || s.first_nul >= 0;
  for (; !ended && i < n; i += 64)
    ended = s.take(scalar_masks(p + i, std::min<size_t>(64, n - i), stop), i);
  if (s.first_nul >= 0 && kind == PieceKind::TextFile)
    s.plain = find_text_bytes(p, static_cast<size_t>(s.first_nul), n);
  if (copy_to && s.copied < s.plain)
    std::memcpy(copy_to + s.copied, p + s.copied, s.plain - s.copied);
  return {s.plain, std::span<const uint32_t>(room.data(), static_cast<size_t>(s.out - room.data())),
          s.first_nul};
}

}  // namespace tavorin

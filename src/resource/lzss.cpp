// The LZSS decoder.
#include "resource/lzss.h"

#include <algorithm>
#include <cstring>

#include "engine/speed_paths.h"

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

// The plain decoder: every byte goes through the window.
size_t decode_through_window(LzssDecoder& d, uint8_t* out, size_t capacity) {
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

// How far back in the output a copy from window position `from` reads when the next
// byte goes to `write_index`: 1 … 256 (equal positions read the oldest byte).
inline int copy_distance(uint8_t write_index, uint8_t from) {
  int distance = uint8_t(write_index - from);
  return distance == 0 ? 256 : distance;
}

// Copies `count` bytes from `distance` back; a short distance repeats what it has just
// written, as the window does.
inline uint8_t* copy_back(uint8_t* o, int distance, int count) {
  for (int i = 0; i < count; ++i) o[i] = o[i - distance];
  return o + count;
}

}  // namespace

// Once a call has written 256 bytes, the window holds exactly the last 256 bytes of its
// output, so copies read the output itself and the window is rebuilt once at the end.
size_t lzss_decode(LzssDecoder& d, uint8_t* out, size_t capacity) {
  constexpr ptrdiff_t kHistory = 256;
  if (plain_paths || capacity < 2 * kHistory) return decode_through_window(d, out, capacity);
  size_t head = decode_through_window(d, out, kHistory);
  if (d.input_ended) return head;

  uint8_t* o = out + kHistory;
  uint8_t* const end = out + capacity;
  // The window index of out[0]: the index the next byte goes to, `kHistory` bytes back.
  const uint8_t base_index = uint8_t(d.write_index - kHistory);
  auto index_of = [&](const uint8_t* p) { return uint8_t(base_index + (p - out)); };
  BitReader& in = d.input;
  if (d.copy_left > 0) {
    int now = int(std::min<ptrdiff_t>(d.copy_left, end - o));
    int distance = copy_distance(index_of(o), d.copy_from);
    o = copy_back(o, distance, now);
    d.copy_from = uint8_t(d.copy_from + now);
    d.copy_left -= now;
  }
  while (o < end) {
    if (in.count < 13) fill_bits(in);
    if (in.count >= 1 && (in.bits >> 63)) {
      if (in.count < 9) break;
      *o++ = uint8_t(take_bits(in, 9));
      continue;
    }
    if (in.count < 13) break;
    uint32_t symbol = take_bits(in, 13);
    uint8_t from = uint8_t(symbol >> 4);
    int length = int(symbol & 15) + 2;
    int distance = copy_distance(index_of(o), from);
    if (distance >= 8 && end - o >= 24) {
      // Whole words: no word overlaps its source, and what lies past the copy's end
      // is written over by the bytes that follow.
      for (int i = 0; i < length; i += 8) std::memcpy(o + i, o + i - distance, 8);
      o += length;
      continue;
    }
    int now = int(std::min<ptrdiff_t>(length, end - o));
    o = copy_back(o, distance, now);
    d.copy_from = uint8_t(from + now);
    d.copy_left = length - now;
  }
  if (o < end) d.input_ended = true;
  d.write_index = index_of(o);
  for (ptrdiff_t i = 0; i < kHistory; ++i) d.window[uint8_t(d.write_index + i)] = o[i - kHistory];
  return size_t(o - out);
}

uint64_t lzss_output_bound(uint64_t packed_size) { return packed_size * 8 / 13 * 17 + 17; }

}  // namespace tavorin

// The LZSS encoder: it keeps the decoder's window and at each byte takes the longest
// copy the window can give, the copy reading what it writes itself.
#include <algorithm>
#include <bitset>

#include "resource/pack/bit_writer.h"
#include "resource/pack/encoders.h"

namespace tavorin {

namespace {

constexpr int kMinCopy = 2, kMaxCopy = 17;

struct EncoderWindow {
  uint8_t bytes[256];
  bool known[256];                // 239–255 hold nothing the decoder may read until written
  std::bitset<256> holding[256];  // the known positions of each byte value
  uint8_t write_index = 239;

  EncoderWindow() {
    for (int i = 0; i < 256; ++i) {
      bytes[i] = 0x20;
      known[i] = i < 239;
      if (known[i]) holding[0x20].set(i);
    }
  }
  void push(uint8_t c) {
    if (known[write_index]) holding[bytes[write_index]].reset(write_index);
    bytes[write_index] = c;
    known[write_index] = true;
    holding[c].set(write_index);
    ++write_index;
  }
};

// How many bytes of `data` a copy from window position p reproduces. Step i reads
// position p + i, which the copy itself wrote when it lies i − k bytes after r.
int copy_length(const EncoderWindow& w, int p, const uint8_t* data, int limit) {
  int length = 0;
  for (; length < limit; ++length) {
    uint8_t at = uint8_t(p + length);
    int written_ago = uint8_t(at - w.write_index);  // which byte of this copy lands there
    uint8_t c;
    if (written_ago < length)
      c = data[written_ago];
    else if (w.known[at])
      c = w.bytes[at];
    else
      break;
    if (c != data[length]) break;
  }
  return length;
}

}  // namespace

Bytes lzss_encode(const uint8_t* data, size_t size) {
  EncoderWindow window;
  BitWriter out;
  size_t i = 0;
  while (i < size) {
    int limit = int(std::min<size_t>(kMaxCopy, size - i));
    int best = 0, best_p = 0;
    if (limit >= kMinCopy)
      // A copy's first byte is read before the copy writes anything.
      for (size_t p = window.holding[data[i]]._Find_first(); p < 256 && best < limit;
           p = window.holding[data[i]]._Find_next(p)) {
        int length = copy_length(window, int(p), data + i, limit);
        if (length > best) best = length, best_p = int(p);
      }
    if (best >= kMinCopy) {
      out.put(uint32_t(best_p) << 4 | uint32_t(best - kMinCopy), 13);
      for (int k = 0; k < best; ++k) window.push(data[i + k]);
      i += best;
    } else {
      out.put(0x100 | data[i], 9);
      window.push(data[i]);
      ++i;
    }
  }
  return out.finish();
}

}  // namespace tavorin

// Writing bits most significant first, the counterpart of the bit reader.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin {

struct BitWriter {
  std::vector<uint8_t> bytes;
  uint64_t pending = 0;  // the low `count` bits are not yet written
  int count = 0;

  void put(uint32_t value, int n) {
    pending = pending << n | (value & ((1ull << n) - 1));
    count += n;
    while (count >= 8) {
      count -= 8;
      bytes.push_back(uint8_t(pending >> count));
    }
  }
  // The last byte is padded with 0 bits.
  std::vector<uint8_t> finish() {
    if (count > 0) put(0, 8 - count);
    return std::move(bytes);
  }
};

}  // namespace tavorin

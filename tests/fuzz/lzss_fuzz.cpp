// Fuzzes the LZSS decoder with any stream and output limit, and checks that the
// encoder's output decodes back to the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resource/lzss.h"
#include "resource/pack/encoders.h"

namespace tavorin {

namespace {

std::vector<uint8_t> decode(const uint8_t* packed, size_t size, size_t limit, size_t step) {
  ByteSource source = memory_source(packed, size);
  LzssDecoder decoder(source);
  std::vector<uint8_t> out;
  while (out.size() < limit && !decoder.input_ended) {
    size_t at = out.size();
    out.resize(std::min(limit, at + step));
    out.resize(at + lzss_decode(decoder, out.data() + at, out.size() - at));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t limit = (size_t(data[0]) << 8 | data[1]) % 8192;
  std::vector<uint8_t> whole = decode(data + 2, size - 2, limit, limit + 1);
  if (whole.size() > limit || whole.size() > lzss_output_bound(size - 2)) __builtin_trap();
  if (decode(data + 2, size - 2, limit, 7) != whole) __builtin_trap();
  // The encoder tries every window position at every byte: keep its inputs short.
  size_t plain = std::min<size_t>(size - 2, 256);
  Bytes packed = lzss_encode(data + 2, plain);
  if (decode(packed.data(), packed.size(), plain, 1 << 16) != Bytes(data + 2, data + 2 + plain))
    __builtin_trap();
  return 0;
}

}  // namespace tavorin

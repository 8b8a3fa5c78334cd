// Fuzzes the LZSS decoder with any stream and output limit, and checks that the
// encoder's output decodes back to the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resource/lzss.h"
#include "resource/pack/encoders.h"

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
  size_t limit = size_t(data[0]) << 8 | data[1];
  std::vector<uint8_t> whole = decode(data + 2, size - 2, limit, limit + 1);
  if (whole.size() > limit || whole.size() > lzss_output_bound(size - 2)) __builtin_trap();
  if (decode(data + 2, size - 2, limit, 7) != whole) __builtin_trap();
  Bytes packed = lzss_encode(data + 2, size - 2);
  if (decode(packed.data(), packed.size(), size - 2, 1 << 16) != Bytes(data + 2, data + size)) __builtin_trap();
  return 0;
}

// Fuzzes the SPB decoder with any stream, and checks that small pictures made from
// the input survive the encoder and the decoder unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/surface.h"
#include "resource/pack/encoders.h"
#include "resource/spb.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteSource source = memory_source(data, size);
  Dib dib;
  std::string error;
  if (spb_decode(source, size, dib, error) && dib.pixels.size() != size_t(dib.stride) * dib.height)
    __builtin_trap();
  if (size < 2) return 0;
  int w = 1 + data[0] % 19, h = 1 + data[1] % 13, stride = (w * 3 + 3) & ~3;
  Bytes pixels(size_t(stride) * h, 0);
  for (int y = 0, i = 2; y < h; ++y)
    for (int x = 0; x < w * 3; ++x, ++i)
      pixels[size_t(y) * stride + x] = size > 2 ? data[2 + i % (size - 2)] : 0;
  Bytes packed = spb_encode(w, h, pixels.data(), stride);
  ByteSource again = memory_source(packed.data(), packed.size());
  if (!spb_decode(again, packed.size(), dib, error) || !std::ranges::equal(dib.pixels, pixels))
    __builtin_trap();
  return 0;
}

}  // namespace tavorin

// Decoding speed of the archive codings beside zlib's inflate on the same data.
//
// LZSS is measured in bytes of output a second, SPB in pixels a second; each has an
// inflate run over the same bytes (the script data, the picture's pixel bytes) so the
// two can be compared on this machine. The counter `packed` is the coded size as a
// fraction of the plain size.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "graphics/surface.h"
#include "resource/lzss.h"
#include "resource/pack/encoders.h"
#include "resource/spb.h"

namespace tavorin {

namespace {

// The benchmarks are not linked with zlib; it is taken from the system at run time.
struct Zlib {
  decltype(&::compress2) compress2;
  decltype(&::uncompress) uncompress;
  Zlib() {
    void* library = dlopen("libz.so.1", RTLD_NOW);
    if (!library) throw std::runtime_error("libz.so.1 not found");
    compress2 = reinterpret_cast<decltype(compress2)>(dlsym(library, "compress2"));
    uncompress = reinterpret_cast<decltype(uncompress)>(dlsym(library, "uncompress"));
  }
};
const Zlib& zlib() {
  static const Zlib z;
  return z;
}

Bytes deflate(const Bytes& plain) {
  uLongf size = uLongf(plain.size() + plain.size() / 100 + 1024);
  Bytes out(size);
  zlib().compress2(out.data(), &size, plain.data(), uLong(plain.size()), 6);
  out.resize(size);
  return out;
}

// A picture as games have them: smooth shading with soft noise and a few hard edges.
constexpr int kWidth = 640, kHeight = 480;
Bytes picture_pixels() {
  std::mt19937 rng(3);
  int stride = (kWidth * 3 + 3) & ~3;
  Bytes pixels(size_t(stride) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double shade = 0.5 + 0.5 * std::sin(x / 90.0) * std::cos(y / 70.0);
      bool figure = (x - 320) * (x - 320) + (y - 240) * (y - 240) < 150 * 150;
      for (int k = 0; k < 3; ++k) {
        int v = int(shade * (figure ? 90 + 40 * k : 200 - 50 * k)) + int(rng() % 3);
        pixels[size_t(y) * stride + x * 3 + k] = uint8_t(std::clamp(v, 0, 255));
      }
    }
  return pixels;
}

// Script-like text and a BMP-like picture, the usual content of LZSS entries.
Bytes lzss_plain() {
  Bytes plain = picture_pixels();
  std::string text;
  for (int i = 0; text.size() < 400000; ++i)
    text += "*scene" + std::to_string(i % 97) + "\r\nbg \"bg\\room" + std::to_string(i % 13) +
            ".bmp\",2\r\n" + "setwindow 8,16,20,23,26,26,0,2,20,1,1,#ffffff,0,0,639,479\r\n";
  plain.insert(plain.end(), text.begin(), text.end());
  return plain;
}

void report(benchmark::State& state, size_t plain, size_t packed) {
  state.counters["packed"] = double(packed) / double(plain);
}

void BM_LzssDecode(benchmark::State& state) {
  static const Bytes plain = lzss_plain();
  static const Bytes packed = lzss_encode(plain.data(), plain.size());
  Bytes out(plain.size());
  for (auto _ : state) {
    ByteSource source = memory_source(packed.data(), packed.size());
    LzssDecoder decoder(source);
    benchmark::DoNotOptimize(lzss_decode(decoder, out.data(), out.size()));
  }
  if (out != plain) state.SkipWithError("LZSS round trip differs");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
  report(state, plain.size(), packed.size());
}

void BM_InflateLzssData(benchmark::State& state) {
  static const Bytes plain = lzss_plain();
  static const Bytes packed = deflate(plain);
  Bytes out(plain.size());
  for (auto _ : state) {
    uLongf size = uLongf(out.size());
    benchmark::DoNotOptimize(
        zlib().uncompress(out.data(), &size, packed.data(), uLong(packed.size())));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
  report(state, plain.size(), packed.size());
}

void BM_SpbDecode(benchmark::State& state) {
  static const Bytes pixels = picture_pixels();
  static const Bytes packed = spb_encode(kWidth, kHeight, pixels.data(), (kWidth * 3 + 3) & ~3);
  Dib dib;
  std::string error;
  for (auto _ : state) {
    ByteSource source = memory_source(packed.data(), packed.size());
    benchmark::DoNotOptimize(spb_decode(source, packed.size(), dib, error));
  }
  if (!std::ranges::equal(dib.pixels, pixels)) state.SkipWithError("SPB round trip differs");
  state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
  report(state, pixels.size(), packed.size());
}

void BM_InflatePicture(benchmark::State& state) {
  static const Bytes pixels = picture_pixels();
  static const Bytes packed = deflate(pixels);
  Bytes out(pixels.size());
  for (auto _ : state) {
    uLongf size = uLongf(out.size());
    benchmark::DoNotOptimize(
        zlib().uncompress(out.data(), &size, packed.data(), uLong(packed.size())));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
  report(state, pixels.size(), packed.size());
}

}  // namespace

BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateLzssData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpbDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflatePicture)->Unit(benchmark::kMillisecond);

}  // namespace tavorin

// Alpha blending throughput: the cell compositor's alpha rule beside pixman's OVER on the
// same pixels.
//
// Both blend a 24-bit colour picture with a per-pixel alpha onto a 24-bit destination:
// d = s·a + d·(1 − a). The compositor reads the mask from the right half of the picture,
// as alpha pictures hold it; pixman gets the same colour rows (an r8g8b8 image over the
// picture's memory), the alpha as an a8 mask and the same destination rows. A second
// pixman case, premultiplied a8r8g8b8 onto x8r8g8b8, is pixman's best-tuned path.
//
// pixman is loaded with dlopen so that the benchmark needs no build flags of its own.
// Run: build/bench/graphics_blend_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/program.h"
#include "graphics/surface.h"
#include "shell/app.h"

namespace tavorin {

namespace {

constexpr int kWidth = 800, kHeight = 600;

// The few pieces of pixman's interface used here (its stable C ABI).
struct PixmanImage;
using CreateBits = PixmanImage* (*)(uint32_t format, int width, int height, uint32_t* bits,
                                    int stride);
using Composite32 = void (*)(int op, PixmanImage* src, PixmanImage* mask, PixmanImage* dst,
                             int32_t sx, int32_t sy, int32_t mx, int32_t my, int32_t dx, int32_t dy,
                             int32_t w, int32_t h);
using Unref = int (*)(PixmanImage*);
constexpr uint32_t kR8G8B8 = 0x18020888, kA8 = 0x08018000, kA8R8G8B8 = 0x20028888,
                   kX8R8G8B8 = 0x20020888;
constexpr int kOpOver = 3;

struct Pixman {
  CreateBits create = nullptr;
  Composite32 composite = nullptr;
  Unref unref = nullptr;
  bool load() {
    void* lib = dlopen("libpixman-1.so.0", RTLD_NOW);
    if (!lib) return false;
    create = reinterpret_cast<CreateBits>(dlsym(lib, "pixman_image_create_bits"));
    composite = reinterpret_cast<Composite32>(dlsym(lib, "pixman_image_composite32"));
    unref = reinterpret_cast<Unref>(dlsym(lib, "pixman_image_unref"));
    return create && composite && unref;
  }
};

Pixman& pixman() {
  static Pixman p;
  static bool loaded = p.load();
  if (!loaded) std::fprintf(stderr, "libpixman-1.so.0 not found\n");
  return p;
}

// A picture whose alpha covers every value: a diagonal ramp with noise.
struct Scene {
  Surface picture;  // 2 × kWidth: colour, then mask (0 opaque … 255 transparent)
  Surface destination;
  std::vector<uint8_t> alpha;  // kWidth × kHeight, 255 − mask, top-down rows

  Scene() {
    program.ScreenWidth = kWidth;
    program.ScreenHeight = kHeight;
    surface_create(picture, 2 * kWidth, kHeight, 24);
    picture.trans_mode = TRANS_ALPHA;
    surface_create(destination, kWidth, kHeight, 24);
    alpha.resize(static_cast<size_t>(kWidth) * kHeight);
    uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
      uint8_t* row = picture.dib.pixels.data() + row_offset(picture.dib, y);
      uint8_t* dst = destination.dib.pixels.data() + row_offset(destination.dib, y);
      for (int x = 0; x < kWidth; ++x) {
        noise = noise * 1103515245 + 12345;
        const uint8_t m = static_cast<uint8_t>((x + y + (noise >> 24) % 32) % 256);
        for (int k = 0; k < 3; ++k) {
          row[3 * x + k] = static_cast<uint8_t>(x * (k + 1) + y);
          row[3 * (kWidth + x) + k] = m;
          dst[3 * x + k] = static_cast<uint8_t>(y * (k + 2) - x);
        }
        alpha[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(255 - m);
      }
    }
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void set_pixels(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
}

void BM_CompositorAlpha(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    draw_surface(s.picture, s.destination, nullptr, 0, 0);
    benchmark::ClobberMemory();
  }
  set_pixels(state);
}
BENCHMARK(BM_CompositorAlpha);

// pixman on the very same colour and destination rows (24-bit), alpha as an a8 mask.
void BM_PixmanOverSameBuffers(benchmark::State& state) {
  Pixman& p = pixman();
  if (!p.create) return state.SkipWithError("pixman not available");
  Scene& s = scene();
  const int picture_stride = s.picture.dib.stride, dest_stride = s.destination.dib.stride;
  // pixman takes a positive stride; a bottom-up buffer is an upside-down image, which
  // blends the same pixel pairs, so both get the buffer from its first byte.
  PixmanImage* src =
      p.create(kR8G8B8, kWidth, kHeight, reinterpret_cast<uint32_t*>(s.picture.dib.pixels.data()),
               picture_stride);
  std::vector<uint8_t> mask_rows(s.alpha.size());
  for (int y = 0; y < kHeight; ++y)  // stored the same way up as the colour rows
    std::copy_n(s.alpha.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth, kWidth,
                mask_rows.data() + static_cast<size_t>(y) * kWidth);
  PixmanImage* mask =
      p.create(kA8, kWidth, kHeight, reinterpret_cast<uint32_t*>(mask_rows.data()), kWidth);
  PixmanImage* dst =
      p.create(kR8G8B8, kWidth, kHeight,
               reinterpret_cast<uint32_t*>(s.destination.dib.pixels.data()), dest_stride);
  for (auto _ : state) {
    p.composite(kOpOver, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  p.unref(src);
  p.unref(mask);
  p.unref(dst);
  set_pixels(state);
}
BENCHMARK(BM_PixmanOverSameBuffers);

// pixman's favourite form of the same pixels: premultiplied ARGB over XRGB, 32 bits.
void BM_PixmanOverArgb32(benchmark::State& state) {
  Pixman& p = pixman();
  if (!p.create) return state.SkipWithError("pixman not available");
  Scene& s = scene();
  std::vector<uint32_t> argb(static_cast<size_t>(kWidth) * kHeight), xrgb(argb.size());
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row = s.picture.dib.pixels.data() + row_offset(s.picture.dib, y);
    const uint8_t* drow = s.destination.dib.pixels.data() + row_offset(s.destination.dib, y);
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t a = s.alpha[static_cast<size_t>(y) * kWidth + x];
      const uint32_t b = row[3 * x] * a / 255, g = row[3 * x + 1] * a / 255,
                     r = row[3 * x + 2] * a / 255;
      argb[static_cast<size_t>(y) * kWidth + x] = a << 24 | r << 16 | g << 8 | b;
      xrgb[static_cast<size_t>(y) * kWidth + x] =
          0xFF000000u | drow[3 * x + 2] << 16 | drow[3 * x + 1] << 8 | drow[3 * x];
    }
  }
  PixmanImage* src = p.create(kA8R8G8B8, kWidth, kHeight, argb.data(), kWidth * 4);
  PixmanImage* dst = p.create(kX8R8G8B8, kWidth, kHeight, xrgb.data(), kWidth * 4);
  for (auto _ : state) {
    p.composite(kOpOver, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  p.unref(src);
  p.unref(dst);
  set_pixels(state);
}
BENCHMARK(BM_PixmanOverArgb32);

}  // namespace

}  // namespace tavorin

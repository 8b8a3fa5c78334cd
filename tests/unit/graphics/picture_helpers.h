// Small pictures for the picture tests: made pixel by pixel, read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/program.h"
#include "graphics/surface.h"
#include "shell/app.h"

namespace tavorin {

using Bgr = std::array<int, 3>;  // blue, green, red

// The blend rule written out: floor(i × j / 255).
inline int T(int i, int j) { return i * j / 255; }

inline void set_pixel(Surface& s, int x, int y, Bgr c) {
  uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
  for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(c[k]);
}
inline Bgr pixel(const Surface& s, int x, int y) {
  const uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
  return {p[0], p[1], p[2]};
}
inline void set_index(Surface& s, int x, int y, int index) {
  s.dib.pixels[row_offset(s.dib, y) + x] = static_cast<uint8_t>(index);
}
inline void set_palette(Surface& s, int index, Bgr c) {
  for (int k = 0; k < 3; ++k) s.dib.palette[4 * index + k] = static_cast<uint8_t>(c[k]);
}

inline Surface filled(int w, int h, Bgr c) {
  Surface s;
  EXPECT_TRUE(surface_create(s, w, h, 24));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set_pixel(s, x, y, c);
  return s;
}

// Stands in for other pictures in memory while it lives, leaving `room` bytes of the
// picture budget, so that a test can fill the budget without the memory.
class BudgetLeaving {
 public:
  explicit BudgetLeaving(uint64_t room)
      : taken_(kPictureBudgetBytes - picture_memory.live_bytes - room) {
    picture_memory.live_bytes += taken_;
  }
  BudgetLeaving(const BudgetLeaving&) = delete;
  BudgetLeaving& operator=(const BudgetLeaving&) = delete;
  ~BudgetLeaving() { picture_memory.live_bytes -= taken_; }

 private:
  uint64_t taken_;
};

// Every test starts from a 640 × 480 screen.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program.ScreenWidth = 640;
    program.ScreenHeight = 480;
    screen.DirtyRect = {};
  }
};

}  // namespace tavorin

// The pictures beside the saves, in the engine itself: a background made by `bgcpy`
// goes to the slot's ".ss" file and comes back from it, and the screenshot is the
// display scaled by the box filter.
#include <gtest/gtest.h>

#include <string>

#include "engine_in_process.h"

#include "engine/program.h"
#include "engine/script_image.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "persistence/persistence.h"
#include "persistence/save_picture.h"
#include "persistence/screenshot.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

uint32_t pattern(int x, int y) {
  return static_cast<uint32_t>((x * 7) << 16 | (y * 3) << 8 | (x ^ y));
}

void put(Surface& s, int x, int y, uint32_t rgb) {
  uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
  p[0] = rgb & 255, p[1] = (rgb >> 8) & 255, p[2] = (rgb >> 16) & 255;
}

uint32_t get(const Surface& s, int x, int y) {
  const uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
  return p[2] << 16 | p[1] << 8 | p[0];
}

void fill_with_pattern(Surface& s) {
  for (int y = 0; y < s.dib.height; ++y)
    for (int x = 0; x < s.dib.width; ++x) put(s, x, y, pattern(x, y) & 0xFFFFFF);
}

void le(std::string& out, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
}

// An uncompressed 24-bit BMP as the format has it, written here field by field.
std::string expected_bmp(int w, int h, uint32_t (*colour)(int, int)) {
  const uint32_t stride = (w * 3 + 3) / 4 * 4;
  std::string out = "BM";
  le(out, 54 + stride * h, 4);
  le(out, 0, 4);
  le(out, 54, 4);
  le(out, 40, 4);
  le(out, w, 4);
  le(out, h, 4);
  le(out, 1, 2);
  le(out, 24, 2);
  for (int k = 0; k < 6; ++k) le(out, 0, 4);  // compression, size, resolutions, colours
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) le(out, colour(x, y) & 0xFFFFFF, 3);
    out.append(stride - 3 * w, '\0');
  }
  return out;
}

using PicturesBesideSavesTest = EngineInProcessTest;

TEST_F(PicturesBesideSavesTest, ABackgroundCopyGoesToTheSsFileAndComesBack) {
  create_background_surface();
  fill_with_pattern(screen.BackgroundSurface);
  scene.BackgroundName = "*bgcpy";
  take_snapshot();
  ASSERT_TRUE(save_game(1));
  EXPECT_EQ(read_file(folder() / "save1.ss"), expected_bmp(640, 480, pattern));

  set_background_colour("white", 0xFFFFFF);
  ASSERT_TRUE(load_game(1));
  EXPECT_EQ(scene.BackgroundName, "*bgcpy");
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {100, 200}, {639, 479}})
    EXPECT_EQ(get(screen.BackgroundSurface, x, y), pattern(x, y) & 0xFFFFFF) << x << "," << y;

  // Any other background is found again by its name: the picture beside it goes.
  set_background_colour("black", 0);
  take_snapshot();
  ASSERT_TRUE(save_game(1));
  EXPECT_FALSE(std::filesystem::exists(folder() / "save1.ss"));
}

TEST_F(PicturesBesideSavesTest, AMissingSlotLoadsNothing) {
  set_background_colour("white", 0xFFFFFF);
  EXPECT_FALSE(load_game(7));
  EXPECT_EQ(scene.BackgroundName, "white");
}

// Each pixel of the screenshot is the rounded mean of the display pixels it stands for;
// one that grows repeats them.
TEST_F(PicturesBesideSavesTest, TheScreenshotIsTheDisplayScaledByAreas) {
  Surface& display = screen.DisplaySurface;
  fill_with_pattern(display);
  make_screenshot(320, 240);
  const Surface& shot = save_settings.screenshot;
  ASSERT_EQ(shot.dib.width, 320);
  ASSERT_EQ(shot.dib.height, 240);
  auto mean = [&](int x, int y) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
      int sum = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) sum += (get(display, 2 * x + i, 2 * y + j) >> shift) & 255;
      out |= static_cast<uint32_t>((sum + 2) / 4) << shift;
    }
    return out;
  };
  for (auto [x, y] : {std::pair{0, 0}, {17, 33}, {319, 239}})
    EXPECT_EQ(get(shot, x, y), mean(x, y)) << x << "," << y;

  make_screenshot(1280, 960);
  EXPECT_EQ(get(save_settings.screenshot, 3, 5), get(display, 1, 2));
  make_screenshot(0, 10);
  EXPECT_FALSE(save_settings.screenshot.has_picture());
}

// The picture beside a save is 160 wide and keeps the screen's aspect.
TEST(SavePictureSize, KeepsTheScreensAspect) {
  struct Case {
    int width, height, want_width, want_height;
  } cases[] = {
      {640, 480, 160, 120}, {800, 600, 160, 120}, {320, 240, 160, 120}, {1280, 720, 160, 90},
      {1000, 333, 160, 53}, {100, 1, 160, 2},     {4000, 1, 160, 1},    {0, 480, 0, 0},
  };
  for (const Case& c : cases) {
    PictureSize size = save_picture_size(c.width, c.height);
    EXPECT_EQ(size.width, c.want_width) << c.width << " x " << c.height;
    EXPECT_EQ(size.height, c.want_height) << c.width << " x " << c.height;
  }
}

}  // namespace

}  // namespace tavorin

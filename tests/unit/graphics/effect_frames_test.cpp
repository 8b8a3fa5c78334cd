// The frames an effect draws into the window, sampled at its message pumps.
#include <vector>

#include "scene_fixture.h"

namespace tavorin {

namespace scene_test {
namespace {

// The colour depends on the position, so a pixel taken from the wrong row or column shows up. Blue
// is fixed at 0x40: (1, 2) gives 0x070640.
Colour old_colour(int x, int y) {
  return Colour((x * 7) & 0xFF) << 16 | Colour((y * 3) & 0xFF) << 8 | 0x40;
}
// Here green is fixed at 0x80 and blue follows the column, unlike the old picture: (1, 2) gives
// 0x0A800B.
Colour new_colour(int x, int y) {
  return Colour((y * 5) & 0xFF) << 16 | 0x80 << 8 | Colour((x * 11) & 0xFF);
}

// A copy of the window picture each time the effect's pump delivers a timer message.
std::vector<std::vector<uint8_t>> frames;

// Installed as the window procedure, so it runs while the effect pumps messages. It copies the
// bytes, since the window surface changes again with the next step.
void record_frame(const platform::Message& m) {
  if (m.id != platform::WM_TIMER) return;
  platform::PixelView w = platform::window_surface();
  frames.emplace_back(w.bits, w.bits + static_cast<size_t>(w.stride) * w.height);
}

class EffectFrames : public SceneFixture {
 protected:
  void SetUp() override {
    use_screen(320, 240);
    fill(screen.DisplaySurface, old_colour);
    fill(screen.SceneSurface, new_colour);
    // The frames are sampled from the window, not from DisplaySurface, so the window has to show
    // the old picture before the effect begins.
    platform::repaint_from(screen.DisplaySurface.view(), {0, 0, 320, 240});
    frames.clear();
    platform::set_window_proc(record_frame);
    platform::set_timer(1, 10);
    platform::sleep_ms(10);  // due at the effect's first pump
  }
  void TearDown() override {
    platform::kill_timer(1);
    platform::set_window_proc(nullptr);
    SceneFixture::TearDown();
  }
  const uint8_t* frame_pixel(size_t frame, int x, int y) {
    int stride = platform::stride_for(320, 24);
    // Rows are stored bottom-up with three bytes a pixel: y = 239 starts at offset 0, and (2, 238)
    // lies one stride and 6 bytes in.
    return frames[frame].data() + static_cast<size_t>(stride) * (239 - y) + 3 * x;
  }
  Colour frame_at(size_t frame, int x, int y) {
    const uint8_t* p = frame_pixel(frame, x, y);
    // The bytes of a pixel stand in the order blue, green, red.
    return Colour(p[2]) << 16 | Colour(p[1]) << 8 | p[0];
  }
};

TEST_F(EffectFrames, BlindsOpenOneColumnOfSixteenPerStep) {
  run_effect(2, 1600, "", nullptr);
  ASSERT_EQ(frames.size(), 16u);
  for (size_t step = 0; step < 16; ++step)
    for (int x : {0, 5, 15, 16, 21, 31, 319}) {
      // Columns open by their place in a group of sixteen. Column 21 is place 5, so it is old in
      // steps 0 to 4 and new from step 5 on; columns 15, 31 and 319 open in the last step.
      bool open = static_cast<size_t>(x % 16) <= step;
      EXPECT_EQ(frame_at(step, x, 100), open ? new_colour(x, 100) : old_colour(x, 100))
          << "step " << step << " column " << x;
    }
  EXPECT_EQ(frame_at(0, 0, 239), new_colour(0, 239));
}

TEST_F(EffectFrames, CrossFadeBlendsOddBytesFirst) {
  run_effect(10, 1000, "", nullptr);
  ASSERT_GE(frames.size(), 2u);
  const auto& T = BlendTable;
  for (int x : {0, 1, 100, 319}) {
    const uint8_t* w = frame_pixel(0, x, 50);
    uint8_t o[3], n[3];
    for (int c = 0; c < 3; ++c) {
      o[c] = static_cast<uint8_t>(old_colour(x, 50) >> (8 * c));
      n[c] = static_cast<uint8_t>(new_colour(x, 50) >> (8 * c));
    }
    for (int c = 0; c < 3; ++c) {
      // Parity is counted over the bytes of the row, not over pixels. In pixel 0 only green is
      // odd, while in pixel 1 (bytes 3 to 5) blue and red are, so one pixel can hold both blended
      // and untouched channels.
      bool odd = (3 * x + c) % 2 == 1;
      EXPECT_EQ(w[c], odd ? T[1][n[c]] + T[254][o[c]] : o[c]) << "x " << x << " byte " << c;
    }
  }
  // The common end repaints the window from DisplaySurface.
  frames.clear();
  // Calls the recorder by hand, as the effect has ended and no pump will deliver another timer
  // message.
  record_frame({platform::WM_TIMER});
  EXPECT_EQ(frame_at(0, 100, 50), new_colour(100, 50));
}

TEST_F(EffectFrames, PushFromTheLeftScrollsTheOldPictureRight) {
  run_effect(11, 640, "", nullptr);
  ASSERT_GE(frames.size(), 1u);
  // The first step moves the picture by 8 pixels: new columns 312 to 319 stand at 0 to 7, and old
  // column 0 has moved to 8.
  EXPECT_EQ(frame_at(0, 0, 10), new_colour(312, 10));
  EXPECT_EQ(frame_at(0, 7, 10), new_colour(319, 10));
  EXPECT_EQ(frame_at(0, 8, 10), old_colour(0, 10));
  EXPECT_EQ(frame_at(0, 319, 10), old_colour(311, 10));
}

TEST_F(EffectFrames, MaskWipeCopiesDarkMaskPixelsFirst) {
  // Left half of the mask black, right half white: the left goes at once, the right last.
  picture("mask.bmp", 320, 240, [](int x, int) { return x < 160 ? 0u : 0xFFFFFFu; });
  run_effect(15, 2560, "mask.bmp", nullptr);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frame_at(0, 10, 10), new_colour(10, 10));
  EXPECT_EQ(frame_at(0, 200, 10), old_colour(200, 10));
  // Even the last sampled frame still has the old picture under the white half. The new one is
  // there when the effect returns, which is why the next check reads DisplaySurface.
  EXPECT_EQ(frame_at(frames.size() - 1, 200, 10), old_colour(200, 10));
  EXPECT_EQ(display_at(200, 10), new_colour(200, 10));
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

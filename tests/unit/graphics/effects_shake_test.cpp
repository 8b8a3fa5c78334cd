// quake, quakex, quakey and flushout: every frame they show in the window, and when,
// under the virtual clock.
#include "both_paths.h"
#include "effects_fixture.h"
#include "engine/random.h"

namespace tavorin {

namespace scene_test {
namespace {

// The division truncates, so T(64, 151) = 9664 / 255 = 37. Exact comparisons depend on rounding
// down here.
int T(int i, int j) { return i * j / 255; }

// Over 160 × 120 no two columns share a red and no two rows a green, so a wrong offset shows in
// either direction. The constant blue keeps every pixel from being black, the colour of uncovered
// parts.
Colour display_colour(int x, int y) {
  return Colour((x * 3) & 255) << 16 | Colour((y * 5) & 255) << 8 | 0x77;
}

class ShakeFrames : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    use_screen(160, 120);
    start_clean();
    fill(screen.DisplaySurface, display_colour);
    // Recording starts last, so that frames shown during the set-up are not counted.
    record_frames();
  }
  // The display moved by (dx, dy): black where it leaves the window uncovered.
  static Colour shifted(int x, int y, int dx, int dy) {
    // The lookup runs backwards: with dx = 5, window column 5 shows display column 0, and columns
    // 0 to 4 are black.
    int sx = x - dx, sy = y - dy;
    return sx < 0 || sy < 0 || sx >= 160 || sy >= 120 ? 0 : display_colour(sx, sy);
  }
  void check_flushout();
  void expect_shift(const Frame& f, int dx, int dy) {
    for (auto [x, y] : {std::pair{0, 0}, {5, 7}, {80, 60}, {159, 119}, {150, 3}, {2, 115}})
      ASSERT_EQ(f.at(x, y), shifted(x, y, dx, dy))
          << "at " << x << "," << y << " shifted " << dx << "," << dy;
  }
};

TEST_F(ShakeFrames, QuakeShowsOneRandomOffsetPerHundredMilliseconds) {
  seed_random(4242);
  int offsets[4];
  // Each offset is a multiple of 5 from −15 to 15, drawn as x then y for each round. Seeding again
  // below makes the command draw the same four numbers.
  for (int& o : offsets) o = 5 * (next_random() % 7 - 3);
  seed_random(4242);
  const uint32_t start = platform::now_ms();
  run("quake 5,250");
  ASSERT_EQ(frames().size(), 3u);  // 2 rounds, then the display at rest
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(frames()[round].time - start, 100u * round);
    expect_shift(frames()[round], offsets[2 * round], offsets[2 * round + 1]);
  }
  EXPECT_EQ(frames()[2].time - start, 200u);
  expect_shift(frames()[2], 0, 0);
}

TEST_F(ShakeFrames, QuakexSwingsOutAndBackDampedEachTime) {
  const uint32_t start = platform::now_ms();
  run("quakex 2,320");  // 32 frames of 320 / 32 = 10 ms
  std::vector<int> expected;
  for (int a : {32, 16}) {
    // For a = 32 the step is 8: 8 to 32, down to −32, back to 0, which is 4 + 8 + 4 = 16 frames.
    // The second swing, at 16, makes 32.
    int s = a / 4;
    for (int x = s; x <= a; x += s) expected.push_back(x);
    for (int x = a - s; x >= -a; x -= s) expected.push_back(x);
    for (int x = -a + s; x <= 0; x += s) expected.push_back(x);
  }
  ASSERT_EQ(expected.size(), 32u);
  ASSERT_EQ(frames().size(), 33u);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames()[i].time - start, 10u * i);
    expect_shift(frames()[i], expected[i], 0);
  }
  expect_shift(frames()[32], 0, 0);
}

TEST_F(ShakeFrames, QuakeySwingsInStepsOfThree) {
  run("quakey 1,160");
  // The last 0 is the display at rest, shown after the 16 frames of the swing.
  const int expected[] = {3, 6, 9, 12, 9, 6, 3, 0, -3, -6, -9, -12, -9, -6, -3, 0, 0};
  ASSERT_EQ(frames().size(), 17u);
  for (size_t i = 0; i < 17; ++i) expect_shift(frames()[i], 0, expected[i]);
}

TEST_F(ShakeFrames, NothingToSwingShowsNothing) {
  run("quakex 0,500");
  run("quakey -3,500");
  EXPECT_TRUE(frames().empty());
  run("quake 4,99");  // no whole round
  ASSERT_EQ(frames().size(), 1u);
  expect_shift(frames()[0], 0, 0);
}

// Each step i stretches the centred (3W/i) × (3H/i) of the display over the work
// picture, adds 8i to every byte, and blends it into the scene at opacity 64.
TEST_F(ShakeFrames, FlushoutZoomsBrightensAndEndsWhite) {
  on_speed_and_plain_paths([&] { check_flushout(); });
}

void ShakeFrames::check_flushout() {
  // A run leaves the display white, so it is refilled here for each run.
  fill(screen.DisplaySurface, display_colour);
  recorded_frames().clear();
  const Colour scene0 = 0x102030;
  fill(screen.SceneSurface, solid(scene0));
  screen.SceneSurface.name = "kept";
  const uint32_t start = platform::now_ms();
  run("flushout 540");  // 20 ms a step
  ASSERT_EQ(frames().size(), 29u);
  const int W = 160, H = 120;
  for (auto [x, y] : {std::pair{0, 0}, {79, 59}, {159, 119}, {33, 100}}) {
    int scene[3] = {0x30, 0x20, 0x10};  // blue, green, red
    for (int i = 4; i <= 31; ++i) {
      // At i = 4 the source is 120 wide from column 20; at i = 31 it is 480 / 31 = 15 wide from
      // column 73. Each division truncates, so their order matters.
      int sx = W / 2 - (3 * W / 2) / i + x * (3 * W / i) / W;
      int sy = H / 2 - (3 * H / 2) / i + y * (3 * H / i) / H;
      Colour d = display_colour(sx, sy);
      for (int c = 0; c < 3; ++c) {
        int work = std::min(255, int((d >> (8 * c)) & 255) + 8 * i);
        // The result carries into the next step. At (0, 0) for i = 4, blue is 119 + 32 = 151,
        // giving T(64, 151) + T(48, 191) = 37 + 35 = 72.
        scene[c] = T(64, work) + T(scene[c], 191);
      }
      const Frame& f = frames()[i - 4];
      ASSERT_EQ(f.at(x, y), Colour(scene[2]) << 16 | Colour(scene[1]) << 8 | scene[0])
          << "step " << i << " at " << x << "," << y;
      EXPECT_EQ(f.time - start, 20u * (i - 4));
    }
  }
  EXPECT_EQ(frames()[28].at(80, 60), 0xFFFFFFu);
  for (Surface* s : {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface}) {
    EXPECT_EQ(pixel(*s, 10, 10), 0xFFFFFFu);
    EXPECT_TRUE(s->name.empty());
  }
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

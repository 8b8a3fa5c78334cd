// Transition effects: final pictures, pacing, speed rules and errors.
#include <dlfcn.h>

#include "graphics/scene_operations.h"
#include "scene_fixture.h"

namespace tavorin {

namespace scene_test {
namespace {

Colour old_colour(int x, int y) {
  return Colour((x * 7) & 0xFF) << 16 | Colour((y * 3) & 0xFF) << 8 | 0x40;
}
Colour new_colour(int x, int y) {
  return Colour((y * 5) & 0xFF) << 16 | 0x80 << 8 | Colour((x * 11) & 0xFF);
}

class Effects : public SceneFixture {
 protected:
  void SetUp() override {
    use_screen(320, 240);
    fill(screen.DisplaySurface, old_colour);
    fill(screen.SceneSurface, new_colour);
    set_background_image(picture("new.bmp", 320, 240, new_colour));
    // Starts each test with no area marked, so whatever is found in DirtyRect later was put there
    // by the test or by the effect.
    screen.DirtyRect = {};
    picture("mask.bmp", 16, 8,
            [](int x, int y) { return Colour((x * 16 + y * 2) & 0xFF) * 0x010101; });
  }
  // Virtual milliseconds one effect takes.
  int duration_of(int kind, int ms, const std::string& mask = "") {
    // The clock is the platform's virtual one, which lets the pacing test compare exact
    // milliseconds without really waiting.
    uint32_t start = platform::now_ms();
    run_effect(kind, ms, mask, nullptr);
    return platform::elapsed_ms(start);
  }
  // The rectangle is inclusive, so its right column and bottom row are compared too.
  bool display_is_new(const InclusiveRect& r) {
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x)
        if (display_at(x, y) != new_colour(x, y)) return false;
    return true;
  }
};

TEST_F(Effects, EveryKindEndsOnTheNewScene) {
  const InclusiveRect part{30, 20, 200, 150};
  // Kinds 0, 16 and 90 are left out because they do not end on the new scene; they have tests of
  // their own below.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18}) {
    fill(screen.DisplaySurface, old_colour);
    // Marks a small area first, so that finding right at 0 afterwards shows that the effect
    // cleared it.
    screen.DirtyRect = {1, 1, 2, 2};
    // The mask name goes to all the kinds alike, so the loop needs no special case for those that
    // use one.
    run_effect(kind, 160, "mask.bmp", &part);
    EXPECT_TRUE(display_is_new(part)) << "kind " << kind;
    if (kind != 17) {  // the mosaic covers the whole screen; only the rectangle is made exact
      EXPECT_EQ(display_at(10, 10), old_colour(10, 10))
          << "kind " << kind << " outside the rectangle";
    }
    EXPECT_EQ(screen.DirtyRect.right, 0) << "kind " << kind;
  }
}

TEST_F(Effects, MosaicOutLeavesTheOldPictureInBigBlocks) {
  run_effect(16, 100, "", nullptr);
  // 160-pixel blocks from the bottom-left corner: rows 80–239 and 0–79, each block the
  // colour of its bottom-left pixel.
  struct Probe {
    // x, y is the pixel looked at, and from_x, from_y the one whose old colour its block should
    // have. (319, 0) lies in the block of columns 160 to 319 and rows 0 to 79, so it takes the
    // colour of (160, 79).
    int x, y, from_x, from_y;
  } probes[] = {{0, 239, 0, 239},
                {159, 80, 0, 239},
                {160, 200, 160, 239},
                {10, 79, 0, 79},
                {319, 0, 160, 79}};
  for (const Probe& p : probes)
    EXPECT_EQ(display_at(p.x, p.y), old_colour(p.from_x, p.from_y)) << p.x << "," << p.y;
  EXPECT_EQ(screen.DirtyRect.right, 319);  // the new scene is still to be shown
  EXPECT_EQ(screen.DirtyRect.bottom, 239);
}

TEST_F(Effects, HoldKeepsTheOldPicture) {
  InclusiveRect part{5, 5, 50, 50};
  run_effect(90, 100, "", &part);
  EXPECT_EQ(display_at(20, 20), old_colour(20, 20));
  // The whole screen is left marked although only a part was passed, so the next effect still has
  // the new scene to show.
  EXPECT_EQ(screen.DirtyRect.right, 319);
}

TEST_F(Effects, PacingAndSpeedRules) {
  struct Case {
    // The expected time is the number of steps times the wait of one step, plus 30 ms for the
    // blank. Waits are whole milliseconds: while skipping, 200 / 16 gives 12, so 16 * 12 + 30 =
    // 222. Kinds 16 and 17 wait six times a tenth of the duration, and kind 90 ten times.
    int speed, skipping, cut, kind, ms, expected;
  } cases[] = {
      {0, 0, 0, 2, 1600, 16 * 100 + 30},  // 16 stripe steps, then the blank
      {1, 0, 0, 2, 1600, 16 * 50 + 30},   // halved
      {2, 0, 0, 2, 1600, 0},              // instant: no steps and no blank
      {0, 1, 0, 2, 1600, 16 * 12 + 30},   // skipping: 200 ms
      {0, 1, 1, 2, 1600, 0},              // effectcut: instant while skipping
      {0, 0, 0, 1, 1000, 0},
      {0, 0, 0, 16, 1000, 6 * 100 + 30},
      {0, 0, 0, 17, 500, 6 * 50 + 30},
      {0, 0, 0, 90, 1000, 10 * 100 + 30},
  };
  for (const Case& c : cases) {
    // All three settings are globals, so they are written for every case and nothing carries over
    // from the row before.
    effects.EffectSpeed = c.speed;
    effects.EffectCut = c.cut;
    input.skip_mode = c.skipping;
    EXPECT_EQ(duration_of(c.kind, c.ms), c.expected)
        << "speed " << c.speed << " skipping " << c.skipping << " cut " << c.cut << " kind "
        << c.kind;
  }
}

TEST_F(Effects, CrossFadeWithoutDurationIsOneStep) {
  // The 30 ms are the closing blank alone; the single blend step adds no wait.
  EXPECT_EQ(duration_of(10, 0), 30);
  EXPECT_TRUE(display_is_new({0, 0, 319, 239}));
  // Puts the old picture back, or the check below would pass on what the first cross-fade left.
  fill(screen.DisplaySurface, old_colour);
  duration_of(10, -50);  // a negative duration counts as none
  EXPECT_TRUE(display_is_new({0, 0, 319, 239}));
}

TEST_F(Effects, KindZeroLeavesTheDirtyRectangle) {
  screen.DirtyRect = {3, 4, 50, 60};
  // Passes the global rectangle itself, so the effect holds a pointer to the very area it must
  // leave as it is.
  run_effect(0, 500, "", &screen.DirtyRect);
  EXPECT_EQ(screen.DirtyRect.left, 3);
  EXPECT_EQ(screen.DirtyRect.bottom, 60);
  EXPECT_EQ(display_at(10, 10), old_colour(10, 10));
  show_change_with_table_effect(0);
  EXPECT_EQ(screen.DirtyRect.right, 50);
  // No area is passed here. The effect takes the one still marked, shows it, and then clears the
  // mark.
  show_change_with_table_effect(1);  // the next effect shows the kept area
  EXPECT_TRUE(display_is_new({3, 4, 50, 60}));
  EXPECT_EQ(screen.DirtyRect.right, 0);
}

TEST_F(Effects, BackgroundWithEffectZeroShowsAtTheNextEffect) {
  set_background_colour("white", 0xFFFFFF);  // marks the whole screen
  show_change_with_table_effect(0);
  EXPECT_EQ(display_at(100, 100), old_colour(100, 100));
  // Kind 1 with no duration shows the area that the background command marked and effect 0 left
  // waiting.
  show_change_with_effect(1, 0, "");
  EXPECT_EQ(display_at(100, 100), 0xFFFFFFu);
}

TEST_F(Effects, TableEntriesAndErrors) {
  // An entry holds kind, duration and mask name, so showing entry 7 runs the sixteen-column blinds
  // for 160 ms.
  effects.EffectTable[7] = {2, 160, ""};
  screen.DirtyRect = {0, 0, 319, 239};
  show_change_with_table_effect(7);
  EXPECT_EQ(display_at(0, 0), new_colour(0, 0));

  const std::string undefined = "未定義のエフェクトを使いました";
  // A number with no entry (8) and numbers outside the table (256 and -3) are reported with the
  // same message.
  EXPECT_NE(error_of([] { show_change_with_table_effect(8); }).find(undefined), std::string::npos);
  EXPECT_NE(error_of([] { show_change_with_table_effect(256); }).find(undefined),
            std::string::npos);
  EXPECT_NE(error_of([] { show_change_with_table_effect(-3); }).find(undefined), std::string::npos);
  // Kind 19 is one past the last kind drawn above, 18, and gets the message about the number. Kind
  // 99 is the plug-in kind, so without a plug-in name it gets the one about the DLL.
  EXPECT_NE(error_of([] {
              run_effect(19, 100, "", nullptr);
            }).find("不正なエフェクト番号です。EFFECT命令をチェックしてください。"),
            std::string::npos);
  // Entry 1 can be shown, as the dirty-rectangle test does, but not defined, so it is refused here
  // along with the numbers outside 2 to 255.
  for (int n : {1, 256, -1})
    EXPECT_NE(error_of([n] {
                check_effect_table_number(n);
              }).find("effect命令の第一パラメータは2～255です。"),
              std::string::npos)
        << n;
  EXPECT_NE(
      error_of([] { run_effect(99, 100, "", nullptr); }).find("エフェクトに指定したDLLが不正です"),
      std::string::npos);
}

TEST_F(Effects, EffectPluginGetsTheContractArguments) {
  // The sample plug-in, copied into the game folder and named as a Windows game names it.
  std::filesystem::copy_file(std::string(TAVORIN_BINARY_DIR) + "/plugins/simplefx/simplefx.so",
                             "simplefx.so");
  effects.EffectSpeed = 1;
  // Reaches past the screen on the left and the right, so that the clamping shows: -5 becomes 0
  // and 400 becomes 319, while the rows stay as they are.
  InclusiveRect r{-5, 10, 400, 100};
  // The text after the slash is handed to the plug-in as its parameters, and the .dll name is
  // matched to the .so copied above.
  run_effect(99, 800, "simplefx.dll/4", &r);

  // RTLD_NOLOAD returns a handle only if the library is already in the process, so this shows that
  // the engine loaded it and reaches that same instance and its data.
  void* handle = dlopen((folder_ / "simplefx.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << "the engine did not load the plug-in";
  // Mirrors the record that the plug-in exports. dlsym gives an untyped address, so the fields
  // must keep the same order, types and sizes as in the plug-in.
  struct Call {
    int32_t calls;
    TavoSurface window, display, scene;
    int32_t rect[4];
    int32_t duration;
    char parameters[256];
  };
  auto* last = static_cast<Call*>(dlsym(handle, "simplefx_last_call"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->calls, 1);
  EXPECT_EQ(last->rect[0], 0);  // clamped to the screen
  EXPECT_EQ(last->rect[1], 10);
  EXPECT_EQ(last->rect[2], 319);
  EXPECT_EQ(last->rect[3], 100);
  EXPECT_EQ(last->duration, 400);  // halved by the effect speed
  EXPECT_STREQ(last->parameters, "4");
  EXPECT_EQ(last->display, surface_handle(screen.DisplaySurface));
  EXPECT_EQ(last->scene, surface_handle(screen.SceneSurface));
  EXPECT_NE(last->window, last->display);
  // The checked area is the clamped rectangle; the pixel at (5, 5) lies above it and keeps the old
  // picture.
  EXPECT_TRUE(display_is_new({0, 10, 319, 100}));
  EXPECT_EQ(display_at(5, 5), old_colour(5, 5));
  EXPECT_EQ(screen.DirtyRect.right, 0);
  // Gives back the reference that dlopen above added, even with RTLD_NOLOAD.
  dlclose(handle);

  EXPECT_NE(error_of([] {
              run_effect(99, 100, "nothere.dll/1", nullptr);
            }).find("エフェクトに指定したDLLが不正です"),
            std::string::npos);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

// Scene composition: depth order, standing positions, background placement and hiding.
#include <random>
#include <vector>

#include "both_paths.h"
#include "graphics/scene_operations.h"
#include "scene_fixture.h"

namespace tavorin {

namespace scene_test {
namespace {

// Sets up backgrounds, standing images and sprites in the shared scene, composes them into
// SceneSurface, and reads back pixels chosen so that each layer gives a different colour. Loading
// and setting functions change the scene state only; the picture changes when compose_scene runs,
// over the whole screen for a null area or over a given rectangle. The fixture starts each test on
// a 640 × 480 screen with default state. The final test compares whole composed pictures byte by
// byte between two drawing paths, instead of checking chosen pixels.
constexpr Colour kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class SceneComposition : public SceneFixture {
 protected:
  // Three opaque standing images that all cover the screen centre.
  void three_standing(int width) {
    // One shared centre makes the three images overlap, so the colour at the centre tells which
    // was drawn last. The centres are set before loading, because loading works out the positions.
    scene.StandingCenterX = {320, 320, 320};
    scene.standing_positions_set = true;
    load_standing(kStandingLeft, ":c;" + picture("l.bmp", width, 100, solid(kRed)));
    load_standing(kStandingCentre, ":c;" + picture("c.bmp", width, 100, solid(kGreen)));
    load_standing(kStandingRight, ":c;" + picture("r.bmp", width, 100, solid(kBlue)));
  }
};

TEST_F(SceneComposition, StandingImagesStandOnTheBaseLineAroundTheirCentres) {
  // 200 × 400 alpha picture: the colour half is 100 wide.
  load_standing(kStandingCentre, ":a;" + picture("x.bmp", 200, 400, alpha_solid(kRed, 100, 0)));
  const StandingImage& c = scene.StandingImages[kStandingCentre];
  EXPECT_EQ(c.x, 270);
  EXPECT_EQ(c.y, 80);
  load_standing(kStandingLeft, ":c;" + picture("s.bmp", 60, 30, solid(kRed)));
  EXPECT_EQ(scene.StandingImages[kStandingLeft].x, 160 - 30);
  // Without a tag the picture is not split into colour and mask, so all 60 columns count and x is
  // 480 − 30.
  load_standing(kStandingRight, "s.bmp");
  EXPECT_EQ(scene.StandingImages[kStandingRight].x, 480 - 30);
  EXPECT_EQ(scene.StandingImages[kStandingRight].y, 450);

  // Own centres and an own base line take effect with their flags set: 100 − 30 = 70 and 400 − 30
  // = 370.
  scene.StandingCenterX = {100, 200, 300};
  scene.standing_positions_set = true;
  scene.StandingBaseY = 400;
  scene.standing_base_set = true;
  load_standing(kStandingLeft, "s.bmp");
  EXPECT_EQ(scene.StandingImages[kStandingLeft].x, 70);
  EXPECT_EQ(scene.StandingImages[kStandingLeft].y, 370);
}

TEST_F(SceneComposition, HumanOrderPutsItsFirstLetterOnTop) {
  // Width 40 around 320 covers columns 300 to 339, and height 100 covers rows 380 to 479, so (320,
  // 450) lies in all three images.
  three_standing(40);
  struct Case {
    const char* order;
    Colour top;
  } cases[] = {{"", kBlue}, {"LCR", kRed}, {"rlc", kBlue}, {"CRL", kGreen}, {"x", 0}};
  // An empty order falls back to the default, with the right image on top. Letters count in either
  // case, and an order without a known letter draws no standing image, which leaves black.
  for (const Case& c : cases) {
    scene.HumanOrder = c.order;
    compose_scene(nullptr);
    EXPECT_EQ(scene_at(320, 450), c.top) << "order '" << c.order << "'";
  }
  // A short order draws only the positions it names.
  scene.HumanOrder = "C";
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(320, 450), kGreen);
}

TEST_F(SceneComposition, HumanZSplitsSpritesAroundTheStandingImages) {
  load_standing(kStandingCentre, ":c;" + picture("c.bmp", 40, 100, solid(kRed)));
  std::string green = ":c;" + picture("g.bmp", 640, 480, solid(kGreen));
  std::string blue = ":c;" + picture("b.bmp", 10, 10, solid(kBlue));
  // Sprites numbered above HumanZ are drawn before the standing images, the others after them. The
  // default must be 499 for 500 to be behind and 499 in front.
  load_sprite(500, green, 0, 0, std::nullopt, true);     // behind
  load_sprite(499, blue, 320, 450, std::nullopt, true);  // in front
  compose_scene(nullptr);
  // Column 305 is inside the standing image but left of the blue box, which starts at 320.
  EXPECT_EQ(scene_at(305, 450), kRed);
  EXPECT_EQ(scene_at(325, 455), kBlue);
  EXPECT_EQ(scene_at(10, 10), kGreen);

  scene.HumanZ = 498;  // now 499 is behind the standing image too
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(325, 455), kRed);

  // Lower numbers are drawn later: 10 covers 20.
  load_sprite(20, blue, 0, 0, std::nullopt, true);
  // The white box covers columns 5 to 14 and the blue one 0 to 9, so column 7 is shared and column
  // 2 is blue alone.
  load_sprite(10, ":c;" + picture("w.bmp", 10, 10, solid(kWhite)), 5, 0, std::nullopt, true);
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(2, 2), kBlue);
  EXPECT_EQ(scene_at(7, 2), kWhite);
}

TEST_F(SceneComposition, AllSpritesHiddenTakesStandingImagesUnlessKept) {
  set_background_colour("white", kWhite);
  load_standing(kStandingCentre, ":c;" + picture("c.bmp", 40, 100, solid(kRed)));
  load_sprite(3, ":c;" + picture("g.bmp", 10, 10, solid(kGreen)), 0, 0, std::nullopt, true);
  // The standing image goes along with the sprites, so both points show the background.
  set_all_sprites_hidden(1);
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(320, 450), kWhite);
  EXPECT_EQ(scene_at(5, 5), kWhite);

  scene.KeepStandingOnHide = 1;  // noteraseman
  // The flag brings back only the standing image; the sprite at (5, 5) stays hidden.
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(320, 450), kRed);
  EXPECT_EQ(scene_at(5, 5), kWhite);

  set_all_sprites_hidden(0);
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(5, 5), kGreen);
}

TEST_F(SceneComposition, HiddenFullScreenSpriteDoesNotHideTheBackground) {
  set_background_colour("white", kWhite);
  // Covering the whole screen at full opacity, this sprite leaves nothing of the background
  // visible. Once hidden it must not count as a cover, or the background would be missing.
  load_sprite(0, ":c;" + picture("g.bmp", 640, 480, solid(kGreen)), 0, 0, 255, true);
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(5, 5), kGreen);
  set_all_sprites_hidden(1);
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(5, 5), kWhite);
}

TEST_F(SceneComposition, SmallBackgroundIsCentredOnBlack) {
  load_standing(kStandingCentre, ":c;" + picture("c.bmp", 40, 100, solid(kRed)));
  // A new background image also removes the standing images, which is why the point at (320, 450),
  // below the picture, ends up black instead of red.
  set_background_image(":c;" + picture("bg.bmp", 320, 240, solid(kBlue)));
  EXPECT_EQ(scene.BackgroundName, ":c;bg.bmp");
  EXPECT_TRUE(scene.StandingImages[kStandingCentre].name.empty());
  EXPECT_EQ(screen.DirtyRect.right, 640);
  EXPECT_EQ(screen.DirtyRect.bottom, 480);
  compose_scene(nullptr);
  // The picture starts at (640 − 320) / 2 = 160 and (480 − 240) / 2 = 120, and ends at column 479
  // and row 359. The checks sit on both sides of these edges.
  EXPECT_EQ(scene_at(159, 120), 0u);
  EXPECT_EQ(scene_at(160, 119), 0u);
  EXPECT_EQ(scene_at(160, 120), kBlue);
  EXPECT_EQ(scene_at(479, 359), kBlue);
  EXPECT_EQ(scene_at(480, 359), 0u);
  EXPECT_EQ(scene_at(320, 450), 0u);
}

TEST_F(SceneComposition, BackgroundAliasShowsOnlyInItsWindow) {
  // The values are x, y, width and height, so the window runs over columns 100 to 299 and rows 50
  // to 149.
  scene.BgAlias = {100, 50, 200, 100};
  set_background_image(
      ":c;" + picture("bg.bmp", 640, 480, [](int x, int y) { return Colour(x << 8 | y); }));
  // The picture is screen-sized; its origin sits at the alias corner.
  compose_scene(nullptr);
  // This black is the picture's own pixel (0, 0), whose colour is 0; the zeros checked further
  // down lie outside the window.
  EXPECT_EQ(scene_at(100, 50), 0u);
  EXPECT_EQ(scene_at(101, 52), Colour(1 << 8 | 2));
  // Each pixel encodes its own column and row, so the window's last corner must show picture pixel
  // (199, 99), unscaled.
  EXPECT_EQ(scene_at(299, 149), Colour(199 << 8 | 99));
  EXPECT_EQ(scene_at(300, 100), 0u);
  EXPECT_EQ(scene_at(99, 100), 0u);
  EXPECT_EQ(scene_at(200, 150), 0u);

  set_background_colour("#00ff00", kGreen);
  // A plain colour makes the background surface only as large as the window. The fixture restores
  // the screen size for the next test.
  EXPECT_EQ(screen.BackgroundSurface.dib.width, 200);
  EXPECT_EQ(screen.BackgroundSurface.dib.height, 100);
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(100, 50), kGreen);
  EXPECT_EQ(scene_at(299, 149), kGreen);
  EXPECT_EQ(scene_at(300, 149), 0u);
  EXPECT_EQ(scene_at(99, 49), 0u);
}

TEST_F(SceneComposition, OnlyTheMarkedAreaIsRedrawn) {
  set_background_colour("white", kWhite);
  compose_scene(nullptr);
  set_background_colour("black", 0);
  InclusiveRect area{10, 10, 20, 20};
  // The first composition left white everywhere, so black shows exactly what this call redrew:
  // columns and rows 10 to 21.
  compose_scene(&area);
  // One column and one row beyond the inclusive rectangle are redrawn.
  EXPECT_EQ(scene_at(10, 10), 0u);
  EXPECT_EQ(scene_at(21, 21), 0u);
  EXPECT_EQ(scene_at(22, 21), kWhite);
  EXPECT_EQ(scene_at(9, 10), kWhite);
}

// Forty pictures of every kind the compositor draws, some off the screen's edges, over a
// background of varied bytes; the whole screen and some areas composed.
std::vector<uint8_t> compose_random_scene() {
  // The generator is local with a fixed seed, so each call draws the same numbers and builds the
  // same scene. Adding or reordering a draw changes all that follow, but equally for both runs.
  std::mt19937 random(20261226);
  auto any = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto& bg = screen.BackgroundSurface.dib.pixels;
  // The quotient shifts the byte sequence by one every 1913 bytes, so the background does not
  // simply repeat.
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = static_cast<uint8_t>(i * 7 + i / 1913);
  for (int k = 0; k < 40; ++k) {
    // Steps of 23 spread the forty sprites over slots 0 to 897, on both sides of the default
    // HumanZ.
    SpriteSlot& s = scene.Sprites[k * 23];
    const int mode = k % 5, w = any(1, 260), h = any(1, 200);
    // An alpha picture needs its mask beside the colours, so it is made twice as wide as it is
    // drawn.
    surface_create(s.surface, mode == TRANS_ALPHA ? 2 * w : w, h, 24);
    for (uint8_t& b : s.surface.dib.pixels)
      b = static_cast<uint8_t>(any(0, 3) == 0 ? 255 : any(0, 255));
    s.surface.trans_mode = mode;
    s.surface.opacity = k % 3 == 0 ? any(0, 255) : -1;
    // A cleared slot has an empty name, so a slot filled by hand is given one.
    s.name = s.surface.name = "random";
    s.visible = 1;
    s.x = any(-100, 600);
    s.y = any(-100, 440);
  }
  std::vector<uint8_t> composed;
  auto keep = [&] {
    const auto& p = screen.SceneSurface.dib.pixels;
    composed.insert(composed.end(), p.begin(), p.end());
  };
  compose_scene(nullptr);
  keep();
  for (const InclusiveRect& area : {InclusiveRect{5, 7, 300, 9}, InclusiveRect{-20, 100, 50, 479},
                                    InclusiveRect{630, 470, 700, 500}}) {
    // Recomposing yields the same pixels, so leftovers of the previous pass would hide a missed
    // one. Blanking first makes a missed or surplus pixel show up in the comparison.
    std::fill(screen.SceneSurface.dib.pixels.begin(), screen.SceneSurface.dib.pixels.end(), 0);
    compose_scene(&area);
    keep();
  }
  return composed;
}

TEST_F(SceneComposition, RandomScenesComposeTheSameOnTheSpeedAndThePlainPaths) {
  std::vector<std::vector<uint8_t>> runs;
  on_speed_and_plain_paths([&] { runs.push_back(compose_random_scene()); });
  // One run per path is expected; fewer would leave nothing to compare.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0] == runs[1]);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

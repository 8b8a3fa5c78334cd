// Sprite commands: marking, moving, opacity, removal and the sprite-number checks.
#include "graphics/scene_operations.h"
#include "scene_fixture.h"

namespace tavorin {

namespace scene_test {
namespace {

// Calls the sprite commands one at a time and checks what they leave in the slot and in the shared
// dirty rectangle. The rectangle grows with each mark, so tests empty it after the setup to see
// only the command under test. Commands given an undefined or out-of-range number end the run with
// an error, which the last test catches and reads from the trace.
class SceneSprites : public SceneFixture {
 protected:
  std::string box() { return ":c;" + picture("box.bmp", 30, 20, solid(0x123456)); }
  // All four edges must match, so an extra or missing mark fails; four zeros stand for nothing
  // marked.
  bool dirty_is(int l, int t, int r, int b) {
    const InclusiveRect& d = screen.DirtyRect;
    return d.left == l && d.top == t && d.right == r && d.bottom == b;
  }
};

TEST_F(SceneSprites, LoadingMarksOldAndNewAreas) {
  load_sprite(7, box(), 100, 50, std::nullopt, true);
  // The mark reaches one past the box: 100 + 30 + 1 = 131 and 50 + 20 + 1 = 71.
  EXPECT_TRUE(dirty_is(100, 50, 131, 71));
  screen.DirtyRect = {};
  load_sprite(7, box(), 200, 60, std::nullopt, true);
  // Replacing a visible sprite marks its old place as well, or the old picture would stay on the
  // screen; (100, 50) comes from the old box, (231, 81) from the new one.
  EXPECT_TRUE(dirty_is(100, 50, 231, 81));
  screen.DirtyRect = {};
  load_sprite(8, box(), 300, 300, std::nullopt, false);  // lsph marks nothing new
  EXPECT_TRUE(dirty_is(0, 0, 0, 0));
  load_sprite(9, "*3", 5, 5, std::nullopt, true);  // a layer sprite may draw anywhere
  EXPECT_TRUE(dirty_is(0, 0, 639, 479));
  // The given position 5 is dropped, since a layer sprite starts at the screen's corner.
  EXPECT_EQ(scene.Sprites[9].x, 0);
}

TEST_F(SceneSprites, VisibilityMarksOnlyWhenItChanges) {
  load_sprite(1, box(), 10, 10, std::nullopt, true);
  screen.DirtyRect = {};
  // The sprite is visible already, so nothing needs redrawing.
  set_sprite_visible(1, 1);
  EXPECT_TRUE(dirty_is(0, 0, 0, 0));
  set_sprite_visible(1, 0);
  EXPECT_TRUE(dirty_is(10, 10, 41, 31));
  set_sprite_visible(2, 1);  // no sprite 2: ignored
  EXPECT_EQ(scene.Sprites[2].visible, 0);
}

TEST_F(SceneSprites, MovesAndOpacity) {
  load_sprite(4, box(), 10, 10, std::nullopt, true);
  // Moves are relative, opacity included: 255 − 20 = 235, and the later + 100 stops at 255.
  move_sprite(4, 5, -3, -20);
  EXPECT_EQ(scene.Sprites[4].x, 15);
  EXPECT_EQ(scene.Sprites[4].y, 7);
  EXPECT_EQ(scene.Sprites[4].surface.opacity, 235);  // not set counts as 255
  move_sprite(4, 0, 0, 100);
  EXPECT_EQ(scene.Sprites[4].surface.opacity, 255);
  // Placing takes absolute values, and −7 is raised to 0.
  place_sprite(4, 1, 2, -7);
  EXPECT_EQ(scene.Sprites[4].x, 1);
  EXPECT_EQ(scene.Sprites[4].surface.opacity, 0);
  load_sprite(5, box(), 0, 0, 300, true);  // lsp keeps the value as given
  EXPECT_EQ(scene.Sprites[5].surface.opacity, 300);
}

TEST_F(SceneSprites, OpacityBlendsWithTheBackground) {
  set_background_colour("black", 0);
  load_sprite(0, ":c;" + picture("w.bmp", 10, 10, solid(0xFFFFFF)), 0, 0, 128, true);
  compose_scene(nullptr);
  // White at 128 of 255 over black gives 128, or 0x80, in each channel.
  EXPECT_EQ(scene_at(3, 3), 0x808080u);  // T[128][255] + T[0][127]
}

TEST_F(SceneSprites, RemovingEveryoneMovesThemAway) {
  load_sprite(0, box(), 10, 10, std::nullopt, true);
  load_sprite(999, box(), 20, 20, std::nullopt, true);
  screen.DirtyRect = {};
  // −1 stands for all sprites. Slots that were never loaded are moved away too, but add nothing to
  // the marked area, which joins just the two boxes.
  clear_sprite(-1);
  EXPECT_TRUE(scene.Sprites[0].name.empty());
  EXPECT_TRUE(scene.Sprites[999].name.empty());
  EXPECT_FALSE(scene.Sprites[999].surface.has_picture());
  EXPECT_EQ(scene.Sprites[500].x, -1000);
  EXPECT_EQ(scene.Sprites[500].y, -1000);
  EXPECT_TRUE(dirty_is(10, 10, 51, 41));
}

TEST_F(SceneSprites, CellCommandRestartsTheClock) {
  load_sprite(3, ":c/3,100,0;" + picture("cells.bmp", 30, 10, solid(0)), 0, 0, std::nullopt, true);
  platform::sleep_ms(50);
  // Without the restart, the 50 ms already passed would shorten the time cell 2 is shown.
  set_sprite_cell(3, 2);
  EXPECT_EQ(scene.Sprites[3].surface.cell, 2);
  EXPECT_EQ(scene.Sprites[3].surface.anim_start, platform::now_ms());
}

TEST_F(SceneSprites, UndefinedAndOutOfRangeSpritesStopTheRun) {
  const std::string message = "定義されていないスプライト%dを使おうとしました。";
  // Fills the number into the message, so each check proves that the error names the right sprite.
  auto text = [&](int n) {
    std::string m = message;
    return m.replace(m.find("%d"), 2, std::to_string(n));
  };
  EXPECT_NE(error_of([] { move_sprite(12, 1, 1, std::nullopt); }).find(text(12)),
            std::string::npos);
  EXPECT_NE(error_of([] { place_sprite(12, 1, 1, std::nullopt); }).find(text(12)),
            std::string::npos);
  // Slots run from 0 to 999, so 1000 is the first number too high.
  EXPECT_NE(
      error_of([this] { load_sprite(1000, box(), 0, 0, std::nullopt, true); }).find(text(1000)),
      std::string::npos);
  // −1 is taken for all sprites, so −2 is the first negative number refused here.
  EXPECT_NE(error_of([] { clear_sprite(-2); }).find(text(-2)), std::string::npos);
  EXPECT_NE(error_of([] { set_sprite_cell(-5, 0); }).find(text(-5)), std::string::npos);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

// Cell animation under the virtual clock: the four animation kinds and what is shown.
#include <vector>

#include "graphics/scene_operations.h"
#include "scene_fixture.h"

namespace tavorin {

namespace scene_test {
namespace {

constexpr Colour kCells[3] = {0xFF0000, 0x00FF00, 0x0000FF};

class SceneAnimation : public SceneFixture {
 protected:
  // Three 10 × 10 cells, red, green, blue, 100 ms each, animation kind `kind`.
  void three_cells(int kind) {
    std::string file = picture("cells.bmp", 30, 10, [](int x, int) { return kCells[x / 10]; });
    load_sprite(0, ":c/3,100," + std::to_string(kind) + ";" + file, 50, 50, std::nullopt, true);
  }
  // The cells seen after each of `ticks` waits of 101 ms.
  std::vector<int> cells_after(int ticks) {
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
      platform::sleep_ms(101);
      animate_pictures();
      seen.push_back(scene.Sprites[0].surface.cell);
    }
    return seen;
  }
};

TEST_F(SceneAnimation, TheFourKinds) {
  struct Case {
    int kind;
    std::vector<int> cells;
  } cases[] = {
      {0, {1, 2, 0, 1, 2, 0}}, {1, {1, 2, 2, 2, 2, 2}}, {2, {1, 2, 1, 0, 1, 2}},
      {3, {0, 0, 0, 0, 0, 0}}, {4, {1, 2, 2, 2, 2, 2}},  // left past the end; drawing clamps it and
                                                         // stores it back
  };
  for (const Case& c : cases) {
    clear_sprite(0);
    three_cells(c.kind);
    EXPECT_EQ(cells_after(6), c.cells) << "kind " << c.kind;
  }
}

TEST_F(SceneAnimation, ACellIsDueOnlyAfterItsTimeHasPassed) {
  three_cells(0);
  platform::sleep_ms(100);
  animate_pictures();
  EXPECT_EQ(scene.Sprites[0].surface.cell, 0);
  platform::sleep_ms(1);
  animate_pictures();
  EXPECT_EQ(scene.Sprites[0].surface.cell, 1);
}

// The waits sleep until the pictures' next cell: the time left is the time after which
// the tick would change a cell, none for a run stopped on its last cell or a hidden one.
TEST_F(SceneAnimation, TheTimeUntilTheNextCell) {
  EXPECT_EQ(ms_until_pictures_due(), -1);
  three_cells(0);
  EXPECT_EQ(ms_until_pictures_due(), 101);
  platform::sleep_ms(40);
  EXPECT_EQ(ms_until_pictures_due(), 61);
  platform::sleep_ms(61);
  EXPECT_EQ(ms_until_pictures_due(), 0);
  animate_pictures();
  EXPECT_EQ(scene.Sprites[0].surface.cell, 1);
  EXPECT_EQ(ms_until_pictures_due(), 101);
  scene.Sprites[0].visible = false;
  EXPECT_EQ(ms_until_pictures_due(), -1);
  clear_sprite(0);
  three_cells(1);
  cells_after(2);  // stopped on its last cell
  EXPECT_EQ(ms_until_pictures_due(), -1);
}

TEST_F(SceneAnimation, PerCellTimesAndAShortList) {
  three_cells(0);
  Surface& s = scene.Sprites[0].surface;
  s.cell_time = -1;
  s.cell_times = {50, 200};  // cell 2 has no time of its own: it takes the last one
  struct Step {
    int wait, cell;
  } steps[] = {{50, 0}, {1, 1}, {200, 1}, {1, 2}, {200, 2}, {1, 0}};
  for (const Step& step : steps) {
    platform::sleep_ms(step.wait);
    animate_pictures();
    EXPECT_EQ(s.cell, step.cell) << "at " << platform::now_ms();
  }
}

TEST_F(SceneAnimation, TheTickGivesWayToWaitingInput) {
  three_cells(0);
  platform::sleep_ms(101);
  platform::post_message(platform::WM_LBUTTONUP);
  animate_pictures();
  EXPECT_EQ(scene.Sprites[0].surface.cell, 0);
  platform::discard_messages(platform::WM_LBUTTONUP);
  animate_pictures();
  EXPECT_EQ(scene.Sprites[0].surface.cell, 1);
}

TEST_F(SceneAnimation, TheTickShowsTheNewCell) {
  three_cells(0);
  cells_after(1);
  EXPECT_EQ(display_at(55, 55), kCells[1]);
  EXPECT_EQ(screen.DirtyRect.right, 0);  // the tick's own effect used the marks up
  cells_after(1);
  EXPECT_EQ(display_at(55, 55), kCells[2]);
}

TEST_F(SceneAnimation, StandingImagesAndHiddenSprites) {
  std::string file = picture("cells.bmp", 30, 10, [](int x, int) { return kCells[x / 10]; });
  load_standing(kStandingCentre, ":c/3,100,0;" + file);
  load_sprite(1, ":c/3,100,0;" + file, 0, 0, std::nullopt, false);
  cells_after(1);
  EXPECT_EQ(scene.StandingImages[kStandingCentre].surface.cell, 1);
  EXPECT_EQ(scene.Sprites[1].surface.cell, 0);  // invisible sprites do not animate
}

TEST_F(SceneAnimation, SpritesLoadedOrShownAfterATickJoinTheNextOnes) {
  three_cells(0);
  cells_after(1);
  std::string file = picture("cells.bmp", 30, 10, [](int x, int) { return kCells[x / 10]; });
  load_sprite(7, ":c/3,100,0;" + file, 0, 0, std::nullopt, false);
  cells_after(1);
  EXPECT_EQ(scene.Sprites[7].surface.cell, 0);
  set_sprite_visible(7, 1);
  load_sprite(9, ":c/3,100,0;" + file, 0, 0, std::nullopt, true);
  cells_after(1);
  EXPECT_EQ(scene.Sprites[7].surface.cell, 1);
  EXPECT_EQ(scene.Sprites[9].surface.cell, 1);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

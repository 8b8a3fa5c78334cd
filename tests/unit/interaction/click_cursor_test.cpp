// The click cursor: its cell animation rules and the screen area kept under it.
#include <gtest/gtest.h>

#include "engine/program.h"
#include "interaction/click_cursor.h"
#include "platform/platform.h"
#include "shell/app.h"

namespace tavorin {

namespace {

// Two pixels of width per cell, so 3 cells give a picture of 6 x 2 in one strip. The animation
// starts at the present platform time, so the platform must be initialised before this is called,
// and each later sleep counts towards the cell time of 100 ms.
Surface picture_with_cells(int count, int mode, int cell, int step) {
  Surface s;
  s.dib.width = 2 * count;
  s.dib.height = 2;
  s.dib.bit_count = 24;
  s.dib.stride = platform::stride_for(s.dib.width, 24);
  s.dib.pixels.assign(static_cast<size_t>(s.dib.stride) * 2, 0);
  s.cell_count = count;
  s.cell_time = 100;
  s.anim_mode = mode;
  s.cell = cell;
  s.cell_step = step;
  s.anim_start = platform::now_ms();
  return s;
}

struct CellCase {
  const char* name;
  int mode, cell, step;
  bool moves;
  int next_cell, next_step;
};

std::ostream& operator<<(std::ostream& out, const CellCase& c) { return out << c.name; }

class CursorCells : public ::testing::TestWithParam<CellCase> {
 protected:
  void SetUp() override { platform::init_for_tests(); }
};

TEST_P(CursorCells, AdvanceWithTheAnimationEndRules) {
  const CellCase& c = GetParam();
  Surface s = picture_with_cells(3, c.mode, c.cell, c.step);
  // Exactly the cell time has gone by, which is not yet enough; the 1 ms below takes it to 101.
  platform::sleep_ms(100);
  EXPECT_FALSE(advance_cell(s)) << "due only once more than the cell time has passed";
  platform::sleep_ms(1);
  // The return value tells whether the cell changed, not whether a change was due: the stopping
  // case is due here as well and gives false.
  EXPECT_EQ(advance_cell(s), c.moves);
  EXPECT_EQ(s.cell, c.next_cell);
  EXPECT_EQ(s.cell_step, c.next_step);
}

// With cells 0 to 2, mode 2 at cell 2 and step 1 has no next cell, so the step becomes -1 and the
// cell 1. At cell 0 with step -1 it turns the other way, to cell 1 and step 1.
INSTANTIATE_TEST_SUITE_P(
    Input, CursorCells,
    ::testing::Values(CellCase{"forward", 0, 0, 1, true, 1, 1},
                      CellCase{"loop_restarts", 0, 2, 1, true, 0, 1},
                      CellCase{"stop_stays_on_last", 1, 2, 1, false, 2, 1},
                      CellCase{"back_and_forth_turns", 2, 2, 1, true, 1, -1},
                      CellCase{"back_and_forth_turns_at_0", 2, 0, -1, true, 1, 1}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(CursorCells, SingleCellNeverMoves) {
  platform::init_for_tests();
  Surface s = picture_with_cells(1, 0, 0, 1);
  // Five times the cell time, so a cell that stays put is not explained by being early.
  platform::sleep_ms(500);
  EXPECT_FALSE(advance_cell(s));
}

// A cursor near the corner of the screen keeps and restores only what is on the screen.
TEST(CursorArea, KeptAreaIsClippedToTheScreen) {
  platform::init_for_tests();
  program.ScreenWidth = 640;
  program.ScreenHeight = 480;
  Surface& display = screen.DisplaySurface;
  display = Surface{};
  display.dib.width = 640;
  display.dib.height = 480;
  display.dib.bit_count = 24;
  display.dib.stride = platform::stride_for(640, 24);
  display.dib.pixels.assign(static_cast<size_t>(display.dib.stride) * 480, 0);
  platform::PixelView view = display.view();
  // Three bytes a pixel, so 3 * x is the first byte of pixel x. The sum is cut to a byte: 638 +
  // 478 = 1116 is stored as 92.
  for (int y = 470; y < 480; ++y)
    for (int x = 630; x < 640; ++x) view.row(y)[3 * x] = static_cast<uint8_t>(x + y);

  Surface cursor = picture_with_cells(2, 0, 0, 1);  // 2 cells of 2 x 2
  CursorArea kept;
  // One cell reaches exactly to 640 and 480, while the whole picture, 4 wide, would reach to 642.
  save_cursor_area(kept, cursor, 638, 478);
  ASSERT_TRUE(kept.saved);
  EXPECT_EQ(kept.area.left, 638);
  EXPECT_EQ(kept.area.top, 478);
  EXPECT_EQ(kept.area.right, 640);
  EXPECT_EQ(kept.area.bottom, 480);

  for (int y = 478; y < 480; ++y)
    for (int x = 638; x < 640; ++x) view.row(y)[3 * x] = 0xEE;
  // The pixel diagonally next to the upper left corner of the kept area; a restore that began one
  // row and one column too early would overwrite it.
  view.row(477)[3 * 637] = 0xDD;
  restore_cursor_area(kept);
  for (int y = 478; y < 480; ++y)
    for (int x = 638; x < 640; ++x)
      EXPECT_EQ(view.row(y)[3 * x], static_cast<uint8_t>(x + y)) << x << "," << y;
  EXPECT_EQ(view.row(477)[3 * 637], 0xDD) << "outside the kept area nothing changes";

  // The area still holds the save from above, so this call has to clear the saved flag and not
  // just leave it alone.
  save_cursor_area(kept, cursor, 700, 500);
  EXPECT_FALSE(kept.saved) << "a cursor wholly off the screen keeps nothing";
  // The display is global, so it is emptied for whatever test runs next in this process.
  display = Surface{};
}

}  // namespace

}  // namespace tavorin

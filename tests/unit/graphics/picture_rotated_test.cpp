// The rotating compositor: placement, turns, scales, per-cell keys and its blend rules.
#include "picture_helpers.h"

namespace tavorin {

namespace {

const Bgr kBack = {9, 9, 9};

// A 3 × 3 picture whose pixel (column u, row v) is (u, v, 100).
Surface grid() {
  Surface s = filled(3, 3, kBack);
  for (int v = 0; v < 3; ++v)
    for (int u = 0; u < 3; ++u) set_pixel(s, u, v, {u, v, 100});
  return s;
}

Bgr source_pixel(int u, int v) { return {u, v, 100}; }

}  // namespace

class RotatedTest : public PictureTest {};

TEST_F(RotatedTest, NoTurnCopiesTheCellCentredAndFullTurnsChangeNothing) {
  for (int angle : {0, 360, -720}) {
    Surface src = grid();
    Surface dst = filled(20, 20, kBack);
    draw_surface_rotated(src, dst, 10, 10, 100, 100, angle);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(pixel(dst, 10 + dx, 10 + dy), source_pixel(dx + 1, dy + 1))
            << angle << ": " << dx << "," << dy;
    EXPECT_EQ(pixel(dst, 8, 10), kBack);
    EXPECT_EQ(pixel(dst, 10, 12), kBack);
  }
}

// The 3 × 3 block a turned picture left in `dst`, as source pixels by block position
// (the degree constant is not exactly π / 180, so a quarter turn may land one pixel off
// the centre; the block itself must be whole).
std::array<std::array<Bgr, 3>, 3> drawn_block(const Surface& dst) {
  int left = 99, top = 99;
  for (int y = 0; y < dst.dib.height; ++y)
    for (int x = 0; x < dst.dib.width; ++x)
      if (pixel(dst, x, y) != kBack) left = std::min(left, x), top = std::min(top, y);
  EXPECT_NEAR(left, 9, 1);
  EXPECT_NEAR(top, 9, 1);
  std::array<std::array<Bgr, 3>, 3> block;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) block[r][c] = pixel(dst, left + c, top + r);
  return block;
}

TEST_F(RotatedTest, QuarterTurnsGoOppositeWays) {
  Surface src = grid();
  Surface dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 100, 100, 90);
  auto block = drawn_block(dst);
  // 90: the top edge goes to the left edge, read from the bottom up.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(block[r][c], source_pixel(2 - r, c)) << r << "," << c;

  src = grid();
  dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 100, 100, -90);
  block = drawn_block(dst);
  // −90: the top edge goes to the right edge, read from the top down.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(block[r][c], source_pixel(r, 2 - c)) << r << "," << c;
}

TEST_F(RotatedTest, ScalesStretchEachAxis) {
  // At 200 % across, source column u covers destination columns cx − 2 + 2u and the
  // next; the box (radius trunc(½·√(3² + 6²)) = 3) ends before the last one.
  Surface src = grid();
  Surface dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 200, 100, 0);
  for (int dx = -2; dx <= 2; ++dx)
    EXPECT_EQ(pixel(dst, 10 + dx, 10), source_pixel((dx + 2) / 2, 1)) << dx;
  EXPECT_EQ(pixel(dst, 7, 10), kBack);
  EXPECT_EQ(pixel(dst, 13, 10), kBack);

  // At 50 % down, destination row y samples source row 2(y − cy) + 1: only the middle
  // row falls inside the picture.
  dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 100, 50, 0);
  EXPECT_EQ(pixel(dst, 10, 10), source_pixel(1, 1));
  EXPECT_EQ(pixel(dst, 10, 9), kBack);
  EXPECT_EQ(pixel(dst, 10, 11), kBack);

  // A zero scale draws nothing.
  dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 0, 100, 0);
  EXPECT_EQ(pixel(dst, 10, 10), kBack);
}

TEST_F(RotatedTest, ClipsAtTheDestinationEdges) {
  Surface src = grid();
  Surface dst = filled(4, 4, kBack);
  draw_surface_rotated(src, dst, 0, 0, 100, 100, 0);
  EXPECT_EQ(pixel(dst, 0, 0), source_pixel(1, 1));
  draw_surface_rotated(src, dst, 3, 3, 100, 100, 0);
  EXPECT_EQ(pixel(dst, 3, 3), source_pixel(1, 1));
  EXPECT_EQ(pixel(dst, 2, 2), source_pixel(0, 0));
}

TEST_F(RotatedTest, CornerKeysComeFromTheCurrentCell) {
  // Two cells of 3 × 3: cell 0's top-left is red, cell 1's is green; cell 1 also holds a
  // red pixel, which is drawn here (it is only the key of cell 0).
  const Bgr red = {0, 0, 255}, green = {0, 255, 0}, grey = {50, 50, 50};
  Surface src = filled(6, 3, grey);
  src.cell_count = 2;
  src.trans_mode = TRANS_LEFT_TOP;
  set_pixel(src, 0, 0, red);
  set_pixel(src, 3, 0, green);
  set_pixel(src, 4, 1, red);
  src.cell = 1;
  src.opacity = 255;
  Surface dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 100, 100, 0);
  EXPECT_EQ(pixel(dst, 9, 9), kBack) << "cell 1's own corner colour is skipped";
  EXPECT_EQ(pixel(dst, 10, 10), red);
  EXPECT_EQ(pixel(dst, 11, 11), grey);

  // The right-top key of cell 1 is its column 2.
  src.trans_mode = TRANS_RIGHT_TOP;
  set_pixel(src, 5, 0, red);
  dst = filled(20, 20, kBack);
  draw_surface_rotated(src, dst, 10, 10, 100, 100, 0);
  EXPECT_EQ(pixel(dst, 10, 10), kBack);
  EXPECT_EQ(pixel(dst, 9, 9), green);
}

TEST_F(RotatedTest, BlendRulesScaleBySourceOpacity) {
  const Bgr white = {255, 255, 255};
  // Copy: T[o][s], the destination is not read.
  Surface src = filled(3, 3, white);
  src.opacity = 128;
  Surface dst = filled(20, 20, {200, 100, 0});
  draw_surface_rotated(src, dst, 10, 10, 100, 100, 0);
  EXPECT_EQ(pixel(dst, 10, 10), (Bgr{128, 128, 128}));

  // Alpha: a = T[255 − m][o], then T[a][s] + T[255 − a][d].
  Surface alpha = filled(6, 3, {0, 0, 0});
  alpha.trans_mode = TRANS_ALPHA;
  alpha.opacity = 180;
  const Bgr s = {240, 30, 99};
  const int m = 60;
  for (int v = 0; v < 3; ++v)
    for (int u = 0; u < 3; ++u) {
      set_pixel(alpha, u, v, s);
      set_pixel(alpha, u + 3, v, {m, 0, 0});
    }
  const Bgr d = {7, 130, 250};
  dst = filled(20, 20, d);
  draw_surface_rotated(alpha, dst, 10, 10, 100, 100, 0);
  const int a = T(255 - m, 180);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(pixel(dst, 10, 10)[k], T(a, s[k]) + T(255 - a, d[k]));
}

TEST_F(RotatedTest, ARunOnOneSourcePixelRepeatsTheFirstResult) {
  // At 200 % two destination columns share a source column; the second gets the value
  // blended over the first one's destination.
  Surface alpha = filled(6, 3, {0, 0, 0});
  alpha.trans_mode = TRANS_ALPHA;
  alpha.opacity = 255;
  for (int v = 0; v < 3; ++v)
    for (int u = 0; u < 3; ++u) {
      set_pixel(alpha, u, v, {200, 200, 200});
      set_pixel(alpha, u + 3, v, {128, 0, 0});
    }
  Surface dst = filled(20, 20, {0, 0, 0});
  set_pixel(dst, 9, 10, {255, 255, 255});
  draw_surface_rotated(alpha, dst, 10, 10, 200, 100, 0);
  const int a = T(255 - 128, 255);
  const int over_black = T(a, 200) + T(255 - a, 0);
  EXPECT_EQ(pixel(dst, 8, 10)[0], over_black);
  EXPECT_EQ(pixel(dst, 9, 10)[0], over_black) << "cached from column 8, white underneath ignored";
}

}  // namespace tavorin

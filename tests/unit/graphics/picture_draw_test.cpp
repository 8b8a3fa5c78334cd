// The cell compositor: every row of its blend table, keys, clipping and the cell clamp.
#include <algorithm>
#include <functional>
#include <vector>

#include "both_paths.h"
#include "graphics/blend_rows.h"
#include "picture_helpers.h"

namespace tavorin {

namespace {

// Channels are in blue, green, red order. The blue of 250 is high enough for the premultiplied sum
// to reach its cap of 255.
const Bgr kSource = {250, 128, 3};
const Bgr kDest = {200, 100, 10};
// A mask byte is the share of the destination that is kept: 0 is opaque and 255 leaves the
// destination alone.
const int kMask = 77;
const int kOpacity = 200;

// The expected channel value from the source, destination and mask bytes.
using Rule = std::function<int(int s, int d)>;

// One row of the table: the settings given to the source surface and the rule that predicts each
// channel. An opacity of -1 means that none is applied.
struct BlendCase {
  const char* name;
  int mode;
  int opacity;
  int premultiplied;
  Rule rule;
};

// Opacity first shrinks the source's share, here 255 - 77 = 178 scaled by 200, and the destination
// gets the rest of 255. The steps keep this order because each table lookup rounds.
int alpha_with_opacity(int s, int d) {
  const int a = T(255 - kMask, kOpacity);
  return T(a, s) + T(d, 255 - a);
}

// Premultiplied sources are added without being weighted by the mask again, hence the cap at 255.
// Opacity then scales only the source, and the destination keeps its share of kMask; without
// premultiplication a lower opacity also gives the destination more weight.
const BlendCase kBlendCases[] = {
    {"alpha premultiplied", TRANS_ALPHA, -1, 1,
     [](int s, int d) { return std::min(255, s + T(kMask, d)); }},
    {"alpha", TRANS_ALPHA, -1, 0, [](int s, int d) { return T(s, 255 - kMask) + T(kMask, d); }},
    {"alpha premultiplied with opacity", TRANS_ALPHA, kOpacity, 1,
     [](int s, int d) { return std::min(255, T(kMask, d) + T(kOpacity, s)); }},
    {"alpha with opacity", TRANS_ALPHA, kOpacity, 0, alpha_with_opacity},
    {"copy", TRANS_COPY, -1, 0, [](int s, int) { return s; }},
    {"copy with opacity", TRANS_COPY, kOpacity, 0,
     [](int s, int d) { return T(kOpacity, s) + T(d, 255 - kOpacity); }},
    {"left-top key", TRANS_LEFT_TOP, -1, 0, [](int s, int) { return s; }},
    {"right-top key with opacity", TRANS_RIGHT_TOP, kOpacity, 0,
     [](int s, int d) { return T(kOpacity, s) + T(d, 255 - kOpacity); }},
    {"colour key", TRANS_COLOR, -1, 0, [](int s, int) { return s; }},
    {"colour key with opacity", TRANS_COLOR, kOpacity, 0,
     [](int s, int d) { return T(kOpacity, s) + T(d, 255 - kOpacity); }},
};

// A 24-bit picture of 3 × 1 pixels (plus its mask for alpha): the key colour in both
// corners and the source colour in the middle.
Surface blend_source(const BlendCase& c) {
  const Bgr key = {1, 2, 3};
  // An alpha picture holds its mask in the right half, so it needs 6 columns to show 3.
  Surface s = filled(c.mode == TRANS_ALPHA ? 6 : 3, 1, key);
  s.trans_mode = c.mode;
  s.opacity = c.opacity;
  s.premultiplied = c.premultiplied;
  s.key_blue = 1, s.key_green = 2, s.key_red = 3;
  set_pixel(s, 1, 0, kSource);
  if (c.mode == TRANS_ALPHA) {
    // Only the blue byte carries the mask. Reading green or red instead would give 0, an opaque
    // pixel, and the expected values would not match.
    for (int x = 3; x < 6; ++x) set_pixel(s, x, 0, {kMask, 0, 0});
  }
  return s;
}

}  // namespace

class DrawSurfaceTest : public PictureTest {};

TEST_F(DrawSurfaceTest, EveryBlendRuleGivesItsValue) {
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(c.name);
    Surface src = blend_source(c);
    Surface dst = filled(8, 4, kDest);
    draw_surface(src, dst, nullptr, 2, 1);
    // Drawn at (2, 1), the three columns land on 2 to 4 of row 1, so the middle pixel, kSource, is
    // at column 3.
    const Bgr got = pixel(dst, 3, 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(got[k], c.rule(kSource[k], kDest[k])) << "channel " << k;
    EXPECT_EQ(pixel(dst, 1, 1), kDest) << "left of the picture";
    EXPECT_EQ(pixel(dst, 3, 2), kDest) << "below the picture";
    // Copy and alpha have no key, so their corner pixels are drawn and are not checked here.
    const bool keyed = c.mode != TRANS_ALPHA && c.mode != TRANS_COPY;
    if (keyed) {
      EXPECT_EQ(pixel(dst, 2, 1), kDest) << "key pixels are skipped";
      EXPECT_EQ(pixel(dst, 4, 1), kDest);
    }
  }
}

// Black contributes nothing, so the result is the bare table entry for 128 and 255. The number is
// written out, which ties down the table itself where other tests compute their expectation with
// T.
TEST_F(DrawSurfaceTest, CopyWithHalfOpacityOfWhiteOverBlackIs128) {
  Surface src = filled(1, 1, {255, 255, 255});
  src.opacity = 128;
  Surface dst = filled(1, 1, {0, 0, 0});
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), (Bgr{128, 128, 128}));
}

TEST_F(DrawSurfaceTest, AlphaRuleIsExactOverEveryMaskAndLongRows) {
  on_speed_and_plain_paths([&] {
    // 40 pixels a row takes the sixteen-pixel path and its tail; every mask value appears.
    const int w = 40;
    Surface src;
    ASSERT_TRUE(surface_create(src, 2 * w, 7, 24));
    src.trans_mode = TRANS_ALPHA;
    Surface dst;
    ASSERT_TRUE(surface_create(dst, w, 7, 24));
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < w; ++x) {
        // Rows 5 and 6 are wholly opaque and wholly clear.
        const int m = y == 5 ? 0 : y == 6 ? 255 : (y * w + x) % 256;
        set_pixel(src, x, y, {(x * 37) % 256, (y * 91 + x) % 256, 255 - x});
        // The other two channels differ from m or hold a constant, so a mask read from the wrong
        // byte is noticed.
        set_pixel(src, x + w, y, {m, 255 - m, 9});
        set_pixel(dst, x, y, {(x * 13 + y) % 256, x % 256, (y * 50) % 256});
      }
    // The draw overwrites dst, and the expected value needs the old destination.
    Surface before = dst;
    draw_surface(src, dst, nullptr, 0, 0);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < w; ++x) {
        const int m = pixel(src, x + w, y)[0];
        for (int k = 0; k < 3; ++k)
          ASSERT_EQ(pixel(dst, x, y)[k],
                    T(pixel(src, x, y)[k], 255 - m) + T(m, pixel(before, x, y)[k]))
              << x << "," << y;
      }
  });
}

TEST(ScaleRow, EveryFactorTimesEveryByteIsTheTableEntry) {
  on_speed_and_plain_paths([&] {
    // 267 pixels are 801 bytes: chunks of all three channel phases and a one-byte tail.
    const int w = 267;
    for (int k = 0; k < 256; ++k) {
      // Each channel has its own factor, so a factor applied at the wrong channel phase fails.
      // With k = 40 they are 40, 215 and 280 - 256 = 24.
      const uint8_t factor[3] = {static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k),
                                 static_cast<uint8_t>(k * 7)};
      std::vector<uint8_t> row(3 * w);
      // With 267 pixels each channel runs through all 256 byte values; the offset of 85 keeps the
      // channels of one pixel different.
      for (int i = 0; i < w; ++i)
        for (int c = 0; c < 3; ++c) row[3 * i + c] = static_cast<uint8_t>(i + 85 * c);
      scale_row(row.data(), w, factor);
      // The row was scaled in place, so the original byte is worked out again from its position:
      // pixel 200, channel 2 held (200 + 170) % 256 = 114.
      for (int i = 0; i < w; ++i)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(row[3 * i + c], T(factor[c], (i + 85 * c) % 256))
              << "factor " << k << " pixel " << i;
    }
  });
}

TEST(KeepAndAddBytes, EveryFactorAndByteGiveTheTableEntryPlusTheAddendCappedAt255) {
  on_speed_and_plain_paths([&] {
    // 256 × 256 bytes in rows of 78 (two chunks and a tail), with and without addends.
    for (bool with_add : {true, false})
      for (int row = 0; row < 256 * 256 / 78 + 1; ++row) {
        uint8_t d[78], k[78], a[78];
        for (int i = 0; i < 78; ++i) {
          // n numbers the pairs of byte and factor: the low byte is the value and the high byte
          // the factor. n = 1000 gives value 232, factor 3 and addend 7000 % 256 = 88. The 841
          // rows hold slightly more than 65536 bytes, so the last row wraps to the first pairs.
          const int n = (row * 78 + i) % (256 * 256);
          d[i] = static_cast<uint8_t>(n % 256);
          k[i] = static_cast<uint8_t>(n / 256);
          a[i] = static_cast<uint8_t>(n * 7 % 256);
        }
        uint8_t before[78], twice[78];
        // Both functions work in place, so each gets its own copy and before keeps the input for
        // the expectations.
        std::copy(d, d + 78, before);
        std::copy(d, d + 78, twice);
        // A null addend pointer means that nothing is added, and only the scaling is left to
        // check.
        keep_and_add_bytes(d, k, with_add ? a : nullptr, 78);
        // A first factor of its own for each byte: the addends turned around.
        keep_twice_and_add_bytes(twice, a + 0, k, k, 78);
        for (int i = 0; i < 78; ++i) {
          ASSERT_EQ(d[i], std::min(255, T(k[i], before[i]) + (with_add ? a[i] : 0)))
              << "row " << row << " byte " << i;
          // The factor from a is applied first and the one from k to its rounded result, after
          // which k is added as the addend. Swapping the two lookups could round differently.
          ASSERT_EQ(twice[i], std::min(255, T(k[i], T(a[i], before[i])) + k[i]))
              << "row " << row << " byte " << i;
        }
      }
  });
}

TEST(CrossFadeRow, BytesOfOneParityTakeTheTableMixAndTheOthersStay) {
  on_speed_and_plain_paths([&] {
    // 803 bytes: whole 32-byte chunks and an odd tail, for both parities.
    const int bytes = 803;
    std::vector<uint8_t> fresh(bytes), old(bytes), work(bytes);
    for (int i = 0; i < bytes; ++i) {
      fresh[i] = static_cast<uint8_t>(i * 37 + 11);
      // Negative values wrap modulo 256 in the cast: i = 20 gives -5, stored as 251.
      old[i] = static_cast<uint8_t>(255 - i * 13);
    }
    for (int a : {0, 1, 2, 127, 128, 200, 254, 255})
      for (int parity = 0; parity < 2; ++parity) {
        // Refilled for every pass, since a call replaces only half of the bytes and the others
        // must still hold this pattern.
        for (int i = 0; i < bytes; ++i) work[i] = static_cast<uint8_t>(i * 7 + a);
        cross_fade_row(fresh.data(), old.data(), work.data(), bytes, a, parity);
        for (int i = 0; i < bytes; ++i) {
          // With a = 127 and parity 1, byte 3 is the mix of fresh and old, while byte 4 stays 28 +
          // 127 = 155.
          const int expected =
              i % 2 == parity ? T(a, fresh[i]) + T(255 - a, old[i]) : (i * 7 + a) % 256;
          ASSERT_EQ(work[i], expected) << "a " << a << " parity " << parity << " byte " << i;
        }
      }
  });
}

TEST_F(DrawSurfaceTest, EightBitSourcesGoThroughThePalette) {
  Surface src;
  ASSERT_TRUE(surface_create(src, 3, 1, 8));
  set_palette(src, 4, {10, 20, 30});
  set_palette(src, 7, {90, 80, 70});
  set_index(src, 0, 0, 4);
  set_index(src, 1, 0, 7);
  set_index(src, 2, 0, 4);

  src.trans_mode = TRANS_COPY;
  Surface dst = filled(3, 1, kDest);
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), (Bgr{10, 20, 30}));
  EXPECT_EQ(pixel(dst, 1, 0), (Bgr{90, 80, 70}));

  // The key of an 8-bit picture is an index: the corner's, or key_index.
  src.trans_mode = TRANS_LEFT_TOP;
  // Columns 0 and 2 hold the corner's index 4 and are skipped, so just the middle pixel is drawn.
  dst = filled(3, 1, kDest);
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), kDest);
  EXPECT_EQ(pixel(dst, 1, 0), (Bgr{90, 80, 70}));

  src.trans_mode = TRANS_COLOR;
  // Now index 7 is the key: the middle pixel stays and the two outer ones are blended with the
  // opacity.
  src.key_index = 7;
  src.opacity = kOpacity;
  dst = filled(3, 1, kDest);
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 1, 0), kDest);
  EXPECT_EQ(pixel(dst, 0, 0)[2], T(kOpacity, 30) + T(kDest[2], 255 - kOpacity));

  // An alpha picture must be 24-bit; other palette sizes are never drawn.
  src.trans_mode = TRANS_ALPHA;
  // Opacity goes back to none, so that the bit depth alone decides that this alpha picture is not
  // drawn.
  src.opacity = -1;
  dst = filled(3, 1, kDest);
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), kDest);
  Surface four;
  ASSERT_TRUE(surface_create(four, 3, 1, 4));
  draw_surface(four, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), kDest);
}

TEST_F(DrawSurfaceTest, CornerKeysComeFromTheWholePicture) {
  // Two cells of 2 × 2; the whole picture's corners are red (left) and green (right).
  const Bgr red = {0, 0, 255}, green = {0, 255, 0}, blue = {255, 0, 0};
  Surface src = filled(4, 2, blue);
  src.cell_count = 2;
  set_pixel(src, 0, 0, red);
  set_pixel(src, 3, 0, green);
  set_pixel(src, 2, 0, red);    // cell 1's own top-left: red, the picture's key
  set_pixel(src, 1, 1, green);  // in cell 0
  for (int mode : {TRANS_LEFT_TOP, TRANS_RIGHT_TOP}) {
    // Cell 1 is columns 2 and 3, with red and green in its top row. The left-top key removes the
    // red pixel and the right-top key the green one; the blue row below is drawn in both modes.
    src.trans_mode = mode;
    src.cell = 1;
    Surface dst = filled(2, 2, kDest);
    draw_surface(src, dst, nullptr, 0, 0);
    const Bgr key = mode == TRANS_LEFT_TOP ? red : green;
    EXPECT_EQ(pixel(dst, 0, 0), key == red ? kDest : red) << mode;
    EXPECT_EQ(pixel(dst, 1, 0), key == green ? kDest : green) << mode;
    EXPECT_EQ(pixel(dst, 0, 1), blue);
  }
}

TEST_F(DrawSurfaceTest, ClipsAtNegativePositionsAndTheScreenEdge) {
  Surface src;
  ASSERT_TRUE(surface_create(src, 20, 3, 24));
  // Each pixel stores its own column and row, so a destination pixel tells which source pixel
  // reached it.
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 3; ++y) set_pixel(src, x, y, {x, y, 7});

  // At x = −10, y = −1 the destination starts with source column 10, row 1.
  Surface dst = filled(640, 480, kDest);
  draw_surface(src, dst, nullptr, -10, -1);
  EXPECT_EQ(pixel(dst, 0, 0), (Bgr{10, 1, 7}));
  EXPECT_EQ(pixel(dst, 9, 1), (Bgr{19, 2, 7}));
  EXPECT_EQ(pixel(dst, 10, 0), kDest);
  EXPECT_EQ(pixel(dst, 0, 2), kDest);

  // A destination wider than the screen still ends at the screen's right edge.
  Surface wide = filled(700, 4, kDest);
  // Placed at 635, source column 4 falls on 639, the last screen column, and column 5 would be the
  // first one cut although the surface goes on to 699.
  draw_surface(src, wide, nullptr, 640 - 5, 0);
  EXPECT_EQ(pixel(wide, 639, 0), (Bgr{4, 0, 7}));
  EXPECT_EQ(pixel(wide, 640, 0), kDest);

  // A clip rectangle larger than a small destination is cut to the destination.
  Surface small = filled(6, 2, kDest);
  const InclusiveRect big = {0, 0, 639, 479};
  draw_surface(src, small, &big, 0, 0);
  EXPECT_EQ(pixel(small, 5, 1), (Bgr{5, 1, 7}));

  // The given clip rectangle cuts on all four sides.
  Surface clipped = filled(30, 5, kDest);
  // Right and bottom are included: this box is exactly the two pixels (3, 1) and (4, 1).
  const InclusiveRect box = {3, 1, 4, 1};
  draw_surface(src, clipped, &box, 0, 0);
  EXPECT_EQ(pixel(clipped, 3, 1), (Bgr{3, 1, 7}));
  EXPECT_EQ(pixel(clipped, 4, 1), (Bgr{4, 1, 7}));
  EXPECT_EQ(pixel(clipped, 2, 1), kDest);
  EXPECT_EQ(pixel(clipped, 5, 1), kDest);
  EXPECT_EQ(pixel(clipped, 3, 0), kDest);
  EXPECT_EQ(pixel(clipped, 3, 2), kDest);

  // Entirely outside: nothing.
  Surface untouched = filled(4, 4, kDest);
  // Both positions only just miss: at x = -20 the last source column falls on -1, and at y = 4 the
  // first row is one below the surface.
  draw_surface(src, untouched, nullptr, -20, 0);
  draw_surface(src, untouched, nullptr, 0, 4);
  EXPECT_EQ(pixel(untouched, 0, 0), kDest);
  EXPECT_EQ(pixel(untouched, 0, 3), kDest);
}

TEST_F(DrawSurfaceTest, CellsAreClampedAndAlphaCellsHoldTheirMask) {
  // Three cells of 2 × 1, each a different colour.
  Surface src = filled(6, 1, {0, 0, 0});
  // Integer division gives both columns of a cell the same blue: 0, 50 and 100 for cells 0, 1 and
  // 2.
  for (int x = 0; x < 6; ++x) set_pixel(src, x, 0, {x / 2 * 50, 0, 0});
  src.cell_count = 3;
  for (auto [cell, drawn] : std::vector<std::pair<int, int>>{{5, 2}, {-4, 0}, {1, 1}}) {
    src.cell = cell;
    Surface dst = filled(2, 1, kDest);
    draw_surface(src, dst, nullptr, 0, 0);
    EXPECT_EQ(pixel(dst, 1, 0)[0], drawn * 50) << cell;
    // The clamped number is written back to the source surface, so drawing changes src and a later
    // read of cell sees the value in range.
    EXPECT_EQ(src.cell, drawn);
  }

  // 200 pixels, 2 alpha cells: cell width 50; cell 1 is colour 100–149, mask 150–199.
  Surface alpha = filled(200, 1, {0, 0, 0});
  alpha.trans_mode = TRANS_ALPHA;
  alpha.cell_count = 2;
  // Each alpha cell is a colour half and a mask half: 200 / (2 × 2) = 50.
  EXPECT_EQ(cell_width(alpha), 50);
  for (int x = 100; x < 150; ++x) set_pixel(alpha, x, 0, {x, 1, 2});
  for (int x = 150; x < 200; ++x) set_pixel(alpha, x, 0, {x == 160 ? 255 : 0, 0, 0});
  alpha.cell = 1;
  Surface dst = filled(60, 1, kDest);
  draw_surface(alpha, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), (Bgr{100, 1, 2}));
  EXPECT_EQ(pixel(dst, 49, 0), (Bgr{149, 1, 2}));
  EXPECT_EQ(pixel(dst, 10, 0), kDest) << "mask 255 at column 160 leaves column 10";
  // The cell's mask half is not drawn as picture: nothing lands beyond column 49.
  EXPECT_EQ(pixel(dst, 50, 0), kDest);
}

TEST_F(DrawSurfaceTest, OpacityOutsideTheTableIsClampedAndEmptySurfacesDrawNothing) {
  Surface src = filled(1, 1, {255, 255, 255});
  // Clamped to 255, full opacity, so the white replaces the destination entirely.
  src.opacity = 1000;
  Surface dst = filled(1, 1, kDest);
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), (Bgr{255, 255, 255}));
  // Unlike -1, which means no opacity, this negative value is clamped to 0 and the source
  // vanishes.
  src.opacity = -7;
  dst = filled(1, 1, kDest);
  draw_surface(src, dst, nullptr, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 0), kDest);

  // A surface with a name but no pixels: both draw functions have to return without touching dst,
  // which still holds kDest from the step above.
  Surface named;
  named.name = "x.bmp";
  draw_surface(named, dst, nullptr, 0, 0);
  draw_surface_rotated(named, dst, 0, 0, 100, 100, 0);
  EXPECT_EQ(pixel(dst, 0, 0), kDest);
}

}  // namespace tavorin

// Picture memory: layout, the cap, fills, copies, resets and the dirty rectangle.
#include "picture_helpers.h"

namespace tavorin {

// Checks the memory behind pictures by building small surfaces and comparing sizes, single bytes
// and counters with numbers worked out by hand. Surfaces report their bytes to the shared
// picture_memory, which decides whether the next picture may be made, so the budget tests compare
// against a count taken beforehand or leave a known amount free. The drawing tests fill a surface
// with a known colour, call one operation, and read pixels just inside and just outside the area
// it may touch. The last tests use the shared screen and program state instead of local surfaces.
class SurfaceTest : public PictureTest {};

TEST_F(SurfaceTest, LayoutFollowsTheBitCount) {
  struct Case {
    int width, bits, stride, palette;
  };
  // Rows are padded to a multiple of 4 bytes: 641 pixels of 24 bits take 1923 bytes, so the stride
  // is 1924; 9 pixels of 4 bits take 4.5 bytes, so 5, padded to 8. Only depths up to 8 bits have a
  // palette, of 2 to the power of the depth.
  for (const Case& c : {Case{641, 24, 1924, 0}, Case{3, 1, 4, 2}, Case{9, 4, 8, 16},
                        Case{5, 8, 8, 256}, Case{3, 32, 12, 0}, Case{3, 16, 8, 0}}) {
    Dib dib;
    ASSERT_TRUE(dib_create(dib, c.width, 3, c.bits));
    EXPECT_EQ(dib.stride, c.stride) << c.width << "@" << c.bits;
    EXPECT_EQ(dib.palette_entries, c.palette);
    EXPECT_EQ(dib.image_size, c.stride * 3);
    EXPECT_EQ(dib.pixels.size(), static_cast<size_t>(c.stride * 3));
    for (uint8_t b : dib.pixels) ASSERT_EQ(b, 0) << "new pictures are black";
  }
  // A depth outside the usual set gets the two entries of a 1-bit picture.
  EXPECT_EQ(palette_entries_for(7), 2);
}

TEST_F(SurfaceTest, RowsAreStoredBottomUp) {
  Surface s = filled(2, 3, {0, 0, 0});
  set_pixel(s, 1, 0, {1, 2, 3});
  // Two pixels take 6 bytes, padded to a stride of 8. With three rows, the top row is the last one
  // stored, at 2 · 8 = 16, and pixel 1 starts 3 bytes into it.
  EXPECT_EQ(row_offset(s.dib, 0), 2 * 8);
  EXPECT_EQ(s.dib.pixels[16 + 3], 1);
  EXPECT_EQ(s.dib.pixels[16 + 5], 3);
}

TEST_F(SurfaceTest, SizesBeyondTheCapOrNotPositiveAreRefused) {
  Surface s;
  // 16385 is one past the widest picture allowed. 16384 is an accepted width, yet 16384 × 16384 is
  // still refused: at 24 bits it would need 49152 · 16384 = 805306368 bytes.
  for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {16385, 1}, {16384, 16384}}) {
    EXPECT_FALSE(surface_create(s, w, h, 24)) << w << "x" << h;
    EXPECT_FALSE(s.has_picture());
  }
  EXPECT_TRUE(surface_create(s, 16384, 1, 24));
}

TEST_F(SurfaceTest, TheBudgetCountsEveryLivePictureExactly) {
  const uint64_t before = picture_memory.live_bytes;
  {
    Surface a;
    ASSERT_TRUE(surface_create(a, 10, 4, 24));  // rows of 32 bytes
    EXPECT_EQ(picture_memory.live_bytes, before + 128);
    // A copy owns pixels of its own, so the same 128 bytes are counted a second time.
    Surface copy = a;
    EXPECT_EQ(picture_memory.live_bytes, before + 256);
    ASSERT_TRUE(surface_create(a, 20, 4, 24));  // replaced by rows of 60 bytes
    // Replacing a picture gives back its old 128 bytes before the new 60 · 4 = 240 stay counted;
    // the other 128 belong to the copy.
    EXPECT_EQ(picture_memory.live_bytes, before + 128 + 240);
    surface_free(copy);
    EXPECT_EQ(picture_memory.live_bytes, before + 240);
    // A move hands the pixels over, so the total must neither grow nor shrink.
    Surface moved = std::move(a);
    EXPECT_EQ(picture_memory.live_bytes, before + 240);
    surface_reset(moved);
    EXPECT_EQ(picture_memory.live_bytes, before);
    // The surface holds a picture again when the block ends, so the last check covers the
    // destructor and not only the explicit free and reset.
    ASSERT_TRUE(surface_create(moved, 1, 1, 8));
  }
  EXPECT_EQ(picture_memory.live_bytes, before) << "a surface that goes gives its bytes back";
}

TEST_F(SurfaceTest, APictureThatWouldPassTheBudgetIsRefused) {
  Surface s;
  // A row of 40 pixels takes 120 bytes without padding, so 4800 bytes are left. 41 rows would need
  // 4920 and must fail; 40 rows fit to the byte.
  BudgetLeaving others(40 * 120);  // 40 rows of 40 pixels
  EXPECT_FALSE(surface_create(s, 40, 41, 24));
  EXPECT_FALSE(s.has_picture());
  EXPECT_FALSE(dib_fits(40, 41, 24));
  EXPECT_TRUE(dib_fits(40, 40, 24));
  EXPECT_TRUE(surface_create(s, 40, 40, 24)) << "exactly the room that is left";
  // The surface already holds all 4800 bytes, so this succeeds only if the picture being replaced
  // is not counted against the new one.
  EXPECT_TRUE(surface_create(s, 40, 40, 24)) << "a picture replaced leaves its room to the new one";
  // The first surface must still be alive here: even the 4 bytes of a single padded pixel are then
  // too many.
  Surface other;
  EXPECT_FALSE(surface_create(other, 1, 1, 24)) << "nothing is left";
}

TEST_F(SurfaceTest, ResetAndFreeKeepOrDropTheAttributes) {
  Surface s = filled(2, 2, {1, 1, 1});
  s.name = "x.bmp";
  s.trans_mode = TRANS_ALPHA;
  s.premultiplied = 1;
  s.cell_times = {5, 6};
  // Freeing drops the picture with its name and premultiplied flag, but keeps the drawing mode.
  surface_free(s);
  EXPECT_FALSE(s.has_picture());
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(s.premultiplied, 0);
  EXPECT_EQ(s.trans_mode, TRANS_ALPHA);

  // A surface that holds nothing is left alone by free, and fully reset by reset.
  s.name = "kept";
  // With no picture to drop, free returns without touching the name; only reset puts each
  // attribute back to its default.
  surface_free(s);
  EXPECT_EQ(s.name, "kept");
  surface_reset(s);
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(s.trans_mode, TRANS_COPY);
  EXPECT_EQ(s.opacity, -1);
  EXPECT_EQ(s.cell_step, 1);
  EXPECT_TRUE(s.cell_times.empty());
}

TEST_F(SurfaceTest, FillIsRightAndBottomExclusiveAndEmptiesTheName) {
  Surface s = filled(4, 4, {0, 0, 0});
  s.name = "bg.bmp";
  // The box is left, top, right, bottom: after clipping, columns 0 to 1 and rows 1 to 2 are
  // filled. The colour has its lowest byte as red, so 0x00332211 is stored as blue 0x33, green
  // 0x22, red 0x11.
  surface_fill(s, -3, 1, 2, 3, 0x00332211);
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(pixel(s, 0, 1), (Bgr{0x33, 0x22, 0x11}));
  EXPECT_EQ(pixel(s, 1, 2), (Bgr{0x33, 0x22, 0x11}));
  EXPECT_EQ(pixel(s, 2, 1), (Bgr{0, 0, 0}));
  EXPECT_EQ(pixel(s, 0, 3), (Bgr{0, 0, 0}));
  EXPECT_EQ(pixel(s, 0, 0), (Bgr{0, 0, 0}));
}

TEST_F(SurfaceTest, CopyClipsToBothPicturesAndConvertsPalettes) {
  Surface src;
  ASSERT_TRUE(surface_create(src, 9, 2, 4));
  set_palette(src, 0, {0, 0, 0});
  set_palette(src, 5, {50, 60, 70});
  set_palette(src, 10, {1, 2, 3});
  // Row 0: indexes 5, 10, 5, 10 … (high nibble first).
  for (int i = 0; i < 4; ++i) src.dib.pixels[row_offset(src.dib, 0) + i] = 0x5A;
  Surface dst = filled(4, 4, {9, 9, 9});
  // Starting at column −1 skips one source column instead of shifting the picture: destination
  // column 0 takes source column 1, the low nibble of 0x5A, which is index 10. Only destination
  // row 3 lies inside the target, and it takes source row 0.
  surface_copy(dst, -1, 3, 8, 8, src, 0, 0);
  EXPECT_EQ(pixel(dst, 0, 3), (Bgr{1, 2, 3})) << "source column 1";
  EXPECT_EQ(pixel(dst, 1, 3), (Bgr{50, 60, 70}));
  EXPECT_EQ(pixel(dst, 0, 2), (Bgr{9, 9, 9}));

  Surface one;
  ASSERT_TRUE(surface_create(one, 8, 1, 1));
  set_palette(one, 1, {255, 255, 255});
  // The highest bit is the leftmost pixel, so 0x80 gives index 1 and then index 0. Entry 0 was
  // never set and is still black, which differs from the 9s underneath and so proves the pixel was
  // written.
  one.dib.pixels[0] = 0x80;
  Surface out = filled(2, 1, {9, 9, 9});
  surface_copy(out, 0, 0, 2, 1, one, 0, 0);
  EXPECT_EQ(pixel(out, 0, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(pixel(out, 1, 0), (Bgr{0, 0, 0}));
}

TEST_F(SurfaceTest, MarkDirtyGrowsAndClampsToTheScreen) {
  // The rectangle is inclusive, so on a 640 × 480 screen its largest edges are 639 and 479.
  mark_dirty(-5, -5, 2000, 2000);
  EXPECT_EQ(screen.DirtyRect.left, 0);
  EXPECT_EQ(screen.DirtyRect.top, 0);
  EXPECT_EQ(screen.DirtyRect.right, 639);
  EXPECT_EQ(screen.DirtyRect.bottom, 479);

  screen.DirtyRect = {};
  // An empty rectangle is replaced by the first mark, not joined with it; joining would keep left
  // and top at 0. The second mark then widens it to the smallest box holding both.
  mark_dirty(10, 20, 30, 40);
  mark_dirty(5, 25, 20, 50);
  EXPECT_EQ(screen.DirtyRect.left, 5);
  EXPECT_EQ(screen.DirtyRect.top, 20);
  EXPECT_EQ(screen.DirtyRect.right, 30);
  EXPECT_EQ(screen.DirtyRect.bottom, 50);
}

TEST_F(SurfaceTest, ScreenSurfacesFollowTheScreenSize) {
  program.ScreenWidth = 400;
  program.ScreenHeight = 300;
  create_screen_surfaces();
  for (Surface* s : {&screen.DisplaySurface, &screen.SceneSurface, &screen.BackgroundSurface,
                     &screen.WorkSurface, &screen.TextLayerSurface}) {
    EXPECT_EQ(s->dib.width, 400);
    EXPECT_EQ(s->dib.height, 300);
    EXPECT_EQ(s->dib.bit_count, 24);
  }
  // The glyph surface has a width of its own, while the text coverage has one entry per screen
  // pixel.
  EXPECT_EQ(screen.GlyphSurface.dib.width, 128);
  EXPECT_EQ(screen.TextCoverage.size(), 400u * 300u);
  surface_fill(screen.SceneSurface, 0, 0, 400, 300, 0x00FFFFFF);
  screen.TextCoverage[7] = 9;
  mark_dirty(1, 1, 2, 2);
  // Clearing also blanks the coverage and forgets the marked area, so nothing from before stays
  // due for redrawing.
  clear_screen_surfaces();
  EXPECT_EQ(pixel(screen.SceneSurface, 399, 299), (Bgr{0, 0, 0}));
  EXPECT_EQ(screen.TextCoverage[7], 0);
  EXPECT_EQ(screen.DirtyRect.right, 0);
}

}  // namespace tavorin

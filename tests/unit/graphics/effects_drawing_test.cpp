// The direct drawing commands: what each leaves in DisplaySurface, the window and the
// scene; drawsp2 and drawbg2 at several angles and scales with opacity, masks and keys;
// sp_rgb_gradation's rows.
#include <cmath>

#include "effects_fixture.h"
#include "graphics/graphics_hooks.h"

namespace tavorin {

namespace scene_test {
namespace {

// The product of two levels on a scale of 0 to 255, rounded down: T(200, 20) is 4000 / 255 = 15.
// Expected colours must use the same truncation to match exactly.
int T(int i, int j) { return i * j / 255; }

class DirectDrawing : public EffectsFixture {
 protected:
  // Blends s over d at opacity o, channel by channel, with both terms rounded down on their own
  // before they are added. For s = 0x0000FF, d = 0x404040 and o = 128, blue is 128 + 31 = 159 and
  // red and green are 31, so 0x1F1F9F.
  Colour blend_copy(Colour s, Colour d, int o) {
    Colour out = 0;
    for (int k = 0; k < 24; k += 8)
      out |= Colour(T(o, (s >> k) & 255) + T((d >> k) & 255, 255 - o)) << k;
    return out;
  }
};

// The repaint of the window procedure: the window shows DisplaySurface.
void repaint_on_paint(const platform::Message& m) {
  if (m.id == platform::WM_PAINT)
    platform::repaint_from(screen.DisplaySurface.view(), {0, 0, ScreenWidth(), ScreenHeight()});
}

TEST_F(DirectDrawing, FillsAndCopiesLeaveTheSceneAlone) {
  // With this procedure installed the window follows DisplaySurface when it is painted, so the
  // test can tell drawing from showing.
  platform::set_window_proc(repaint_on_paint);
  fill(screen.SceneSurface, solid(0x010203));
  fill(screen.BackgroundSurface, [](int x, int y) { return Colour(x) << 8 | Colour(y % 256); });
  run("drawfill 255,128,1");
  EXPECT_EQ(display_at(0, 0), 0xFF8001u);
  EXPECT_EQ(display_at(639, 479), 0xFF8001u);
  run("drawclear");
  EXPECT_EQ(display_at(320, 200), 0u);
  run("drawbg");
  // The background holds its column in the green byte and its row in the blue one, so this pixel
  // also proves the position. The scene checked next still has the colour it was filled with.
  EXPECT_EQ(display_at(200, 100), 200u << 8 | 100);
  EXPECT_EQ(scene_at(200, 100), 0x010203u);
  EXPECT_EQ(window_at(200, 100), 0u);  // nothing is shown yet
  run("draw");
  EXPECT_EQ(window_at(200, 100), 200u << 8 | 100);
  platform::set_window_proc(nullptr);
}

TEST_F(DirectDrawing, OfscopyAndBgcopyTakeWhatTheWindowShows) {
  Surface shown;
  ASSERT_TRUE(surface_create(shown, 640, 480, 24));
  fill(shown, [](int x, int y) { return Colour(x & 255) << 16 | Colour(y & 255); });
  // Puts a picture into the window that DisplaySurface does not hold, so the two commands can get
  // it only from the window.
  platform::repaint_from(shown.view(), {0, 0, 640, 480});
  run("ofscopy");
  EXPECT_EQ(display_at(300, 7), 300u % 256 << 16 | 7);
  // Wipes what ofscopy left, so that the check after bgcpy shows that it fills DisplaySurface as
  // well as the background.
  fill(screen.DisplaySurface, solid(0));
  run("bgcpy");
  EXPECT_EQ(display_at(12, 300), 12u << 16 | 300 % 256);
  EXPECT_EQ(pixel(screen.BackgroundSurface, 12, 300), 12u << 16 | 300 % 256);
  EXPECT_EQ(scene.BackgroundName, "*bgcpy");
}

TEST_F(DirectDrawing, DrawspClampsTheCellAndKeepsCellAndOpacity) {
  // Three cells: red, green, blue, each 10 × 10.
  std::string cells = ":c/3,0,3;" + picture("cells.bmp", 30, 10, [](int x, int) {
                        // The column picks the colour, so the colour found on the display tells
                        // which cell was drawn.
                        return x < 10 ? 0xFF0000u : x < 20 ? 0x00FF00u : 0x0000FFu;
                      });
  load_sprite(4, cells, 0, 0, std::nullopt, true);
  fill(screen.DisplaySurface, solid(0x404040));
  // The values are sprite, cell, opacity, x and y. The cell is 10 pixels wide and drawn from
  // column 100, so 105 lies inside it and 110 is the first column to its right.
  run("drawsp 4,9,128,100,50");
  // The cell stands one past the last (3); drawing clamps it to the last.
  EXPECT_EQ(scene.Sprites[4].surface.cell, 2);
  EXPECT_EQ(scene.Sprites[4].surface.opacity, 128);
  EXPECT_EQ(display_at(105, 55), blend_copy(0x0000FF, 0x404040, 128));
  EXPECT_EQ(display_at(110, 55), 0x404040u);
  run("drawsp 4,-4,300,200,50");
  // Both values were out of range the other way: cell -4 is brought up to 0 and opacity 300 down
  // to 255, so plain red covers the display.
  EXPECT_EQ(scene.Sprites[4].surface.cell, 0);
  EXPECT_EQ(scene.Sprites[4].surface.opacity, 255);
  EXPECT_EQ(display_at(205, 55), 0xFF0000u);
  EXPECT_EQ(scene_at(105, 55), 0u);  // the scene is not drawn
  EXPECT_NE(error_of([&] { run("drawsp 1000,0,255,0,0"); }).find("定義されていないスプライト1000"),
            std::string::npos);
}

// The rotating compositor's rule, written per pixel: the 16.16 inverse steps of the
// angle and scales, stepped from the box's top-left corner, sampling the nearest source
// pixel of the cell.
struct Turn {
  // The centre of the turned picture on the display, the two scales in percent, and the angle in
  // degrees, which may be negative or more than a full turn.
  int cx, cy, xscale, yscale, angle;
};
struct Sample {
  bool inside;
  // These mean something only when inside is true; otherwise they are 0.
  int u, v;  // source column and row
};
// Goes backwards, from a display pixel to the source pixel it shows, for a cell of w by h. Each
// display pixel thus gets one source pixel at most, and the turned picture has no holes.
Sample rotated_sample(const Turn& t, int w, int h, int x, int y) {
  // The angle is negated because the mapping is the inverse one, and the factor turns degrees into
  // radians. A turn of 720 leaves 0 after the remainder.
  const double th = -(t.angle % 360) * 0.017453292519943278, c = std::cos(th), s = std::sin(th);
  // Doubling the scale halves the step through the source. A scale of 100 takes c and s as they
  // are, since c * 100 / 100 can round differently, and the truncation to fixed point below could
  // turn that into another step.
  const double ax = t.xscale == 100 ? c : c * 100 / t.xscale,
               bx = t.xscale == 100 ? s : s * 100 / t.xscale;
  const double ay = t.yscale == 100 ? -s : -s * 100 / t.yscale,
               by = t.yscale == 100 ? c : c * 100 / t.yscale;
  // In 16.16 fixed point 65536 is one source pixel. At angle 0 and a scale of 50 the step is
  // 131072, so every second source column is shown.
  const int64_t ex = static_cast<int64_t>(ax * 65536), ey = static_cast<int64_t>(ay * 65536);
  const int64_t fx = static_cast<int64_t>(bx * 65536), fy = static_cast<int64_t>(by * 65536);
  const double sh = h * t.yscale * 0.01, sw = w * t.xscale * 0.01;
  // Half the diagonal of the scaled cell, rounded down. For 9 by 7 at full size that is 5.7, so r
  // is 5 and the box around (100, 80) spans columns 95 to 104 and rows 75 to 84.
  const int r = static_cast<int>(0.5 * std::sqrt(sh * sh + sw * sw));
  const int left = std::max(0, t.cx - r), top = std::max(0, t.cy - r);
  if (x < left || y < top || x >= t.cx + r || y >= t.cy + r) return {false, 0, 0};
  // The start is worked out at the corner of the box and the rest follows by adding truncated
  // steps. Computing each pixel directly would round differently. For the 9 by 7 cell at angle 0
  // the corner gives column 4 - 5 = -1, and five steps on the centre gives column 4.
  int64_t sx = static_cast<int64_t>((w / 2 + (left - t.cx) * ax + (top - t.cy) * bx) * 65536);
  int64_t sy = static_cast<int64_t>(((left - t.cx) * ay + (top - t.cy) * by + h / 2) * 65536);
  sx += (x - left) * ex + (y - top) * fx;
  sy += (x - left) * ey + (y - top) * fy;
  // The box is larger than the turned cell, so its corners map outside the source and show
  // nothing.
  if (sx < 0 || sy < 0 || sx >= (int64_t(w) << 16) || sy >= (int64_t(h) << 16))
    return {false, 0, 0};
  return {true, static_cast<int>(sx >> 16), static_cast<int>(sy >> 16)};
}

// The column sets red and the row green, so a wrong sample shows. The factor 20 stays within a
// byte up to 12, and the fixed blue 0x33 keeps these colours apart from the key colour.
Colour source_colour(int u, int v) { return Colour(u * 20) << 16 | Colour(v * 20) << 8 | 0x33; }
const Colour kKey = 0x00FF00;
const Colour kDisplay = 0x405060;

TEST_F(DirectDrawing, Drawsp2TurnsAndScalesWithOpacityAndKeysAndPutsTheOpacityBack) {
  // A 9 × 7 picture with its key colour in the middle column.
  std::string keyed = ":#00ff00;" + picture("k.bmp", 9, 7, [](int u, int v) {
                        return u == 4 ? kKey : source_colour(u, v);
                      });
  load_sprite(2, keyed, 0, 0, 77, true);
  // Covers no turn, a quarter and a half turn, mixed scales with slanted angles, and two full
  // turns at three times the size.
  const Turn turns[] = {{100, 80, 100, 100, 0},  {100, 80, 100, 100, 90}, {100, 80, 100, 100, 180},
                        {100, 80, 200, 100, 30}, {100, 80, 50, 150, -45}, {100, 80, 300, 300, 720}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(::testing::Message()
                 << "angle " << t.angle << " scales " << t.xscale << "," << t.yscale);
    fill(screen.DisplaySurface, solid(kDisplay));
    run("drawsp2 2,0,200," + std::to_string(t.cx) + "," + std::to_string(t.cy) + "," +
        std::to_string(t.xscale) + "," + std::to_string(t.yscale) + "," + std::to_string(t.angle));
    int drawn = 0;
    // The scanned area is wider than the largest box, which spans 17 pixels to each side of (100,
    // 80), so a pixel drawn outside the picture is caught as well.
    for (int y = 40; y < 120; ++y)
      for (int x = 60; x < 140; ++x) {
        Sample s = rotated_sample(t, 9, 7, x, y);
        Colour expected = kDisplay;
        if (s.inside && s.u != 4) {  // the key is skipped; the rest is T[o][s]
          Colour c = source_colour(s.u, s.v);
          // The display adds nothing to a drawn pixel: the picture's blue of 51 becomes T(200, 51)
          // = 40, and the display's own blue of 0x60 is gone.
          expected =
              Colour(T(200, c >> 16)) << 16 | Colour(T(200, (c >> 8) & 255)) << 8 | T(200, c & 255);
          ++drawn;
        }
        ASSERT_EQ(display_at(x, y), expected) << x << "," << y;
      }
    // Guards against a pass in which no pixel was drawn and the plain fill was compared with
    // itself.
    EXPECT_GT(drawn, 20);
    // The sprite was loaded with opacity 77 and drawn with 200, so 77 shows that the command put
    // the old value back.
    EXPECT_EQ(scene.Sprites[2].surface.opacity, 77);
  }
}

TEST_F(DirectDrawing, Drawsp2BlendsAlphaPicturesByTheirMask) {
  // Colour half 6 × 4 of one colour, its mask rising across the columns.
  std::string alpha = ":a;" + picture("a.bmp", 12, 4, [](int u, int) {
                        // The left six columns are the colour and the right six its mask, with
                        // grey levels 0, 40 and so on up to 200.
                        return u < 6 ? 0xF08010u : Colour(u - 6) * 40 * 0x010101;
                      });
  load_sprite(3, alpha, 0, 0, std::nullopt, true);
  for (int angle : {0, 90, 200}) {
    fill(screen.DisplaySurface, solid(kDisplay));
    run("drawsp2 3,0,180,50,50,200,200," + std::to_string(angle));
    const Turn t{50, 50, 200, 200, angle};
    for (int y = 30; y < 70; ++y)
      for (int x = 30; x < 70; ++x) {
        Sample s = rotated_sample(t, 6, 4, x, y);
        Colour expected = kDisplay;
        if (s.inside) {
          // Mask level 0 is the most opaque, so it is inverted before the opacity of 180 scales
          // it. Column 0 gives 180, and column 5 gives T(55, 180) = 38, where the display shows
          // through strongly.
          const int a = T(255 - s.u * 40, 180);
          expected = 0;
          for (int k = 0; k < 24; k += 8)
            expected |= Colour(T(a, (0xF08010 >> k) & 255) + T(255 - a, (kDisplay >> k) & 255))
                        << k;
        }
        ASSERT_EQ(display_at(x, y), expected) << "angle " << angle << " at " << x << "," << y;
      }
  }
}

TEST_F(DirectDrawing, Drawbg2TurnsTheBackgroundAsOneOpaqueCell) {
  // A small screen keeps the comparison of all its pixels quick, and the background then takes
  // part as a single cell of 64 by 48.
  use_screen(64, 48);
  start_clean();
  // The pattern repeats every 12 pixels, so the largest level is 11 * 20 = 220 and no channel
  // overflows into the next.
  fill(screen.BackgroundSurface, [](int x, int y) { return source_colour(x % 12, y % 12); });
  screen.BackgroundSurface.opacity = 10;  // drawbg2 draws it opaque
  for (const Turn& t :
       {Turn{32, 24, 100, 100, 45}, Turn{10, 10, 50, 50, 0}, Turn{32, 24, 150, 80, -120}}) {
    fill(screen.DisplaySurface, solid(kDisplay));
    run("drawbg2 " + std::to_string(t.cx) + "," + std::to_string(t.cy) + "," +
        std::to_string(t.xscale) + "," + std::to_string(t.yscale) + "," + std::to_string(t.angle));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        Sample s = rotated_sample(t, 64, 48, x, y);
        ASSERT_EQ(display_at(x, y), s.inside ? source_colour(s.u % 12, s.v % 12) : kDisplay)
            << "angle " << t.angle << " at " << x << "," << y;
      }
  }
  // Unlike drawsp2, this command does not put the earlier opacity of 10 back; the background stays
  // opaque.
  EXPECT_EQ(screen.BackgroundSurface.opacity, 255);
}

TEST_F(DirectDrawing, BltStretchesTheButtonPictureOntoTheWindow) {
  Surface sheet;
  ASSERT_TRUE(surface_create(sheet, 40, 20, 24));
  fill(sheet, [](int x, int y) { return Colour(x) << 16 | Colour(y); });
  // The lambda below captures nothing, so it reaches the sheet through this static pointer.
  static Surface* the_sheet;
  the_sheet = &sheet;
  auto keep = graphics_hooks.button_picture;
  graphics_hooks.button_picture = [] { return the_sheet; };
  run("blt 100,100,20,10,4,2");         // 1:1
  run("blt 200,200,40,20,10,5,20,10");  // twice the size
  // The hook is global while the sheet ends with this test, so the former hook has to be back
  // before the test returns.
  graphics_hooks.button_picture = keep;
  EXPECT_EQ(window_at(100, 100), 4u << 16 | 2);
  EXPECT_EQ(window_at(119, 109), 23u << 16 | 11);
  EXPECT_EQ(window_at(200, 200), 10u << 16 | 5);
  EXPECT_EQ(window_at(201, 201), 10u << 16 | 5);
  // At twice the size two window pixels share one source pixel: column offset 3 gives 10 + 1 and
  // row offset 2 gives 5 + 1.
  EXPECT_EQ(window_at(203, 202), 11u << 16 | 6);
  // The first copy is 20 columns wide from column 100, so column 120 is the first one it must
  // leave alone.
  EXPECT_EQ(window_at(120, 100), 0u);
}

TEST_F(DirectDrawing, GradationRecoloursTheKeyRowsAndSetsTheirMask) {
  // An alpha picture 2 × (6 × 8): key colour in rows 2–6 of columns 1 and 3.
  std::string a = ":a;" + picture("g.bmp", 12, 8, [](int u, int v) {
                    if (u >= 6) return 0x808080u;
                    // Two separate columns carry the key colour, so the test can see that both get
                    // the same colour in the same row.
                    return (u == 1 || u == 3) && v >= 2 && v <= 6 ? 0x0000FFu : 0x111111u;
                  });
  load_sprite(9, a, 0, 0, std::nullopt, true);
  // After the sprite number come the first colour, the last colour, the key colour and the mask
  // level to write, here 7.
  run("sp_rgb_gradation 9,200,0,100,0,200,20,0,0,255,7");
  const Surface& s = scene.Sprites[9].surface;
  for (int k = 0; k <= 4; ++k) {
    // Five key rows make four steps from the first colour to the last, rounded down in each
    // channel. Row 3, with k = 1, gets red 150, green 50 and blue 80, so 0x963250.
    const Colour expected = Colour((200 * (4 - k) + 0 * k) / 4) << 16 |
                            Colour((0 * (4 - k) + 200 * k) / 4) << 8 |
                            Colour((100 * (4 - k) + 20 * k) / 4);
    EXPECT_EQ(pixel(s, 1, 2 + k), expected) << k;
    EXPECT_EQ(pixel(s, 3, 2 + k), expected) << k;
    // The mask half begins at column 6, so column 7 belongs to the recoloured column 1. Column 8
    // belongs to column 2, which has no key colour, and keeps its grey.
    EXPECT_EQ(pixel(s, 7, 2 + k), 0x070707u);
    EXPECT_EQ(pixel(s, 8, 2 + k), 0x808080u);
  }
  EXPECT_EQ(pixel(s, 0, 3), 0x111111u);
  // Row 1 lies above the first key row, so its mask is unchanged even in a column that is
  // recoloured further down.
  EXPECT_EQ(pixel(s, 7, 1), 0x808080u);

  // One key row only: it gets the first colour; a picture without a mask gets no mask
  // written, though its cell is its whole width.
  std::string c = ":c;" + picture("one.bmp", 8, 3,
                                  [](int u, int v) { return v == 1 && u < 2 ? 0x0000FFu : 0u; });
  load_sprite(10, c, 0, 0, std::nullopt, true);
  run("sp_rgb_gradation 10,10,20,30,90,90,90,0,0,255,200");
  // The row shows 10, 20, 30 as 0x0A141E in the two key columns. The mask level of 200 must appear
  // nowhere, so the other six columns stay 0.
  for (int u = 0; u < 8; ++u)
    EXPECT_EQ(pixel(scene.Sprites[10].surface, u, 1), u < 2 ? 0x0A141Eu : 0u) << u;
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

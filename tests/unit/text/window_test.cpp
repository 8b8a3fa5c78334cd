// The window over the scene: tint, frame picture, page text from the layers with the
// shadow rules, what hides it, and the layout routine of menus and choices.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "both_paths.h"
#include "graphics/effects.h"
#include "text/layout.h"
#include "text/window_compose.h"
#include "text_fixture.h"

namespace tavorin {

namespace {

// Scales one channel by another out of 255, rounding down: T(0x80, 160) = 128 * 160 / 255 = 80. It
// serves both the tint and the darkening by 255 minus the coverage.
int T(int a, int b) { return a * b / 255; }

class WindowTest : public TextTest {
 protected:
  // The base SetUp must run first, as it creates the surfaces that paint writes to. The window's
  // far corner (100, 60) still belongs to it. The three scene channels differ, so a mixed-up
  // channel order shows in the results.
  void SetUp() override {
    TextTest::SetUp();
    text_window.win_x1 = 10, text_window.win_y1 = 20, text_window.win_x2 = 100,
    text_window.win_y2 = 60;
    paint(screen.SceneSurface, 40, 80, 160);
  }
  // Colours are passed in the order of the bytes in a pixel: blue, green, red. The step of three
  // bytes needs a 24-bit surface.
  static void paint(Surface& s, int b, int g, int r) {
    for (int y = 0; y < s.dib.height; ++y)
      for (int x = 0; x < s.dib.width; ++x) {
        uint8_t* p = s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
        p[0] = b, p[1] = g, p[2] = r;
      }
  }
  // Index 0 of the result is blue, 1 green and 2 red.
  static const uint8_t* scene_pixel(int x, int y) {
    return screen.SceneSurface.dib.pixels.data() + row_offset(screen.SceneSurface.dib, y) + 3 * x;
  }
  // Puts one pixel of page text in place without the printer. Coverage is stored bottom row first,
  // hence 479 - y. The layer colour is added to the darkened background as it stands, so it is not
  // scaled by c again.
  static void put_layer(int x, int y, int c, int b, int g, int r) {
    screen.TextCoverage[(479 - y) * 640 + x] = static_cast<uint8_t>(c);
    uint8_t* l = screen.TextLayerSurface.dib.pixels.data() +
                 row_offset(screen.TextLayerSurface.dib, y) + 3 * x;
    l[0] = b, l[1] = g, l[2] = r;
  }
  // The rectangle spans the whole screen, so only the window's own limits confine what changes.
  static void compose() { compose_text_window(screen.SceneSurface, InclusiveRect{0, 0, 639, 479}); }
};

TEST_F(WindowTest, TheTintMultipliesTheWindowRectangleOnly) {
  // The colour reads 0xRRGGBB while pixels start with blue: blue is multiplied by 0xff and stays
  // 40, red by 0x80 and falls from 160 to 80.
  text_window.win_color = 0x80c0ff;
  compose();
  EXPECT_EQ(scene_pixel(10, 20)[0], T(0xff, 40));
  EXPECT_EQ(scene_pixel(100, 60)[1], T(0xc0, 80));
  EXPECT_EQ(scene_pixel(50, 40)[2], T(0x80, 160));
  EXPECT_EQ(scene_pixel(101, 60)[2], 160);
  EXPECT_EQ(scene_pixel(9, 20)[0], 40);
  EXPECT_EQ(text_window.shown, 1);
}

TEST_F(WindowTest, WhiteLeavesTheBackgroundAndBlackBlanksIt) {
  text_window.win_color = 0xffffff;
  compose();
  EXPECT_EQ(scene_pixel(50, 40)[2], 160);
  // The scene needs no repainting here, because the white tint left each pixel as it was.
  text_window.win_color = 0x000000;
  compose();
  EXPECT_EQ(scene_pixel(50, 40)[2], 0);
  EXPECT_EQ(scene_pixel(50, 40)[0], 0);
}

TEST_F(WindowTest, AFramePictureIsDrawnAtItsCorner) {
  text_window.win_color = -1;
  surface_create(text_window.win_image, 4, 3, 24);
  paint(text_window.win_image, 1, 2, 3);
  // The far corner is inclusive: a picture of 4 × 3 at (10, 20) ends at 10 + 3 = 13 and 20 + 2 =
  // 22.
  text_window.win_x2 = 13, text_window.win_y2 = 22;
  compose();
  EXPECT_EQ(scene_pixel(10, 20)[2], 3);
  EXPECT_EQ(scene_pixel(13, 22)[0], 1);
  EXPECT_EQ(scene_pixel(14, 22)[0], 40);
}

TEST_F(WindowTest, PageTextComesFromTheLayersWithItsShadow) {
  text_window.win_color = 0xffffff;
  // Coverage 128 leaves 127/255 of the background: blue becomes 40 * 127 / 255 = 19, plus 10 from
  // the layer, so 29.
  put_layer(30, 30, 128, 10, 20, 30);
  compose();
  EXPECT_EQ(scene_pixel(30, 30)[0], std::min(255, T(40, 127) + 10));
  EXPECT_EQ(scene_pixel(30, 30)[2], std::min(255, T(160, 127) + 30));
  EXPECT_EQ(scene_pixel(31, 30)[1], T(80, 127));  // the shadow one pixel to the right
  EXPECT_EQ(scene_pixel(30, 31)[1], 80);
}

TEST_F(WindowTest, ShadowOffsetGoesFirst) {
  text_window.win_color = 0xffffff;
  text_window.shadow_offset_set = 1, text_window.shadow_dx = 2, text_window.shadow_dy = 3;
  put_layer(30, 30, 255, 0, 0, 0);
  compose();
  EXPECT_EQ(scene_pixel(32, 33)[0], 0);
  // An explicit offset replaces the shadow one pixel to the right, so this neighbour keeps its
  // colour.
  EXPECT_EQ(scene_pixel(31, 30)[0], 40);
}

TEST_F(WindowTest, WhatTheSceneLeavesOut) {
  text_window.win_color = 0x000000;
  put_layer(30, 30, 255, 99, 99, 99);
  text_window.hidden = 1;
  compose();
  EXPECT_EQ(scene_pixel(30, 30)[0], 0);  // the frame, without the text
  // The previous composition blanked the window, so the scene has to be restored before an
  // untouched pixel can be recognised.
  paint(screen.SceneSurface, 40, 80, 160);
  text_window.textmode = 0;
  compose();
  EXPECT_EQ(scene_pixel(30, 30)[0], 40);  // nothing at all
  // drawtext composes into DisplaySurface and minds neither.
  compose_text_window(screen.DisplaySurface, InclusiveRect{10, 20, 100, 60});
  // Full coverage leaves nothing of the background, so the layer's 99 arrives unchanged although
  // hidden and textmode 0 are still in force.
  EXPECT_EQ(display_pixel(30, 30)[0], 99);
}

// A page of scattered text over a busy scene, composed pixel by pixel by the documented
// rules, against the composition: tint, text, and each shadow kind, up to the screen's
// right and bottom edges and with shadows falling off the picture.
TEST_F(WindowTest, ScatteredTextMatchesThePixelRulesEverywhere) {
  // The cases are no shadow, the one-pixel shadow, an offset each way, and an offset of 700 that
  // throws every shadow off the 640-pixel width.
  struct Case {
    int shadow, offset_set, dx, dy;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 2, 3}, {1, 1, -5, -2}, {1, 1, 700, 0}};
  // The gaps at the left and top show whether anything outside the window is tinted, while the
  // other two sides touch the screen's last column and row.
  text_window.win_x1 = 3, text_window.win_y1 = 5, text_window.win_x2 = 639,
  text_window.win_y2 = 479;
  text_window.win_color = 0x80c0ff;
  const uint8_t tint[3] = {0xff, 0xc0, 0x80};
  // A fixed seed gives the same coverage pattern on each run.
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Rows of no text, runs of text, and single covered pixels between long gaps.
      int c = y % 7 == 0 ? 0 : next() % 5 == 0 ? static_cast<int>(next() % 256) : 0;
      // Solid runs up to column 639 make the one-pixel shadow fall on column 640, which must be
      // dropped and not wrap into another row.
      if (y % 11 == 3 && x > 600) c = 255;
      put_layer(x, y, c, static_cast<int>(next() % 256), static_cast<int>(next() % 256),
                static_cast<int>(next() % 256));
    }
  Dib& scene_dib = screen.SceneSurface.dib;
  for (const Case& k : cases) {
    text_window.shadow = k.shadow, text_window.shadow_offset_set = k.offset_set;
    text_window.shadow_dx = k.dx, text_window.shadow_dy = k.dy;
    // Each case starts from a fresh scene, since composing changes it in place. The bytes vary
    // with their index, so a read or write at the wrong place is likely to show.
    for (size_t i = 0; i < scene_dib.pixels.size(); ++i)
      scene_dib.pixels[i] = static_cast<uint8_t>(i * 29 + i / 7);
    PixelBuffer expected = scene_dib.pixels;
    auto at = [&](int x, int y) { return expected.data() + row_offset(scene_dib, y) + 3 * x; };
    auto coverage = [](int x, int y) {
      return static_cast<int>(screen.TextCoverage[(479 - y) * 640 + x]);
    };
    // Shadows are clipped to the screen and not to the window: with the offset (-5, -2), text at
    // (10, 5) darkens (5, 3), above the window's top row.
    auto darken = [&](int x, int y, int c) {
      if (x < 0 || y < 0 || x >= 640 || y >= 480) return;
      for (int ch = 0; ch < 3; ++ch) at(x, y)[ch] = static_cast<uint8_t>(T(at(x, y)[ch], 255 - c));
    };
    for (int y = 5; y < 480; ++y)
      for (int x = 3; x < 640; ++x)
        for (int ch = 0; ch < 3; ++ch)
          at(x, y)[ch] = static_cast<uint8_t>(T(tint[ch], at(x, y)[ch]));
    // Every offset shadow is laid down before any text, so no shadow darkens a letter. Where
    // shadows overlap, each darkens the result of the one before.
    if (k.offset_set)
      for (int y = 5; y < 480; ++y)
        for (int x = 3; x < 640; ++x)
          if (coverage(x, y)) darken(x + k.dx, y + k.dy, coverage(x, y));
    for (int y = 5; y < 480; ++y)
      for (int x = 3; x < 640; ++x) {
        const int c = coverage(x, y);
        // The layer holds random colours even where coverage is zero, so these pixels must be
        // skipped or their colour would be added.
        if (!c) continue;
        const uint8_t* l = screen.TextLayerSurface.dib.pixels.data() +
                           row_offset(screen.TextLayerSurface.dib, y) + 3 * x;
        // The layer colours here are unrelated to their coverage, so the sum can pass 255 and has
        // to be capped before it is stored in a byte.
        for (int ch = 0; ch < 3; ++ch)
          at(x, y)[ch] = static_cast<uint8_t>(std::min(255, T(at(x, y)[ch], 255 - c) + l[ch]));
        // This shadow is applied during the left-to-right walk: it darkens the right neighbour
        // before that pixel's own text is blended over it. A separate pass after the text would
        // darken letters as well.
        if (k.shadow && !k.offset_set) darken(x + 1, y, c);
      }
    compose();
    // The whole buffer is compared, so a stray change outside the window fails too.
    EXPECT_TRUE(scene_dib.pixels == expected)
        << "shadow " << k.shadow << " offset " << k.dx << "," << k.dy;
  }
}

TEST_F(WindowTest, HidingTakesTheWindowOffOnlyWhenShownAndErasing) {
  text_window.shown = 1, scene.WindowInScene = 1, text_window.erase_mode = 0;
  // With erase_mode 0 a plain call leaves the window up; passing true takes it off regardless and
  // does not alter erase_mode.
  hide_window_for_change();
  EXPECT_EQ(text_window.shown, 1);
  hide_window_for_change(true);
  EXPECT_EQ(text_window.shown, 0);
  EXPECT_EQ(scene.WindowInScene, 0);
  EXPECT_EQ(text_window.erase_mode, 0);
}

TEST_F(WindowTest, TheFirstTextBringsTheWindowOnAndAPageClearKeepsIt) {
  text_window.win_x1 = 0, text_window.win_y1 = 0, text_window.win_x2 = 639,
  text_window.win_y2 = 479;
  auto lines = traced([] { print_text(sj("あ") + "/"); });
  EXPECT_EQ(scene.WindowInScene, 1);
  EXPECT_EQ(text_window.shown, 1);
  EXPECT_EQ(count_events(lines, "\"ev\":\"effect\""), 1);
  clear_text_page();
  EXPECT_EQ(text_window.shown, 1);
  // The sampled point is the middle of the first 26-pixel cell, where the printed character stood.
  EXPECT_EQ(coverage_at(text_window.text_x + 13, text_window.text_y + 13), 0);
}

// What the screen shows after each page clear: the window picture, DisplaySurface and
// SceneSurface, one after another.
std::vector<uint8_t> shown_after_pages() {
  std::string error;
  platform::create_window(640, 480, error);
  TextWindow& w = text_window;
  w.win_x1 = 10, w.win_y1 = 300, w.win_x2 = 629, w.win_y2 = 469;
  w.text_x = 20, w.text_y = 310;
  auto& bg = screen.BackgroundSurface.dib.pixels;
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = static_cast<uint8_t>(i * 13 + i / 640);
  std::vector<uint8_t> shown;
  // Keeping all three pictures after each page catches a difference that has reached only one of
  // them.
  auto keep = [&] {
    platform::PixelView win = platform::window_surface();
    for (int y = 0; y < win.height; ++y)
      shown.insert(shown.end(), win.row(y), win.row(y) + 3 * 640);
    shown.insert(shown.end(), screen.DisplaySurface.dib.pixels.begin(),
                 screen.DisplaySurface.dib.pixels.end());
    shown.insert(shown.end(), screen.SceneSurface.dib.pixels.begin(),
                 screen.SceneSurface.dib.pixels.end());
  };
  // Between the pages: nothing, a direct drawing, a marked scene change, a new window
  // colour, the shadow moved, the window taken out of the scene.
  const std::function<void()> between[] = {
      [] {},
      [] {},
      [] { surface_fill(screen.DisplaySurface, 0, 280, 100, 320, 0x123456); },
      [] {},
      [&] {
        for (size_t i = 0; i < bg.size(); ++i) bg[i] = static_cast<uint8_t>(bg[i] + 1);
        // The background bytes were changed directly, so the area has to be marked for the clear
        // to take the change into account.
        mark_dirty(0, 0, 639, 479);
      },
      [] { text_window.win_color = 0x3366cc; },
      [] { text_window.shadow_offset_set = true, text_window.shadow_dx = 3; },
      [] { scene.WindowInScene = false; },
      [] {},
  };
  // Each change comes after the text and before the clear, so the clear itself has to cope with
  // it. Changes such as the colour and the shadow stay in force for the later pages.
  for (const auto& change : between) {
    print_text(sj("漢字のページ") + "/");
    change();
    clear_text_page();
    keep();
  }
  return shown;
}

TEST_F(WindowTest, PageClearsShowTheSameOnTheSpeedAndThePlainPaths) {
  std::vector<std::vector<uint8_t>> runs;
  on_speed_and_plain_paths([&] {
    // Both runs must begin from the same state, or leftovers of the first would count as a
    // difference between the paths.
    SetUp();
    runs.push_back(shown_after_pages());
  });
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0] == runs[1]);
}

TEST_F(WindowTest, SetfontWaitsForThePageClear) {
  text_settings.chosen_face = sj("ＭＳ 明朝");
  EXPECT_NE(text_window.face, text_settings.chosen_face);
  // Choosing a face alone leaves the window's face as it was; the page clear is what takes it
  // over.
  clear_text_page();
  EXPECT_EQ(text_window.face, text_settings.chosen_face);
}

TEST_F(WindowTest, DrawTextLineWrapsWithTheLayoutWalkAndCounts) {
  text_window.win_x1 = 0, text_window.win_y1 = 0, text_window.win_x2 = 639,
  text_window.win_y2 = 479;
  text_window.columns = 4;
  // Both variables give the starting cell and come back as the position after the text.
  int column = 0, line = 0;
  // 「」 at the end of the line go down together (the layout walk counts both at once).
  EXPECT_EQ(draw_text_line(sj("あい「」う"), column, line, 0xffffff), 4);
  // The wrap and the end of the text each move down one line, which takes line from 0 to 2 and
  // column back to 0.
  EXPECT_EQ(line, 2);
  EXPECT_EQ(column, 0);
  EXPECT_TRUE(ink_in(text_window.text_x, text_window.text_y + text_window.pitch_y, 26, 26));
  EXPECT_FALSE(ink_in(text_window.text_x + 2 * text_window.pitch_x, text_window.text_y, 26, 26));
}

TEST_F(WindowTest, DrawTextLineGivesAHalfWidthLetterBeforeALeadByteItsOwnCell) {
  text_window.win_x1 = 0, text_window.win_y1 = 0, text_window.win_x2 = 639,
  text_window.win_y2 = 479;
  int column = 0, line = 0;
  // A, ァ (trail byte '@'), B, 表 (trail byte '\'): four cells.
  EXPECT_EQ(draw_text_line("A" + sj("ァ") + "B" + sj("表"), column, line, 0xffffff), 4);
  // Ink in the fourth cell shows that 表 was drawn whole and its trail byte was not read as a
  // control character.
  EXPECT_TRUE(ink_in(text_window.text_x + 3 * text_window.pitch_x, text_window.text_y, 26, 26));
}

TEST_F(WindowTest, DrawTextLineStopsAtTheClip) {
  text_window.win_x1 = 0, text_window.win_y1 = 0, text_window.win_x2 = 60, text_window.win_y2 = 479;
  int column = 0, line = 0;
  EXPECT_EQ(draw_text_line(sj("あいうえ"), column, line, 0xffffff), 2);
  // Cells start at 21, 47 and 73. The first two begin inside the right edge of 60 and are drawn,
  // the third does not.
  EXPECT_FALSE(ink_in(21 + 52, 16, 26, 26));
  EXPECT_EQ(line, 1);
}

TEST_F(WindowTest, MenuModeDrawsTheTintedBackdropOnce) {
  text_settings.menu_mode = 1;
  menu_text_style.tint = 0x808080;
  // Negative values stand for pixel positions, not cells: the character lands at (200, 100).
  int column = -200, line = -100;
  draw_text_line(sj("あ"), column, line, 0xffffff);
  EXPECT_EQ(menu_backdrop_drawn, 1);
  EXPECT_EQ(scene_pixel(5, 5)[0], T(0x80, 0));  // the composed scene is black here, tinted
  EXPECT_TRUE(ink_in(200, 100, 26, 26));
}

}  // namespace

}  // namespace tavorin

// The glyph pipeline on synthetic bitmaps: the 3× picture with its bold stroke, the
// 1-2-1 filter, and the compositing with the shadow rules, byte by byte.
#include "both_paths.h"
#include "engine/speed_paths.h"
#include "text/glyph_render.h"

#include <random>
#include <tuple>
#include "text_fixture.h"

namespace tavorin {

namespace {

int T(int a, int b) { return a * b / 255; }

platform::GlyphBitmap bitmap_from(const std::vector<std::string>& rows) {
  platform::GlyphBitmap b;
  b.height = static_cast<int>(rows.size());
  b.width = static_cast<int>(rows[0].size());
  for (const std::string& r : rows)
    for (char c : r) b.pixels.push_back(c == '#' ? 255 : 0);
  return b;
}

class GlyphTest : public TextTest {
 protected:
  void fill_display(int b, int g, int r) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        uint8_t* p = const_cast<uint8_t*>(display_pixel(x, y));
        p[0] = b, p[1] = g, p[2] = r;
      }
  }
};

TEST_F(GlyphTest, FilterWeighsCornersEdgesAndCentreOneTwoFour) {
  platform::GlyphBitmap b = bitmap_from({"#.####", ".#.###", "#.#..."});
  uint8_t plain[2], bold[2];
  draw_into_glyph_surface(b, false);
  filter_glyph_surface(2, 1, plain);
  // Cell 0: four corners and the centre; cell 1: two corners, three edges, centre.
  EXPECT_EQ(plain[0], (4 * 255 + 4 * 255) >> 4);
  EXPECT_EQ(plain[1], (2 * 255 + 2 * 3 * 255 + 4 * 255) >> 4);
  // Bold draws the picture again one pixel to the right: rows become
  // "######", ".#####", "####..".
  draw_into_glyph_surface(b, true);
  filter_glyph_surface(2, 1, bold);
  EXPECT_EQ(bold[0], (4 * 255 + 2 * 3 * 255 + 4 * 255) >> 4);
  EXPECT_EQ(bold[1], (3 * 255 + 2 * 3 * 255 + 4 * 255) >> 4);
}

TEST_F(GlyphTest, GlyphSurfaceOnlyGrows) {
  surface_create(screen.GlyphSurface, 100, 200, 24);
  draw_into_glyph_surface(bitmap_from({std::string(150, '#')}), false);
  EXPECT_EQ(screen.GlyphSurface.dib.width, 150);
  EXPECT_EQ(screen.GlyphSurface.dib.height, 200);
}

struct Expect {
  int x, y, b, g, r;
};

TEST_F(GlyphTest, TextPixelsBlendIntoDisplayAndFillBothLayers) {
  fill_display(40, 80, 160);
  const uint8_t cell[2] = {127, 191};
  const int rgb[3] = {200, 100, 50};
  composite_on_screen(cell, 2, 1, 10, 20, rgb, ShadowRule{});
  for (int i = 0; i < 2; ++i) {
    int c = cell[i];
    const uint8_t* p = display_pixel(10 + i, 20);
    EXPECT_EQ(p[0], T(40, 255 - c) + T(50, c));
    EXPECT_EQ(p[1], T(80, 255 - c) + T(100, c));
    EXPECT_EQ(p[2], T(160, 255 - c) + T(200, c));
    EXPECT_EQ(coverage_at(10 + i, 20), c);
    const uint8_t* l = screen.TextLayerSurface.dib.pixels.data() +
                       row_offset(screen.TextLayerSurface.dib, 20) + 3 * (10 + i);
    EXPECT_EQ(l[0], T(50, c));
    EXPECT_EQ(l[1], T(100, c));
    EXPECT_EQ(l[2], T(200, c));
  }
  EXPECT_EQ(display_pixel(12, 20)[0], 40);  // no shadow: the neighbour is untouched
}

TEST_F(GlyphTest, ShadowWithoutOffsetDarkensThePixelToTheRight) {
  fill_display(40, 80, 160);
  const uint8_t cell[2] = {127, 191};
  const int white[3] = {255, 255, 255};
  composite_on_screen(cell, 2, 1, 10, 20, white, ShadowRule{true, false, 0, 0});
  // Pixel 11 was darkened by pixel 10's coverage before its own text went on top.
  EXPECT_EQ(display_pixel(11, 20)[0], std::min(255, T(T(40, 128), 64) + 191));
  EXPECT_EQ(display_pixel(12, 20)[2], T(160, 64));
  EXPECT_EQ(display_pixel(10, 21)[0], 40);
}

TEST_F(GlyphTest, ShadowOffsetDarkensFirstThenTheTextGoesOnTop) {
  fill_display(40, 80, 160);
  const uint8_t cell[1] = {127};
  const int black[3] = {0, 0, 0};
  composite_on_screen(cell, 1, 1, 10, 20, black, ShadowRule{true, true, 2, 1});
  EXPECT_EQ(display_pixel(12, 21)[1], T(80, 128));
  EXPECT_EQ(display_pixel(10, 20)[1], T(80, 128));
  EXPECT_EQ(display_pixel(11, 20)[1], 80);
  // Offset 0, 0: the shadow lies exactly under the text.
  fill_display(40, 80, 160);
  const int white[3] = {255, 255, 255};
  composite_on_screen(cell, 1, 1, 10, 20, white, ShadowRule{true, true, 0, 0});
  EXPECT_EQ(display_pixel(10, 20)[1], T(T(80, 128), 128) + T(255, 127));
  EXPECT_EQ(display_pixel(11, 20)[1], 80);
}

TEST_F(GlyphTest, WritesAtTheScreenEdgeAreClipped) {
  const uint8_t cell[4] = {255, 255, 255, 255};
  const int white[3] = {255, 255, 255};
  screen.TextCoverage.push_back(77);  // a guard byte just past the layer
  composite_on_screen(cell, 2, 2, 639, 479, white, ShadowRule{true, true, 5, 5});
  composite_on_screen(cell, 2, 2, -1, -1, white, ShadowRule{true, false, 0, 0});
  EXPECT_EQ(coverage_at(639, 479), 255);
  EXPECT_EQ(coverage_at(0, 0), 255);
  EXPECT_EQ(screen.TextCoverage.back(), 77);
  EXPECT_EQ(coverage_at(0, 479), 0);  // the cell at the right edge did not wrap into the next row
}

TEST_F(GlyphTest, RubyAddsWithoutSaturationAndQuartersTheRightNeighbour) {
  fill_display(40, 80, 160);
  const uint8_t cell[2] = {200, 64};
  const int rgb[3] = {0, 0, 255};
  composite_ruby_on_screen(cell, 2, 1, 10, 20, rgb, true);
  EXPECT_EQ(display_pixel(10, 20)[0], T(40, 55) + T(255, 200));
  // Pixel 11 was quartered by pixel 10 (c > 64) before its own text; 64 is not enough
  // to touch pixel 12.
  EXPECT_EQ(display_pixel(11, 20)[0], T(40 / 4, 191) + T(255, 64));
  EXPECT_EQ(display_pixel(12, 20)[0], 40);
}

TEST_F(GlyphTest, TheInstalledJapaneseFontDrawsTheDefaultFaces) {
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝", "存在しない書体", "@ＭＳ ゴシック"}) {
    GlyphFont font = open_glyph_font(sj(face), 26, 26, true, true, face[0] == '@');
    ASSERT_NE(font.handle, 0) << face;
    const uint8_t* cell = glyph_coverage(font, sj("漢").c_str(), 2);
    ASSERT_NE(cell, nullptr) << face;
    int inked = 0;
    for (int k = 0; k < 26 * 26; ++k) inked += cell[k] > 0;
    EXPECT_GT(inked, 60) << face;
  }
  EXPECT_NE(
      platform::font_file(open_glyph_font(sj("ＭＳ 明朝"), 26, 26, false, false, false).handle),
      platform::font_file(
          open_glyph_font(sj("ＭＳ ゴシック"), 26, 26, false, false, false).handle));
}

TEST_F(GlyphTest, CachedCellsGiveTheSameBytesOnTheSpeedAndThePlainPaths) {
  // Overlapping cells of two characters in three colours, with each shadow rule, and at
  // every screen edge, over a background of varied bytes.
  struct Place {
    int x, y;
  };
  const Place places[] = {{10, 20}, {30, 22}, {625, 100}, {-7, 470}, {300, -9}, {614, 454}};
  const int colours[][3] = {{255, 255, 255}, {200, 100, 50}, {0, 0, 0}};
  const ShadowRule shadows[] = {{}, {true, false, 0, 0}, {true, true, 3, 2}, {true, true, -2, -1}};
  std::vector<std::vector<uint8_t>> results;
  on_speed_and_plain_paths([&] {
    std::vector<uint8_t> bytes;
    for (const ShadowRule& shadow : shadows) {
      auto& d = screen.DisplaySurface.dib.pixels;
      for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<uint8_t>(i * 31 + i / 7);
      std::fill(screen.TextCoverage.begin(), screen.TextCoverage.end(), 0);
      GlyphFont font = open_glyph_font(sj("ＭＳ ゴシック"), 26, 26, true, true, false);
      int k = 0;
      for (const Place& at : places)
        for (const auto& rgb : colours) {
          const char* character = ++k % 2 ? "漢" : "字";
          const uint8_t* cell = glyph_coverage(font, sj(character).c_str(), 2);
          ASSERT_NE(cell, nullptr);
          composite_on_screen(cell, 26, 26, at.x + k, at.y, rgb, shadow);
        }
      bytes.insert(bytes.end(), d.begin(), d.end());
      const auto& l = screen.TextLayerSurface.dib.pixels;
      bytes.insert(bytes.end(), l.begin(), l.end());
      bytes.insert(bytes.end(), screen.TextCoverage.begin(), screen.TextCoverage.end());
    }
    results.push_back(bytes);
  });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0] == results[1]);
}

// The coverage is filtered straight from the 3× picture unless the plain paths are on,
// when it goes through GlyphSurface: both give the same bytes, bold stroke or not,
// across and down, half-width letters too.
TEST_F(GlyphTest, CoverageFromThePictureEqualsCoverageThroughGlyphSurface) {
  const char* texts[] = {"漢", "字", "。", "あ", "ア", "Ｗ", "ｱ", "g", "W"};
  for (bool bold : {false, true})
    for (bool vertical : {false, true})
      for (int size : {16, 26, 33}) {
        GlyphFont font = open_glyph_font(sj("ＭＳ ゴシック"), size, size, bold, bold, vertical);
        ASSERT_NE(font.handle, 0);
        for (const char* text : texts) {
          std::string c = sj(text);
          int length = static_cast<int>(c.size());
          clear_glyph_cache();
          const uint8_t* fast = glyph_coverage(font, c.c_str(), length);
          std::vector<uint8_t> a =
              fast ? std::vector<uint8_t>(fast, fast + size * size) : std::vector<uint8_t>();
          plain_paths = true;
          const uint8_t* plain = glyph_coverage(font, c.c_str(), length);
          std::vector<uint8_t> b =
              plain ? std::vector<uint8_t>(plain, plain + size * size) : std::vector<uint8_t>();
          plain_paths = false;
          EXPECT_EQ(a, b) << text << " size " << size << " bold " << bold << " vertical "
                          << vertical;
          EXPECT_FALSE(a.empty()) << text;
        }
      }
}

// Text is blended a row at a time with vector arithmetic unless the plain paths are on:
// both give the same screen and layer bytes for random cells, colours, positions
// (clipped at every edge) and each kind of shadow.
TEST_F(GlyphTest, RowBlendEqualsThePixelRule) {
  std::mt19937 rng(11);
  auto random_bytes = [&](auto& v) {
    for (auto& b : v) b = uint8_t(rng());
  };
  Dib& display = screen.DisplaySurface.dib;
  Dib& layer = screen.TextLayerSurface.dib;
  for (int round = 0; round < 60; ++round) {
    int w = 1 + int(rng() % 90), h = 1 + int(rng() % 40);
    std::vector<uint8_t> coverage(size_t(w) * h);
    random_bytes(coverage);
    for (size_t k = 0; k < coverage.size(); k += 1 + rng() % 4) coverage[k] = rng() % 2 ? 0 : 255;
    int x = int(rng() % 720) - 60, y = int(rng() % 540) - 40;
    int rgb[3] = {int(rng() % 256), int(rng() % 256), int(rng() % 256)};
    ShadowRule shadow;
    shadow.on = rng() % 3 != 0;
    shadow.offset_set = shadow.on && rng() % 2;
    shadow.dx = int(rng() % 5) - 2, shadow.dy = int(rng() % 5) - 2;
    random_bytes(display.pixels);
    random_bytes(layer.pixels);
    random_bytes(screen.TextCoverage);
    auto before = std::make_tuple(display.pixels, layer.pixels, screen.TextCoverage);
    composite_on_screen(coverage.data(), w, h, x, y, rgb, shadow);
    auto fast = std::make_tuple(display.pixels, layer.pixels, screen.TextCoverage);
    std::tie(display.pixels, layer.pixels, screen.TextCoverage) = before;
    plain_paths = true;
    composite_on_screen(coverage.data(), w, h, x, y, rgb, shadow);
    plain_paths = false;
    auto plain = std::make_tuple(display.pixels, layer.pixels, screen.TextCoverage);
    ASSERT_TRUE(fast == plain) << "round " << round << ": " << w << "x" << h << " at " << x << ","
                               << y << " shadow " << shadow.on << shadow.offset_set;
  }
}

TEST_F(GlyphTest, VerticalFormsReplaceThePunctuationOfVerticalFonts) {
  GlyphFont across = open_glyph_font(sj("ＭＳ ゴシック"), 26, 26, false, false, false);
  GlyphFont down = open_glyph_font(sj("ＭＳ ゴシック"), 26, 26, false, false, true);
  std::vector<uint8_t> a(glyph_coverage(across, sj("。").c_str(), 2),
                         glyph_coverage(across, sj("。").c_str(), 2) + 676);
  const uint8_t* d = glyph_coverage(down, sj("。").c_str(), 2);
  // The horizontal full stop sits bottom left, the vertical one top right.
  auto weight = [](const uint8_t* c, bool right, bool top) {
    int s = 0;
    for (int y = top ? 0 : 13; y < (top ? 13 : 26); ++y)
      for (int x = right ? 13 : 0; x < (right ? 26 : 13); ++x) s += c[y * 26 + x];
    return s;
  };
  EXPECT_GT(weight(a.data(), false, false), weight(a.data(), true, true));
  EXPECT_GT(weight(d, true, true), weight(d, false, false));
}

}  // namespace

}  // namespace tavorin

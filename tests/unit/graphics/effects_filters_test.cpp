// The scene filters (nega, monocro) and the overlays (bar, prnum) in the composed scene,
// with the expected pixels worked out from their rules.
#include "effects_fixture.h"
#include "graphics/picture_text.h"

namespace tavorin {

namespace scene_test {
namespace {

int T(int i, int j) { return i * j / 255; }

class SceneFilters : public EffectsFixture {
 protected:
  // A scene whose background pixel (x, y) is `background(x, y)`.
  static Colour background(int x, int y) {
    return Colour(x % 256) << 16 | Colour(y % 256) << 8 | 0x50;
  }
  void compose_background() {
    fill(screen.BackgroundSurface, background);
    compose_scene(nullptr);
  }
};

Colour channel_map(Colour c, int (*f)(int, int), int k = 0) {
  Colour out = 0;
  for (int s = 0; s < 24; s += 8) out |= Colour(f((c >> s) & 255, k)) << s;
  return out;
}
int inverted(int v, int) { return 255 - v; }

// The monochrome tint of one pixel: g = (b + g + r) / 3, each channel T[g][mono].
Colour tinted(Colour c, Colour mono) {
  int grey = (int(c & 255) + int((c >> 8) & 255) + int(c >> 16)) / 3;
  return Colour(T(grey, mono >> 16)) << 16 | Colour(T(grey, (mono >> 8) & 255)) << 8 |
         Colour(T(grey, mono & 255));
}

TEST_F(SceneFilters, NegativeAndMonochromeInTheirOrder) {
  const Colour mono = 0xC08040;
  struct Case {
    const char* nega;
    bool monochrome;
    Colour (*expected)(Colour, Colour);
  } cases[] = {
      {"nega 1", false, [](Colour c, Colour) { return channel_map(c, inverted); }},
      {"nega 2", false, [](Colour c, Colour) { return channel_map(c, inverted); }},
      {"nega 0", true, [](Colour c, Colour m) { return tinted(c, m); }},
      {"nega 1", true, [](Colour c, Colour m) { return tinted(channel_map(c, inverted), m); }},
      {"nega 2", true, [](Colour c, Colour m) { return channel_map(tinted(c, m), inverted); }},
      {"nega 3", false, [](Colour c, Colour) { return c; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nega) + (c.monochrome ? " with monocro" : ""));
    start_clean();
    run(c.nega);
    run(c.monochrome ? "monocro #c08040" : "monocro off");
    compose_background();
    for (auto [x, y] : {std::pair{0, 0}, {100, 37}, {255, 255}, {639, 479}})
      EXPECT_EQ(scene_at(x, y), c.expected(background(x, y), mono)) << x << "," << y;
  }
}

TEST_F(SceneFilters, WhiteEndsBlackOrAsTheInvertedTint) {
  set_background_colour("white", 0xFFFFFF);
  run("monocro #204060");
  run("nega 1");
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(5, 5), 0x000000u);  // T[0][mono] = 0
  run("nega 2");
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(5, 5), 0xDFBF9Fu);  // 255 − mono colour
}

TEST_F(SceneFilters, FiltersMarkTheScreenAndABadMonocroOperandStops) {
  run("nega 1");
  EXPECT_EQ(screen.DirtyRect.right, 639);
  EXPECT_EQ(screen.DirtyRect.bottom, 479);
  EXPECT_NE(error_of([&] { run("monocro red"); }).find("monocro命令の次は#rrggbbで色指定"),
            std::string::npos);
}

TEST_F(SceneFilters, BarsFillTheirShareOverTheFilteredScene) {
  set_background_colour("black", 0);
  run("nega 1");  // the bars come after the filters: their colour stays
  run("bar 3,50,10,20,200,8,100,#123456");
  run("bar 4,10,10,40,200,8,0,#ffffff");    // max 0: no bar
  run("bar 5,-5,10,60,200,8,100,#ffffff");  // no positive width: no bar
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(10, 20), 0x123456u);
  EXPECT_EQ(scene_at(109, 27), 0x123456u);
  EXPECT_EQ(scene_at(110, 20), 0xFFFFFFu);  // the inverted black beside it
  EXPECT_EQ(scene_at(10, 28), 0xFFFFFFu);
  EXPECT_EQ(scene_at(10, 40), 0xFFFFFFu);
  EXPECT_EQ(scene_at(10, 60), 0xFFFFFFu);
  run("barclear");
  compose_scene(nullptr);
  EXPECT_EQ(scene_at(10, 20), 0xFFFFFFu);
}

TEST_F(SceneFilters, OverlaysMarkTheirOldAndNewRectangles) {
  run("bar 0,1,10,20,30,5,1,#ffffff");
  EXPECT_EQ(screen.DirtyRect.left, 10);
  EXPECT_EQ(screen.DirtyRect.right, 40);
  EXPECT_EQ(screen.DirtyRect.bottom, 25);
  screen.DirtyRect = {};
  run("bar 0,1,100,100,30,5,1,#ffffff");
  EXPECT_EQ(screen.DirtyRect.left, 10);
  EXPECT_EQ(screen.DirtyRect.right, 130);
  screen.DirtyRect = {};
  run("prnum 7,12,50,60,10,20,#ffffff");  // three cells of w
  EXPECT_EQ(screen.DirtyRect.left, 50);
  EXPECT_EQ(screen.DirtyRect.right, 80);
  EXPECT_EQ(screen.DirtyRect.bottom, 80);
  screen.DirtyRect = {};
  run("prnumclear");
  run("barclear");
  EXPECT_EQ(screen.DirtyRect.right, 0);  // clearing marks nothing
}

TEST_F(SceneFilters, OverlayNumbersOutsideTheTablesStop) {
  for (const char* line : {"bar 100,1,0,0,1,1,1,#ffffff", "bar -1,1,0,0,1,1,1,#ffffff",
                           "prnum 100,1,0,0,1,1,#ffffff"}) {
    SCOPED_TRACE(line);
    std::string error = error_of([&] { run(line); });
    EXPECT_NE(error.find("\"title\":\"エラー\""), std::string::npos) << error;
    EXPECT_NE(error.find("0～99"), std::string::npos) << error;
  }
}

// The number display's rule worked out here: each digit rendered white on black at
// three times the cell, the 3 × 3 blocks weighted 1-2-1 and divided by 16, then
// min(255, T[d][255 − c] + T[colour][c]) per channel.
TEST_F(SceneFilters, NumbersBlendTheirFilteredDigits) {
  const int w = 8, h = 12, x0 = 40, y0 = 30;
  const Colour colour = 0xFF8000;
  set_background_colour("#204060", 0x204060);
  run("prnum 2,7,40,30,8,12,#ff8000");
  compose_scene(nullptr);

  platform::FontRequest request;
  request.face = platform::sjis("ＭＳ ゴシック");
  request.cell_width = 6 * w;
  request.cell_height = 3 * h;
  platform::FontHandle font = platform::open_font(request);
  ASSERT_NE(font, 0);
  std::vector<uint8_t> big(static_cast<size_t>(9 * w) * 3 * h, 0);  // "  7" at 3×
  platform::GlyphBitmap g;
  ASSERT_TRUE(platform::rasterize_glyph(font, "7", 1, g));
  for (int y = 0; y < 3 * h; ++y)
    for (int x = 0; x < 3 * w; ++x)
      big[static_cast<size_t>(y) * 9 * w + 6 * w + x] = g.pixels[y * g.width + x];
  const int weights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
  int inked = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < 3 * w; ++i) {
      int sum = 0;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
          sum += weights[dy][dx] * big[static_cast<size_t>(3 * j + dy) * 9 * w + 3 * i + dx];
      const int c = sum / 16;
      inked += c > 0;
      Colour expected = 0;
      const Colour d = 0x204060;
      for (int s = 0; s < 24; s += 8)
        expected |= Colour(std::min(255, T((d >> s) & 255, 255 - c) + T((colour >> s) & 255, c)))
                    << s;
      ASSERT_EQ(scene_at(x0 + i, y0 + j), expected) << i << "," << j;
    }
  EXPECT_GT(inked, 10);  // the digit is there
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

// The twenty exports as a plug-in calls them, each with arguments that are right and
// with sprite numbers, handles, pointers and records that are not: the wrong ones get
// the export's failure result and leave the engine as it was.
#include <cstring>

#include "effects_fixture.h"
#include "graphics/graphics_hooks.h"
#include "graphics/plugin_boundary.h"
#include "graphics/surface_handles.h"
#include "tavorin/plugin_exports.h"

namespace tavorin {

namespace scene_test {
namespace {

class Exports : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    fill(screen.BackgroundSurface,
         [](int x, int y) { return Colour(x & 255) << 8 | Colour(y & 255); });
    load_sprite(5,
                ":a/2,0,3;" + picture("two.bmp", 400, 20,
                                      [](int x, int) {
                                        return x % 200 < 100
                                                   ? 0xFF0000u
                                                   : 0u;  // colour, then an opaque mask, per cell
                                      }),
                0, 0, std::nullopt, true);
  }
  void TearDown() override {
    plugin_boundary.pending = nullptr;
    EffectsFixture::TearDown();
  }
  TavoSurface bogus() { return reinterpret_cast<TavoSurface>(&screen.WorkSurface); }
};

TEST_F(Exports, PicturesAreCopiedOutAndTakenBack) {
  picture("p.bmp", 5, 3, solid(0x010203));
  TavoDibRecord dib;
  AllocDIB(&dib, "p.bmp");
  ASSERT_NE(dib.bits, nullptr);
  EXPECT_EQ(dib.width, 5);
  EXPECT_EQ(dib.height, 3);
  EXPECT_EQ(dib.palette_entries, 0);
  EXPECT_EQ(dib.bits[0], 3);   // blue first
  EXPECT_EQ(dib.bits[16], 3);  // the next row after 15 bytes and a pad byte
  TavoDibRecord copy = dib;
  FreeDIB(&dib);
  EXPECT_EQ(dib.bits, nullptr);
  EXPECT_EQ(dib.width, 0);
  FreeDIB(&copy);  // freed already: left alone
  EXPECT_EQ(copy.width, 5);
  uint8_t own[4];
  TavoDibRecord foreign{1, 1, 0, own};
  FreeDIB(&foreign);  // not the engine's: left alone
  EXPECT_EQ(foreign.bits, own);
  FreeDIB(nullptr);
  AllocDIB(nullptr, "p.bmp");
  TavoDibRecord none{7, 7, 7, own};
  AllocDIB(&none, nullptr);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.bits, nullptr);
}

TEST_F(Exports, CopiesGoOnlyToHandlesTheEngineGaveOut) {
  TavoSurface dest = TavoGetDestDC(), src = TavoGetSrcDC();
  EXPECT_NE(dest, src);
  EXPECT_NE(TavoGetWindow(), nullptr);
  struct Case {
    TavoSurface handle;
    int32_t sprite;  // −2: the background
    int32_t result;
  } cases[] = {{dest, -2, 1},    {src, 5, 1},      {window_handle(), -2, 1},
               {nullptr, -2, 0}, {bogus(), -2, 0}, {dest, 1000, 0},
               {dest, -1, 0},    {dest, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    int32_t r = c.sprite == -2 ? BltBGTo(c.handle) : BltSpriteTo(c.handle, c.sprite);
    EXPECT_EQ(r, c.result);
  }
  EXPECT_EQ(display_at(30, 40), 30u << 8 | 40);  // the background at (0, 0)
  EXPECT_EQ(window_at(30, 40), 30u << 8 | 40);
  EXPECT_EQ(scene_at(10, 10), 0xFF0000u);  // the whole sprite picture, cells and masks
  EXPECT_EQ(scene_at(150, 10), 0x000000u);
  EXPECT_EQ(scene_at(210, 10), 0xFF0000u);
  EXPECT_EQ(pixel(screen.WorkSurface, 0, 0), 0u);  // the bogus handle touched nothing
}

TEST_F(Exports, DisplayDrawingKeepsOrClampsAsEachSays) {
  EXPECT_EQ(DrawFill(300, -1, 5), 1);  // each component modulo 256
  EXPECT_EQ(display_at(1, 1), 0x2CFF05u);
  EXPECT_EQ(DrawClear(), 1);
  EXPECT_EQ(display_at(1, 1), 0u);
  EXPECT_EQ(DrawBG(), 1);
  EXPECT_EQ(display_at(7, 9), 7u << 8 | 9);
  DrawClear();
  DrawSP(5, 7, 999, 300, 300);  // cell 7 → 2 → 1; alpha 999 → 255; both kept
  EXPECT_EQ(scene.Sprites[5].surface.cell, 1);
  EXPECT_EQ(scene.Sprites[5].surface.opacity, 255);
  EXPECT_EQ(display_at(310, 310), 0xFF0000u);
  DrawSP2(5, 0, 128, 100, 100, 100, 100, 0);  // the export keeps the opacity it set
  EXPECT_EQ(scene.Sprites[5].surface.opacity, 128);
  EXPECT_EQ(display_at(100, 100), 0x800000u);  // T[128][255] over black, unmasked
  for (int32_t n : {-1, 1000, 123456})
    DrawSP(n, 0, 255, 0, 0), DrawSP2(n, 0, 255, 0, 0, 100, 100, 0);
  // Corners and scales at the ends of the int range draw what lies on the screen, if
  // anything, without an overflow on the way.
  fill(screen.DisplaySurface, solid(0));
  DrawSP(5, 0, 255, INT32_MIN, INT32_MIN);
  DrawSP2(5, 0, 255, INT32_MIN, INT32_MAX, INT32_MAX, 1, 90);
  DrawSP2(5, 0, 255, 320, 240, INT32_MAX, INT32_MAX, INT32_MIN);
  RenderSprite(5, 0, INT32_MIN, INT32_MAX, 255);
  EXPECT_EQ(display_at(0, 0), 0xFF0000u);  // the huge picture covers the screen
  DrawBG2(320, 240, 0, 100, 0);            // a zero scale draws nothing
  EXPECT_EQ(display_at(320, 240), 0xFF0000u);
  EXPECT_EQ(screen.BackgroundSurface.opacity, 255);
}

TEST_F(Exports, SpriteDataAndRenderingIntoTheScene) {
  int32_t w = -7, h = -7, cells = -7;
  GetSpriteData(5, &w, &h, &cells);  // two alpha cells in 400 pixels
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(cells, 2);
  GetSpriteData(5, nullptr, nullptr, nullptr);
  w = -7;
  GetSpriteData(1000, &w, &h, &cells);
  EXPECT_EQ(w, -7);
  RenderSprite(5, 1, 30, 40, 300);  // kept as given; blending clamps
  EXPECT_EQ(scene.Sprites[5].surface.opacity, 300);
  EXPECT_EQ(scene.Sprites[5].surface.cell, 1);
  EXPECT_EQ(scene_at(35, 45), 0xFF0000u);
  EXPECT_EQ(display_at(35, 45), 0u);
  RenderSprite(5, 9, 200, 40, 255);  // drawing clamps the cell and keeps the clamped one
  EXPECT_EQ(scene.Sprites[5].surface.cell, 1);
  RenderSprite(-3, 0, 0, 0, 255);
  RenderSprite(5, 0, INT32_MAX, INT32_MAX, 255);
}

TEST_F(Exports, WindowSizeFontAndEvents) {
  int32_t w = 0, h = 0;
  TavoGetWindowSize(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  TavoGetWindowSize(nullptr, &h);
  TavoGetWindowSize(&w, nullptr);

  auto keep_face = graphics_hooks.chosen_face;
  auto keep_index = graphics_hooks.font_menu_index;
  static std::string face;
  graphics_hooks.chosen_face = [] { return face; };
  graphics_hooks.font_menu_index = [](const std::string& f) { return f == "IPAGothic" ? 3 : -1; };
  char buffer[TAVO_FACE_NAME_SIZE];
  int32_t index = -9;
  face = "IPAGothic";
  TavoGetFontType(buffer, &index);
  EXPECT_STREQ(buffer, "IPAGothic");
  EXPECT_EQ(index, 3);
  face = "Other";
  TavoGetFontType(buffer, &index);
  EXPECT_EQ(index, 3);  // not in the menu: left alone
  // Thirty full-width characters: cut after fifteen, never inside one.
  face = platform::utf8_to_sjis("ああああああああああああああああああああああああああああああ");
  TavoGetFontType(buffer, &index);
  EXPECT_EQ(std::strlen(buffer), 30u);
  TavoGetFontType(nullptr, nullptr);
  graphics_hooks.chosen_face = keep_face;
  graphics_hooks.font_menu_index = keep_index;

  platform::post_message(platform::WM_TIMER, 1);
  EXPECT_EQ(TavoDoEvents(), 0);
  platform::Message m;
  EXPECT_FALSE(platform::peek_message(m, false));  // the queue was handled
  program.closing = true;
  EXPECT_EQ(TavoDoEvents(), 1);
  program.closing = false;

  fill(screen.DisplaySurface, solid(0x0F0F0F));
  TavoRefreshWindow();
  EXPECT_EQ(window_at(600, 400), 0x0F0F0Fu);
  EXPECT_EQ(TAVGetFile(nullptr, nullptr, nullptr, nullptr), 0);
}

// An error inside an export (here a picture that cannot be found) cannot unwind through
// the plug-in: it is kept, every export fails from then on, and the engine raises it
// once the plug-in's entry has returned.
TEST_F(Exports, AnErrorInsideAnExportWaitsForThePluginToReturn) {
  TavoDibRecord dib{1, 1, 1, nullptr};
  bool raised = false;
  try {
    plugin_entry([&] {
      AllocDIB(&dib, "missing.bmp");
      EXPECT_NE(plugin_boundary.pending, nullptr);
      EXPECT_EQ(DrawBG(), 0);
      EXPECT_EQ(TavoDoEvents(), 1);
    });
  } catch (const ProgramExit& e) {
    raised = e.status == 1;
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(plugin_boundary.pending, nullptr);
  EXPECT_EQ(dib.width, 0);
  EXPECT_EQ(DrawBG(), 1);
}

}  // namespace
}  // namespace scene_test

}  // namespace tavorin

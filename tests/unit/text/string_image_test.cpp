// Text sprites: the picture size of a `:s` tag and its colour and mask cells.
#include <climits>

#include "text/string_image.h"
#include "text_fixture.h"

namespace tavorin {

namespace {

const uint8_t* at(const Surface& s, int x, int y) {
  return s.dib.pixels.data() + row_offset(s.dib, y) + 3 * x;
}

StringImageRequest request(const std::string& text, int style) {
  StringImageRequest r;
  r.text = text;
  r.colours = {0xff0000, 0x00ff00};
  r.explicit_metrics = true;
  r.cell_width = 20, r.cell_height = 20, r.spacing = 0;
  r.style = style;
  return r;
}

class StringImageTest : public TextTest {};

TEST_F(StringImageTest, CellSizeFollowsBytesPitchShadowAndStyle) {
  struct Case {
    int spacing, style, shadow_offset;
    int width, height;  // of one cell
  };
  const Case cases[] = {
      {0, 0, 0, 2 * 2 * 20 / 2 + 1, 20},       // shadow on: one more column
      {-4, 0, 0, 4 * 16 / 2 + 4 + 1, 20},      // pitch below the width: the difference is added
      {-4, 2, 0, 4 * 16 / 2 + 4 + 1 + 2, 22},  // outlined: two more each way
      {0, 0, 1, 2 * 2 * 20 / 2 + 3, 20 + 5},   // an explicit shadow offset (3, 5)
  };
  for (const Case& c : cases) {
    text_window.shadow_offset_set = c.shadow_offset, text_window.shadow_dx = 3,
    text_window.shadow_dy = 5;
    StringImageRequest r = request(sj("あい"), c.style);
    r.spacing = c.spacing;
    Surface s;
    render_string_image(s, r);
    EXPECT_EQ(s.dib.width, 2 * 2 * c.width) << c.spacing << " " << c.style;
    EXPECT_EQ(s.dib.height, c.height);
  }
}

// The pen moves a cell for every cell of the text, half a cell for a space, a tab or a
// byte left alone at the end; a half-width letter before a lead byte takes a whole cell.
TEST_F(StringImageTest, TheCellIsAsWideAsThePenMoves) {
  struct Case {
    std::string text;
    int width;  // of one cell, at a pitch of 20 without shadow
  };
  const Case cases[] = {
      {"ab" + sj("表"), 40},
      {"a" + sj("表"), 40},
      {" " + sj("表"), 30},
      {"abc", 30},
  };
  text_window.shadow = 0;
  for (const Case& c : cases) {
    Surface s;
    render_string_image(s, request(c.text, 0));
    EXPECT_EQ(s.dib.width, 2 * 2 * c.width) << platform::sjis_to_utf8(c.text);
  }
}

TEST_F(StringImageTest, AHalfWidthLetterBeforeALeadByteLeavesTheCharacterWhole) {
  text_window.shadow = 0;
  Surface pair, alone;
  render_string_image(pair, request("a" + sj("表"), 0));
  render_string_image(alone, request(sj("表"), 0));
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      ASSERT_EQ(at(pair, 20 + x, y)[2], at(alone, x, y)[2]) << x << "," << y;
      inked += at(alone, x, y)[2] > 0;
    }
  EXPECT_GT(inked, 40);
}

TEST_F(StringImageTest, EachColourHasItsTextAndItsMask) {
  Surface s;
  render_string_image(s, request(sj("漢"), 0));
  int w = 20 / 2 * 2 + 1;
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* red = at(s, x, y);
      const uint8_t* mask = at(s, w + x, y);
      const uint8_t* green = at(s, 2 * w + x, y);
      EXPECT_EQ(red[0], 0);
      EXPECT_EQ(red[1], 0);
      EXPECT_EQ(green[1], red[2]);  // the same coverage in the second colour
      if (red[2] > 0) {
        ++inked;
        EXPECT_LT(mask[0], 255);
      }
      if (mask[0] == 255) {
        EXPECT_EQ(red[2], 0);
      }
    }
  EXPECT_GT(inked, 40);
}

TEST_F(StringImageTest, PlainAndOutlinedStylesDrawSolidColours) {
  Surface plain, outlined;
  text_window.shadow = 0;
  render_string_image(plain, request(sj("漢"), 1));
  render_string_image(outlined, request(sj("漢"), 2));
  int coloured = 0, black_ring = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const uint8_t* p = at(plain, x, y);
      EXPECT_TRUE((p[2] == 255 || p[2] == 0) && p[1] == 0 && p[0] == 0);
      coloured += p[2] == 255;
    }
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 22; ++x) {
      const uint8_t* m = at(outlined, 22 + x, y);  // the mask: black text on white
      const uint8_t* c = at(outlined, x, y);
      if (m[0] == 0 && c[2] == 0) ++black_ring;  // the outline is opaque and black
    }
  EXPECT_GT(coloured, 20);
  EXPECT_GT(black_ring, 10);
}

// Sizes are the script's own, up to INT_MAX: a picture beyond the cap is not made, and a
// font cell no picture could hold draws nothing (and is never rasterised) while the pen
// still moves by its pitch.
TEST_F(StringImageTest, HugeSizesGiveNoPictureOrDrawNothing) {
  text_window.shadow = 0;
  Surface wide;
  StringImageRequest r = request("ab", 0);
  r.cell_width = INT_MAX;
  render_string_image(wide, r);
  EXPECT_FALSE(wide.has_picture());
  for (int style : {0, 1}) {
    // A pitch of -999999999 over four letters leaves a cell of 1 pixel.
    StringImageRequest huge_font = request("abcd", style);
    huge_font.cell_width = 1000000000, huge_font.cell_height = 8;
    huge_font.spacing = -1999999999;
    Surface s;
    render_string_image(s, huge_font);
    ASSERT_TRUE(s.has_picture()) << style;
    ASSERT_EQ(s.dib.width, 4);
    ASSERT_EQ(s.dib.height, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(at(s, x, y)[0], x % 2 ? 255 : 0) << x << "," << y;
  }
}

}  // namespace

}  // namespace tavorin

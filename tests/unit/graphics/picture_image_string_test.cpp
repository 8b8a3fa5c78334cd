// Image strings: what each tag, cell part, filter block and text sprite parses to, and
// which strings are refused.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/image_string.h"
#include "graphics/surface.h"

namespace tavorin {

namespace {

// The defaults describe a string without a cell part: one cell, time 0, no list of times,
// animation 0. A row names the later fields only when its text sets them.
struct TagCase {
  const char* text;
  int mode;
  const char* file;
  int cells = 1;
  int time = 0;
  std::vector<int> times = {};
  int anim = 0;
};

// A list in angle brackets fills `times` and leaves the single time at -1. Animation 3 replaces
// the time: the `:c/4,100,3` row expects 0xFFFFFF, not 100. The rows with no tag or an unknown
// letter expect TRANS_COPY because the test passes that as the default mode.
const TagCase kTagCases[] = {
    {":a;bg\\x.bmp", TRANS_ALPHA, "bg\\x.bmp"},
    {":a/3,100,0;btn.bmp", TRANS_ALPHA, "btn.bmp", 3, 100},
    {":l/2,<50,200>,2;x.bmp", TRANS_LEFT_TOP, "x.bmp", 2, -1, {50, 200}, 2},
    {":c/4,100,3;x.bmp", TRANS_COPY, "x.bmp", 4, 0xFFFFFF, {}, 3},
    {":r/2,<7;8>,1;x.bmp", TRANS_RIGHT_TOP, "x.bmp", 2, -1, {7, 8}, 1},
    // Characters after cells and time up to the comma, and before `/` or `;`, are skipped.
    {":a xyz/3ab,100ms,1 tail;x.bmp", TRANS_ALPHA, "x.bmp", 3, 100, {}, 1},
    {": \ta;x.bmp", TRANS_ALPHA, "x.bmp"},
    {":a/0,10,0;x.bmp", TRANS_ALPHA, "x.bmp", 1, 10},  // no cell count below 1
    {":q;x.bmp", TRANS_COPY, "x.bmp"},                 // an unknown letter keeps the default
    {"x.bmp", TRANS_COPY, "x.bmp"},
    {"<B200>:c;x.bmp", TRANS_COPY, "x.bmp"},
    {"bg/x.bmp", TRANS_COPY, "bg/x.bmp"},
};

}  // namespace

// ASSERT_EQ on the error ends the test at the first refused string, since the tag fields mean
// little after a refusal; the scoped trace names the string.
TEST(ImageStringTest, TagsGiveModesCellsAndFileNames) {
  for (const TagCase& c : kTagCases) {
    SCOPED_TRACE(c.text);
    const ImageStringParse p = parse_image_string(c.text, TRANS_COPY);
    ASSERT_EQ(p.error, ImageStringError::None);
    EXPECT_EQ(p.tag.trans_mode, c.mode);
    EXPECT_EQ(p.tag.file_name, c.file);
    EXPECT_EQ(p.tag.cell_count, c.cells);
    EXPECT_EQ(p.tag.cell_time, c.time);
    EXPECT_EQ(p.tag.cell_times, c.times);
    EXPECT_EQ(p.tag.anim_mode, c.anim);
  }
}

TEST(ImageStringTest, KeysMasksAndPlaceholders) {
  // The three channels differ, so a swapped pair of them would show.
  ImageStringParse p = parse_image_string(":#ff8001;x.bmp", TRANS_COPY);
  EXPECT_EQ(p.tag.trans_mode, TRANS_COLOR);
  EXPECT_EQ(p.tag.key_red, 0xff);
  EXPECT_EQ(p.tag.key_green, 0x80);
  EXPECT_EQ(p.tag.key_blue, 0x01);

  p = parse_image_string(":!12/2,50,0;x.bmp", TRANS_COPY);
  EXPECT_EQ(p.tag.trans_mode, TRANS_COLOR);
  EXPECT_EQ(p.tag.key_index, 12);
  EXPECT_EQ(p.tag.cell_count, 2);

  // The default passed here is TRANS_LEFT_TOP, so the TRANS_COPY expected below shows that the
  // mask tag sets the mode itself.
  p = parse_image_string(":mmask\\m.bmp;x.bmp", TRANS_LEFT_TOP);
  EXPECT_TRUE(p.tag.has_mask);
  EXPECT_EQ(p.tag.mask_file, "mask\\m.bmp");
  EXPECT_EQ(p.tag.trans_mode, TRANS_COPY);
  EXPECT_EQ(p.tag.file_name, "x.bmp");

  // The mask name ends at `/` as well as at `;`, so the cell part does not become part of the
  // name.
  p = parse_image_string(":mm.bmp/1,0,0;x.bmp", TRANS_LEFT_TOP);
  EXPECT_EQ(p.tag.mask_file, "m.bmp");

  // A leading `*` keeps the whole string as the file name: the `:a;` inside it is not read as a
  // tag.
  p = parse_image_string("*7:a;x", TRANS_COPY);
  EXPECT_TRUE(p.tag.layer_placeholder);
  EXPECT_EQ(p.tag.file_name, "*7:a;x");
}

TEST(ImageStringTest, FilterBlocks) {
  // A colour that the block does not give stays -1, which keeps it apart from a given 0.
  ImageStringParse p = parse_image_string("<B200>:c;x.bmp", TRANS_COPY);
  EXPECT_EQ(p.tag.filters.brightness, 200);
  EXPECT_EQ(p.tag.filters.red, -1);

  // Letters count in either case, and the numbers go to them in order. The `b` inside `rGb` takes
  // 30 as blue, while the `b` standing alone sets the brightness to 5. The comma before `>` is
  // accepted.
  p = parse_image_string("<rGb10,20,30 b5,>x.bmp", TRANS_COPY);
  EXPECT_EQ(p.tag.filters.red, 10);
  EXPECT_EQ(p.tag.filters.green, 20);
  EXPECT_EQ(p.tag.filters.blue, 30);
  EXPECT_EQ(p.tag.filters.brightness, 5);
  EXPECT_EQ(p.tag.file_name, "x.bmp");
}

TEST(ImageStringTest, TextSprites) {
  // Each colour makes one cell, so two colours give cell_count 2. What follows the last colour is
  // the text and lands in file_name.
  ImageStringParse p = parse_image_string(":s/24,24,2;#ffffff#ffff00Start", TRANS_COPY);
  ASSERT_EQ(p.error, ImageStringError::None);
  EXPECT_TRUE(p.tag.text_sprite);
  EXPECT_TRUE(p.tag.sprite_size);
  EXPECT_EQ(p.tag.sprite_width, 24);
  EXPECT_EQ(p.tag.sprite_height, 24);
  EXPECT_EQ(p.tag.sprite_spacing, 2);
  EXPECT_EQ(p.tag.sprite_colours, (std::vector<int>{0xffffff, 0xffff00}));
  EXPECT_EQ(p.tag.cell_count, 2);
  EXPECT_EQ(p.tag.cell_time, 0xFFFFFF);
  EXPECT_EQ(p.tag.anim_mode, 3);
  EXPECT_EQ(p.tag.trans_mode, TRANS_ALPHA);
  EXPECT_EQ(p.tag.file_name, "Start");

  // A negative width is kept as it is, `16x` reads as 16, and the fourth number goes to
  // sprite_extra. A text of `$12` gives the variable number 12.
  p = parse_image_string(":s/-3,16x,0,1 ;#000000$12", TRANS_COPY);
  EXPECT_EQ(p.tag.sprite_width, -3);
  EXPECT_EQ(p.tag.sprite_height, 16);
  EXPECT_EQ(p.tag.sprite_extra, 1);
  EXPECT_EQ(p.tag.sprite_variable, 12);

  // Without a size the first colour follows the `s`; at most 11 colours are read.
  p = parse_image_string(
      ":s#111111#222222#333333#444444#555555#666666#777777#888888#999999#aaaaaa#bbbbbb#ccccccX",
      TRANS_COPY);
  // Twelve colours are given. The twelfth is left in the text with its `#`, and sprite_variable
  // stays -1 because the text does not name a variable.
  EXPECT_FALSE(p.tag.sprite_size);
  EXPECT_EQ(p.tag.sprite_colours.size(), 11u);
  EXPECT_EQ(p.tag.file_name, "#ccccccX");
  EXPECT_EQ(p.tag.sprite_variable, -1);
}

TEST(ImageStringTest, MalformedStringsAreRefused) {
  // Tag covers parts that are cut short or lack their `;` or `>`, and a block with fewer numbers
  // than letters. Colour means that a `#` was found but six hex digits did not follow.
  // SpriteColour means that an `s` without a size had no `#` behind it.
  const std::pair<const char*, ImageStringError> cases[] = {
      {":a/3,100", ImageStringError::Tag},
      {":c x.bmp", ImageStringError::Tag},
      {"<RG100,0,0>:c;x.bmp", ImageStringError::Tag},
      {"<RGB1,2>x.bmp", ImageStringError::Tag},
      {"<B200", ImageStringError::Tag},
      {"<X1>x.bmp", ImageStringError::Tag},
      {":l/2,<50,200", ImageStringError::Tag},
      {":l/2,<50,", ImageStringError::Tag},
      {":a/3", ImageStringError::Tag},
      {":", ImageStringError::Tag},
      {":mmask", ImageStringError::Tag},
      {":s/24,24", ImageStringError::Tag},
      {":s/24,24,2#fff", ImageStringError::Tag},
      {":#12345g;x.bmp", ImageStringError::Colour},
      {":s#12;x", ImageStringError::Colour},
      {":s;Start", ImageStringError::SpriteColour},
      {":sStart", ImageStringError::SpriteColour},
  };
  for (auto [text, error] : cases)
    EXPECT_EQ(parse_image_string(text, TRANS_COPY).error, error) << text;
}

}  // namespace tavorin

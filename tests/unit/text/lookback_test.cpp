// The lookback log's pages: what the printer puts in them, when they are committed, how
// many are kept, and how they read back.
#include "text/lookback.h"
#include "text/log_picture.h"
#include "text/lookback_hooks.h"
#include "text/printer_state.h"
#include "text_fixture.h"

namespace tavorin {

namespace {

class LookbackTest : public TextTest {
 protected:
  static std::string page(int n) {
    std::string text;
    EXPECT_TRUE(read_page(n, text)) << n;
    return platform::sjis_to_utf8(text);
  }
};

TEST_F(LookbackTest, APageIsCommittedWhenItIsClearedAndOnlyOnce) {
  print(sj("あい\\うえ/"));
  EXPECT_EQ(lookback.page_count(), 1);
  EXPECT_EQ(page(1), "あい");
  EXPECT_EQ(page(0), "うえ");
  lookback_commit_page();
  lookback_commit_page();  // nothing printed since: nothing more is kept
  EXPECT_EQ(lookback.page_count(), 2);
  EXPECT_EQ(page(1), "うえ");
  EXPECT_EQ(page(0), "");
  clear_text_page();
  lookback_commit_page();  // an empty page is not kept
  EXPECT_EQ(lookback.page_count(), 2);
}

// Line feeds at new lines, one full-width space per indent column after a wrap, and
// ruby groups with their marks.
TEST_F(LookbackTest, APageHoldsItsLinesIndentsAndRuby) {
  text_window.columns = 4;
  printer.indent = 1;
  print(sj("一二三四五"));  // the end of a text line starts a new line
  print(sj("(漢字/かんじ)/"));
  EXPECT_EQ(page(0), "一二三四\n　五\n(漢字/かんじ)");
}

TEST_F(LookbackTest, OnlyTheNewestPagesAreKept) {
  lookback.max_pages = 3;
  for (const char* text : {"一\\", "二\\", "三\\", "四\\", "五\\"}) print(sj(text));
  ASSERT_EQ(lookback.page_count(), 3);
  EXPECT_EQ(page(1), "五");
  EXPECT_EQ(page(3), "三");
  std::string none = "x";
  EXPECT_FALSE(read_page(4, none));
  EXPECT_EQ(none, "");
  EXPECT_FALSE(read_page(-1, none));  // before the oldest there is nothing either
}

TEST_F(LookbackTest, NothingIsKeptWhileRecordingIsOff) {
  lookback.lookback_on = false;
  print(sj("あ\\い/"));
  EXPECT_EQ(lookback.page_count(), 0);
  EXPECT_EQ(page(0), "");
  lookback.lookback_on = true;
  print(sj("う/"));
  EXPECT_EQ(page(0), "う");
}

// Cells of the window's page, two pixels more each way and one more for the shadow: per
// colour the text on black, then the mask, black text on white.
TEST_F(LookbackTest, ALogPictureHasACellPairPerColour) {
  text_window.columns = 20;
  text_window.pitch_x = 26;
  text_window.lines = 2;
  text_window.pitch_y = 28;
  text_window.shadow = 1;
  text_window.shadow_offset_set = false;
  Surface picture;
  build_log_picture(picture, sj("■"), {0xFF0000, 0x00FF00});
  ASSERT_EQ(picture.dib.width, 2092);
  ASSERT_EQ(picture.dib.height, 58);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = picture.dib.pixels.data() + row_offset(picture.dib, y) + 3 * x;
    return p[2] << 16 | p[1] << 8 | p[0];
  };
  EXPECT_EQ(pixel(13, 13), 0xFF0000);
  EXPECT_EQ(pixel(522, 57), 0x000000);
  EXPECT_EQ(pixel(523 + 13, 13), 0x000000);
  EXPECT_EQ(pixel(523 + 522, 57), 0xFFFFFF);
  EXPECT_EQ(pixel(2 * 523 + 13, 13), 0x00FF00);
  EXPECT_EQ(pixel(3 * 523 + 13, 13), 0x000000);
  EXPECT_EQ(pixel(3 * 523 + 100, 40), 0xFFFFFF);
  surface_free(picture);
}

}  // namespace

}  // namespace tavorin

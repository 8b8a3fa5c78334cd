// Save files byte for byte: what the engine writes for a known state, compared with a file
// built from the format's field table; and a hand-built file loaded back field by field.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "platform/bmp_file.h"
#include "save_file_builder.h"

namespace tavorin {

namespace {

std::string sj(const std::string& utf8) { return platform::utf8_to_sjis(utf8); }

// The offset, in the Shift-JIS script, just after `what`.
int offset_after(const std::string& utf8_script, const std::string& what) {
  std::string bytes = sj(utf8_script);
  return static_cast<int>(bytes.find(sj(what)) + sj(what).size());
}

class SaveFileTest : public GameFolderTest {
 protected:
  void picture(const std::string& name, int w, int h, uint32_t rgb) const {
    write(name, platform::bmp24_file(w, h, [rgb](int, int) { return rgb; }));
  }
};

TEST_F(SaveFileTest, AFreshRunSavesTheStartValues) {
  script("*define\ngame\n*start\nsavegame 1\nend\n");
  ASSERT_EQ(play().status, 0);
  BuiltSave expected;
  expected.line = 3;
  EXPECT_TRUE(same_bytes(read("save1.dat"), expected.file()));
  EXPECT_FALSE(exists("save1.ss"));
  // The picture of the screen goes beside the file, not into it.
  EXPECT_TRUE(exists("save1.png"));
}

// Every part of the state that a script can set, saved from the second ':' of a line
// inside a subroutine, after two committed pages.
const char* const kKnownState =
    "*define\n"
    "dim ?0[2]\n"
    "dim ?1[1][1]\n"
    "game\n"
    "*start\n"
    "setwindow 30,40,20,10,20,22,2,4,0,0,1,#336699,10,20,500,400\n"
    "windoweffect 10,300\n"
    "setcursor 1,\"cur1.bmp\",5,6\n"
    "abssetcursor 0,\"cur0.bmp\",300,200\n"
    "bg #102030,1\n"
    "ld c,\":c;stand.bmp\",1\n"
    "lsp 12,\":c;sprite.bmp\",100,120\n"
    "lsph 999,\":c;sprite.bmp\",-5,7\n"
    "logsp 40,\"ログ\",1,2\n"
    "mov %5,-7:mov $6,\"文字\":mov %199,199\n"
    "mov ?0[1],11:mov ?1[1][0],21\n"
    "bar 3,50,10,20,30,40,100,#ff0000\n"
    "prnum 99,42,1,2,3,4,#00ff80\n"
    "monocro #102030\n"
    "nega 2\n"
    "erasetextwindow 2\n"
    "rubyon 12,13,\"明朝\"\n"
    "lookbackoff\n"
    "lookbackon\n"
    "#ff8000あいう\\\n"
    "えお\\\n"
    "gosub *sub\n"
    "end\n"
    "*sub\n"
    "mov %7,1:mov %8,2:savegame 1\n"
    "return\n";

TEST_F(SaveFileTest, AKnownStateByteForByte) {
  script(kKnownState);
  picture("stand.bmp", 40, 100, 0x00ff00);
  picture("sprite.bmp", 20, 10, 0x0000ff);
  ASSERT_EQ(play().status, 0);

  BuiltSave e;
  e.text_x = 30;
  e.text_y = 40;
  e.columns = 20;
  e.lines = 10;
  e.font_w = 20;
  e.font_h = 22;
  e.pitch_x = 22;
  e.pitch_y = 26;
  e.speed = 0;
  e.bold = 0;
  e.shadow = 1;
  e.win_color = 0x336699;
  e.win_x1 = 10, e.win_y1 = 20, e.win_x2 = 500, e.win_y2 = 400;
  e.effect = 10;
  e.effect_ms = 300;
  e.cursor_image[1] = "cur1.bmp";
  e.cursor_x[1] = 5, e.cursor_y[1] = 6;
  e.cursor_image[0] = "cur0.bmp";
  e.cursor_relative[0] = 0;
  e.cursor_x[0] = 300, e.cursor_y[0] = 200;
  e.background = "#102030";
  // Centred on x 320 and standing on the bottom of the screen.
  e.standing[1] = ":c;stand.bmp";
  e.standing_x[1] = 300;
  e.standing_y[1] = 380;
  e.sprites[12] = {":c;sprite.bmp", 100, 120, 1, 0};
  e.sprites[999] = {":c;sprite.bmp", -5, 7, 0, 0};
  e.sprites[40] = {"", 1, 2, 1, 0};  // a log sprite keeps no name
  e.numbers = {{5, -7}, {199, 199}, {7, 1}, {8, 2}};
  e.strings = {{6, sj("文字")}};
  e.arrays = {{0, 11, 0}, {0, 0, 21, 0}};
  e.erase_mode = 1;
  e.erase_keep_standing = 1;
  e.ruby_on = 1, e.ruby_w = 12, e.ruby_h = 13;
  e.ruby_face = sj("明朝");
  e.red = 255, e.green = 128, e.blue = 0;
  e.call_stack = {offset_after(kKnownState, "gosub *sub")};
  e.pages = {sj("あいう"), sj("えお")};
  e.bars[3] = {50, 10, 20, 30, 40, 100, 0xff0000};
  e.number_displays[99] = {42, 1, 2, 3, 4, 0x00ff80};
  e.monocro = 1, e.mono_red = 0x10, e.mono_green = 0x20, e.mono_blue = 0x30;
  e.nega = 2;
  e.line = 29;
  e.colons = 2;
  EXPECT_TRUE(same_bytes(read("save1.dat"), e.file()));
}

// With snapshots off, every slot saved gets the last snapshot, with the log as the first
// save of it found it.
TEST_F(SaveFileTest, OneSnapshotSavesTheSameBytesEverywhere) {
  script("*define\ngame\n*start\nsaveoff\nあ\\\nsavegame 1\nい\\\nsavegame 2\nend\n");
  ASSERT_EQ(play().status, 0);
  EXPECT_TRUE(same_bytes(read("save1.dat"), read("save2.dat")));
}

// A hand-built file: the run resumes after the second ':' of its line, with every field
// back. The text it prints shows the variables; the save after it, taken from the
// snapshot the load ended with, shows that nothing else changed either.
TEST_F(SaveFileTest, AHandBuiltFileLoadsEveryField) {
  script(
      "*define\n"
      "dim ?0[1]\n"
      "game\n"
      "*start\n"
      "loadgame 3\n"
      "end\n"
      "mov %1,100:mov %2,200:%1と%2と$3の?0[1]@\n"
      "savegame 4\n"
      "end\n");
  picture("sprite.bmp", 20, 10, 0x0000ff);
  BuiltSave s;
  s.numbers = {{1, 5}, {2, 6}};
  s.strings = {{3, sj("文")}};
  s.arrays = {{0, 9}};
  s.sprites[7] = {":c;sprite.bmp", 30, 40, 1, 0};
  s.background = "white";
  s.text_x = 50;
  s.columns = 12;
  s.win_color = 0x102030;
  s.pages = {sj("一"), sj("二")};
  s.call_stack = {5, 3, 10, 1, -6};  // a subroutine's return, then a loop frame
  s.line = 6;
  s.colons = 2;
  write("save3.dat", s.file());
  EngineRun run = play();
  ASSERT_EQ(run.status, 0) << error_of(run);
  ASSERT_EQ(texts_of(run).size(), 1u);
  EXPECT_EQ(texts_of(run)[0], "５と６と文の９@");
  EXPECT_TRUE(same_bytes(read("save4.dat"), s.file()));
}

// Without them the fields from the menu's text speed on follow the text mode at once: a
// save of what was loaded shows each of them in its place.
TEST_F(SaveFileTest, AFileOfVersionZeroHasNoDisplayBlocks) {
  script("*define\ngame\n*start\nloadgame 1\nend\nmov %9,1:savegame 2\nend\n");
  BuiltSave s;
  s.version = 0;
  s.menu_speed_index = 2;
  s.lookback_on = 0;
  s.effect_speed = 1;
  s.ruby_face = sj("版");
  s.line = 5;
  s.colons = 1;
  write("save1.dat", s.file());
  EngineRun run = play();
  ASSERT_EQ(run.status, 0) << error_of(run);
  BuiltSave resaved = s;
  resaved.version = 1;
  EXPECT_TRUE(same_bytes(read("save2.dat"), resaved.file()));
}

}  // namespace

}  // namespace tavorin

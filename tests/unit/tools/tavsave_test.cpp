// tools/tavsave run as an author runs it on a save file: the fields by name, the saved
// statement found in the game's script, and where a damaged file breaks.
#include "../persistence/save_file_builder.h"
#include "platform/text_encoding.h"
#include "tool_run.h"

namespace tavorin {

namespace {

using Tavsave = ToolTest;

bool has(const std::string& out, const std::string& text) {
  return out.find(text) != std::string::npos;
}

const char* const kGame =
    "*define\n"
    "dim ?0[2]\n"
    "game\n"
    "*start\n"
    "mov %1,2:savegame 1\n"
    "end\n";

BuiltSave a_save() {
  BuiltSave s;
  s.numbers = {{1, 2}, {150, -9}};
  s.strings = {{3, platform::utf8_to_sjis("文字")}};
  s.sprites[12] = {"a.bmp", 10, 20, 1, 0};
  s.background = "#102030";
  s.midi = "song.mid";
  s.arrays = {{0, 5, 0}};
  s.pages = {platform::utf8_to_sjis("一ページ\n二行目")};
  s.call_stack = {30};
  s.line = 4;
  s.colons = 1;
  return s;
}

TEST_F(Tavsave, PrintsTheFieldsByName) {
  write("game/0.txt", platform::utf8_to_sjis(kGame));
  write("save1.dat", a_save().file());
  ToolRun r = run("tavsave", "--game game save1.dat");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_TRUE(has(r.out, "position: line 4 of the script (counted from 0), after 1 ':'")) << r.out;
  EXPECT_TRUE(has(r.out, "0.txt:5: \"savegame 1\"")) << r.out;
  EXPECT_TRUE(has(r.out, "background = \"#102030\"")) << r.out;
  EXPECT_TRUE(has(r.out, "sprite 12 = \"a.bmp\" at (10, 20), visible, cell 0")) << r.out;
  EXPECT_TRUE(has(r.out, "%1 = 2")) << r.out;
  EXPECT_TRUE(has(r.out, "%150 = -9")) << r.out;
  EXPECT_TRUE(has(r.out, "$3 = \"文字\"")) << r.out;
  EXPECT_TRUE(has(r.out, "array 0 (in declaration order), element 1 = 5")) << r.out;
  EXPECT_TRUE(has(r.out, "call_stack (1 entries, from the bottom): 30")) << r.out;
  EXPECT_TRUE(has(r.out, "midi = \"song.mid\"")) << r.out;
  EXPECT_TRUE(has(r.out, "page 1 = \"一ページ\\n二行目\"")) << r.out;
  EXPECT_FALSE(has(r.out, "%2 = ")) << r.out;  // variables at 0 are left out
}

TEST_F(Tavsave, NamesTheFieldWhereADamagedFileBreaks) {
  write("game/0.txt", platform::utf8_to_sjis(kGame));
  std::string file = a_save().file();
  // Eight ints and two empty strings, then two ints and an empty string: text_x begins
  // at byte 43. The file is cut two bytes into it.
  write("cut.dat", file.substr(0, 45));
  ToolRun cut = run("tavsave", "--game game cut.dat");
  EXPECT_EQ(cut.status, 1);
  EXPECT_TRUE(has(cut.out, "the file ends in text_x at byte 43")) << cut.out;

  BuiltSave bad = a_save();
  bad.call_stack = {1 << 24};  // no statement of the script is there
  write("bad.dat", bad.file());
  ToolRun damaged = run("tavsave", "--game game bad.dat");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_TRUE(has(damaged.out, "damaged: call_stack holds what no saved game can")) << damaged.out;

  EXPECT_EQ(run("tavsave", "").status, 2);
  EXPECT_EQ(run("tavsave", "missing.dat").status, 1);
}

}  // namespace

}  // namespace tavorin

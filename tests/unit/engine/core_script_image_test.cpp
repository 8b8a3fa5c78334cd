// Loading the script: which files make the image, the header line, labels, and where
// an error is reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "both_paths.h"
#include "engine/byte_search.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "engine/script_keys.h"
#include "platform/text_encoding.h"
#include "shell/app.h"
#include "test_game.h"

namespace tavorin {

namespace {

using Texts = std::vector<std::string>;

// The key is applied to the Shift-JIS bytes, after the conversion. XOR with the same key undoes
// itself, so this is also how such a file is decoded.
std::string encoded(const std::string& utf8, uint8_t key) {
  std::string bytes = platform::utf8_to_sjis(utf8);
  for (char& c : bytes) c = static_cast<char>(c ^ key);
  return bytes;
}

// The text is the only thing the script shows, so run.texts tells which of several competing files
// was loaded.
const std::string kGameSaying(const char* text) {
  return "*define\ngame\n*start\n" + std::string(text) + "\nend\n";
}

TEST(ScriptSource, NumberedFilesWinOverTheEncodedFiles) {
  TestGame game;
  game.write("0.txt", kGameSaying("あ"));
  game.write_bytes("tavotxt.dat", encoded(kGameSaying("い"), kDatScriptKey));
  EXPECT_EQ(game.run().texts, Texts{"あ"});
}

// The first run has the .dat file alone and proves that it loads. The .zat file then joins it in
// the same folder, so the changed text can only come from precedence.
TEST(ScriptSource, TheZatFileWinsOverTheDatFile) {
  TestGame game;
  game.write_bytes("tavotxt.dat", encoded(kGameSaying("い"), kDatScriptKey));
  EXPECT_EQ(game.run().texts, Texts{"い"});
  game.write_bytes("tavotxt.zat", encoded(kGameSaying("う"), kZatScriptKey));
  EXPECT_EQ(game.run().texts, Texts{"う"});
}

// 00.txt fills slot 0 because no 0.txt exists, while 3.txt and 03.txt compete for slot 3 and only
// い is shown. The empty slots between do not end the search, so 12.txt is still joined. Its 0x1A
// ends the text before お.
TEST(ScriptSource, FilesJoinInSlotOrderAndPlainNamesWinOverZeroPadded) {
  TestGame game;
  game.write("00.txt", "*define\ngame\n*start\nあ\n");
  game.write("3.txt", "い\n");
  game.write("03.txt", "う\n");
  game.write("12.txt",
             "え\r\nend\r\n\x1a"
             "お\n");
  EXPECT_EQ(game.run().texts, (Texts{"あ", "い", "え"}));
}

// Files with a hole: as large as a script may not be, at no cost.
void write_sparse(const TestGame& game, const std::string& name, uintmax_t size) {
  // The file has to exist before resize_file can extend it. The added range reads as zeros and
  // takes up no disk blocks where the file system supports holes.
  game.write_bytes(name, "");
  std::filesystem::resize_file(game.folder() + "/" + name, size);
}

// In the second row the two halves make exactly one gibibyte, which is not yet too much; the few
// bytes of 0.txt take the sum over the limit. The error then names 0.txt, not one of the large
// files.
TEST(ScriptSource, ScriptFilesOverAGibibyteTogetherAreRefusedBeforeTheyAreRead) {
  constexpr uintmax_t kGibibyte = uintmax_t(1) << 30;
  const struct {
    const char* what;
    std::vector<std::pair<const char*, uintmax_t>> large;
    const char* file;
  } cases[] = {
      {"one file", {{"0.txt", kGibibyte + 1}}, "0.txt"},
      {"the files together", {{"1.txt", kGibibyte / 2}, {"2.txt", kGibibyte / 2}}, "0.txt"},
      {"an encoded script", {{"tavotxt.dat", kGibibyte + 1}}, "tavotxt.dat"},
  };
  for (const auto& c : cases) {
    TestGame game;
    // In the first row write_sparse afterwards turns this same file into the oversized one.
    if (std::string(c.file) == "0.txt") game.write("0.txt", kGameSaying("あ"));
    for (const auto& [name, size] : c.large) write_sparse(game, name, size);
    GameRun run = game.run();
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.error.title, "スクリプトエラー") << c.what;
    EXPECT_EQ(run.error.message, "スクリプトが大きすぎます（1GBまで）。") << c.what;
    EXPECT_EQ(run.error.file, c.file) << c.what;
    EXPECT_EQ(run.error.line, 1) << c.what;
  }

  // A zero-padded file that its plain name hides is not read, and does not count.
  TestGame game;
  // An empty 5.txt still takes the slot from 05.txt. If the hidden file counted, its gibibyte plus
  // the bytes of 0.txt would be refused.
  game.write("5.txt", "");
  write_sparse(game, "05.txt", kGibibyte);
  game.write("0.txt", kGameSaying("あ"));
  EXPECT_EQ(game.run().texts, Texts{"あ"});
}

struct LocationCase {
  std::vector<std::pair<const char*, const char*>> files;
  const char* file;
  int line;
};

// The error stands on the first line of the third file.
const LocationCase kLocations[] = {
    {{{"0.txt", "*define\ngame\n*start\n"}, {"1.txt", "あ"}, {"2.txt", "bad\n"}}, "2.txt", 1},
    {{{"00.txt", "*define\ngame\n*start\n"}, {"01.txt", "あ"}, {"02.txt", "bad\n"}}, "02.txt", 1},
    {{{"0.txt", "*define\ngame\n*start\n"}, {"1.txt", "あ\nい\n"}, {"5.txt", "\nbad\n"}},
     "5.txt",
     2},
};

TEST(ErrorLocation, NamesTheNumberedFileAndItsLine) {
  for (const LocationCase& c : kLocations) {
    TestGame game;
    for (auto& [name, text] : c.files) game.write(name, text);
    GameRun run = game.run();
    EXPECT_EQ(run.error.message, "不正な命令\"bad\"です。");
    EXPECT_EQ(run.error.file, c.file);
    EXPECT_EQ(run.error.line, c.line);
  }
}

TEST(ErrorLocation, AnEncodedScriptCountsLinesFromItsStart) {
  TestGame game;
  game.write_bytes("tavotxt.dat", encoded("*define\ngame\n*start\nあ\nbad\n", kDatScriptKey));
  GameRun run = game.run();
  EXPECT_EQ(run.error.file, "tavotxt.dat");
  EXPECT_EQ(run.error.line, 5);
  EXPECT_NE(run.box.find("tavotxt.dat line:5\n"), std::string::npos);
}

// The excerpt stops where the comma was expected, after "%0 ", so the word bad is not in it.
// *start is three lines up and is left out.
TEST(ErrorBox, ShowsTheTwoLinesBeforeAndTheLineUpToThePosition) {
  TestGame game;
  GameRun run = game.run_script_text("*define\ngame\n*start\nあ\nい\nmov %0 bad\n");
  EXPECT_EQ(run.box,
            "コンマが必要なところにコンマが有りません。\n\n0.txt line:6\n"
            "\n|あ\n|い\n>mov %0 ");
}

// The bar and the arrow each follow a line break, so the first line of the image appears without
// either.
TEST(ErrorBox, StartsAtTheImageWhenFewerThanThreeLinesPrecede) {
  TestGame game;
  GameRun run = game.run_script_text("*define\nbad\n");
  EXPECT_EQ(run.box, "不正な命令\"bad\"です。\n\n0.txt line:2\n*define\n>bad");
}

// Running off the end of the script: the position lies behind every file.
TEST(ErrorBox, ShowsTheMessageAloneWhereThePositionLiesInNoFile) {
  TestGame game;
  GameRun run = game.run_script_text("*define\ngame\n*start\nあ\n");
  EXPECT_EQ(run.error.message, "ファイルの終端に達しました。");
  EXPECT_EQ(run.box, "ファイルの終端に達しました。");
}

// The comment line has 152 one-byte characters (the semicolon, the a and 150 x) and then two-byte
// ones. 24 of those fill it to 152 + 48 = 200 bytes.
TEST(ErrorBox, CutsVeryLongLinesAtACharacterBoundary) {
  TestGame game;
  std::string long_line = "a" + std::string(150, 'x');
  for (int i = 0; i < 100; ++i) long_line += "あ";
  GameRun run = game.run_script_text("*define\n;" + long_line + "\nbad\n");
  size_t start = run.box.find(";");
  size_t end = run.box.find("\n>bad");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // The box is UTF-8, where あ takes three bytes, so the length is measured after going back to
  // Shift-JIS.
  std::string shown = platform::utf8_to_sjis(run.box.substr(start, end - start));
  EXPECT_EQ(shown.size(), 200u);
}

struct HeaderCase {
  const char* first_line;
  int width, height, border;
};

// A row without a mode expects 640 by 480, and one without a value expects a border of 200. Values
// are held to 0 … 4096: -5 gives 0, and a number too large for an int gives 4096.
const HeaderCase kHeaders[] = {
    {";mode800,value500", 800, 600, 500}, {";mode400", 400, 300, 200},
    {";mode320", 320, 240, 200},          {";value300", 640, 480, 300},
    {";value  -5", 640, 480, 0},          {";value99999999999", 640, 480, 4096},
    {";mode640,value300", 640, 480, 200}, {"; just a comment", 640, 480, 200},
};

TEST(ScriptHeader, SetsTheScreenAndTheFirstGlobalVariable) {
  for (const HeaderCase& c : kHeaders) {
    TestGame game;
    game.run_script_text(std::string(c.first_line) + "\n*define\ngame\n*start\nend\n");
    EXPECT_EQ(program.ScreenWidth, c.width) << c.first_line;
    EXPECT_EQ(program.ScreenHeight, c.height) << c.first_line;
    EXPECT_EQ(script.GlobalBorder, c.border) << c.first_line;
    // script is global and outlives the TestGame, so the 500 of the first row could otherwise
    // reach the next rows, which name no value and expect 200.
    script.GlobalBorder = 200;
  }
}

// The five labels are define, start, start_2, a and b. A label may follow another on the same
// line, as *b does, but not other text or a semicolon, so c and d are not found. Names are stored
// in lower case, and the position lies behind the name and the blank after it.
TEST(Labels, AreFoundInAnyCaseWhereTheirLineBegins) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\ngame\n*start\ngoto *Start_2\n  *START_2 ;here\n*a *b\nあ\nx *c\n;*d\n");
  EXPECT_EQ(run.texts, Texts{"あ"});
  ASSERT_EQ(script.LabelTable.size(), 5u);
  EXPECT_EQ(script.LabelTable[2].name, "start_2");
  EXPECT_EQ(script.ScriptImage.substr(script.LabelTable[2].position, 5), ";here");
  EXPECT_EQ(script.LabelTable[3].name, "a");
  EXPECT_EQ(script.LabelTable[4].name, "b");
  EXPECT_EQ(find_label("c"), -1);
  EXPECT_EQ(find_label("d"), -1);
}

TEST(Labels, NamesMayHave254CharactersButNot255) {
  TestGame game;
  std::string ok(254, 'l');
  GameRun run =
      game.run_script_text("*define\ngame\n*start\ngoto *" + ok + "\nend\n*" + ok + "\nあ\nend\n");
  EXPECT_EQ(run.texts, Texts{"あ"});
  std::string too_long(255, 'l');
  run = game.run_script_text("*define\ngame\n*" + too_long + "\n");
  EXPECT_EQ(run.error.title, "命令エラー");
  EXPECT_EQ(run.error.message, "長すぎるトークンです:" + too_long);
}

TEST(Labels, AreLimitedToTenThousand) {
  std::string script = "*define\ngame\n*start\nend\n";
  // With *define and *start these make exactly 10000 labels, which still load. The one appended
  // below is number 10001.
  for (int i = 0; i < 9998; ++i) script += "*l" + std::to_string(i) + "\n";
  TestGame game;
  EXPECT_EQ(game.run_script_text(script).error.message, "");
  script += "*one_too_many\n";
  GameRun run = game.run_script_text(script);
  EXPECT_EQ(run.error.title, "エラー");
  EXPECT_EQ(run.error.message, "ラベルが5000を超えました。");
}

// The search goes 64, then 16 bytes at a time and then byte by byte: a hit in any part,
// on either byte, and at the edges of a block must be found first.
TEST(ByteSearch, FindsTheFirstOfEitherByteAnywhere) {
  on_speed_and_plain_paths([&] {
    constexpr int kSize = 150;
    for (int at : {0, 1, 15, 16, 17, 47, 63, 64, 65, 100, 127, 128, 129, 143, 144, 149}) {
      for (char wanted : {'*', '\0'}) {
        std::string bytes(kSize, 'x');
        bytes[at] = wanted;
        // The other byte is placed three further on as a decoy: a search that takes a later hit in
        // the block, or prefers one of the two bytes, returns the wrong place.
        if (at + 3 < kSize) bytes[at + 3] = wanted == '*' ? '\0' : '*';
        const char* end = bytes.data() + bytes.size();
        EXPECT_EQ(find_either(bytes.data(), end, '*', '\0') - bytes.data(), at) << at;
        // Behind the hit only the decoy is left, and it is not asked for, so the search must run
        // to the end. With at = 149 the range is empty and must also give end.
        EXPECT_EQ(find_either(bytes.data() + at + 1, end, wanted, wanted), end) << at;
      }
    }
  });
}

TEST(Labels, TheScanStopsAtANulInsideTheImage) {
  std::string text =
      "*define\ngame\n*start\nend\n*before\n" + std::string(40, ';') + '\0' + "\n*after\n";
  TestGame game;
  game.run_script_text(text);
  EXPECT_NE(find_label("before"), -1);
  EXPECT_EQ(find_label("after"), -1);
}

}  // namespace

}  // namespace tavorin

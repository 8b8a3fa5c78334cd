// The arithmetic, string, date, file and host commands.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/random.h"
#include "engine/variables.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"
#include "test_game.h"

namespace tavorin {

namespace {

// The lines are script statements for the *define block, and variable is the number of the %
// variable looked at afterwards, not always the one the statement names: "mov %0,5:getversion %%0"
// stores in %5.
struct NumberCase {
  const char* lines;
  int variable;
  int value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.lines; }

// Sums and products wrap at 32 bits: 65536 * 65536 gives 0. Division cuts toward zero, so -7 / 2
// is -3, and a remainder takes the sign of the dividend. INT_MIN is reached by a dec from
// -2147483647. Angles are in degrees and results in thousandths, so sin 30 is 500, while atoi
// stops at the int limits instead of wrapping. Strings compare as unsigned bytes, which puts あ
// after a. In the sub and div loop, 100 becomes 49, 24, 11 and then 5.
const NumberCase kNumbers[] = {
    {"getversion %0", 0, 250},
    {"mov %0,5:getversion %%0", 5, 250},
    {"mov %0,5:add %0,3", 0, 8},
    {"mov %0,2147483647:add %0,1", 0, INT_MIN},
    {"mov %0,5:sub %0,7", 0, -2},
    {"mov %0,-2147483647:sub %0,2", 0, INT_MAX},
    {"mov %0,5:inc %0", 0, 6},
    {"mov %0,-2147483647:dec %0:dec %0", 0, INT_MAX},
    {"mov %0,6:mul %0,-7", 0, -42},
    {"mov %0,65536:mul %0,65536", 0, 0},
    {"mov %0,-7:div %0,2", 0, -3},
    {"mov %0,-2147483647:dec %0:div %0,-1", 0, INT_MIN},
    {"mov %0,-7:mod %0,3", 0, -1},
    {"mov %0,7:mod %0,-3", 0, 1},
    {"mov %0,-2147483647:dec %0:mod %0,-1", 0, 0},
    {"sin %0,30", 0, 500},
    {"cos %0,60", 0, 500},
    {"sin %0,-30", 0, -500},
    {"tan %0,45", 0, 1000},
    {"sin %0,90", 0, 1000},
    {"cos %0,180", 0, -1000},
    {"tan %0,90", 0, INT_MIN},  // beyond int: the x86 conversion's result
    {"rnd2 %0,5,5", 0, 5},
    {"rnd %0,1", 0, 0},
    {"atoi %0,\"  -42abc\"", 0, -42},
    {"atoi %0,\"x1\"", 0, 0},
    {"atoi %0,\"+7\"", 0, 7},
    {"atoi %0,\"99999999999\"", 0, INT_MAX},
    {"atoi %0,\"-99999999999\"", 0, INT_MIN},
    {"len %0,\"あいう\"", 0, 6},
    {"len %0,\"\"", 0, 0},
    {"cmp %0,\"abc\",\"abc\"", 0, 0},
    {"cmp %0,\"abc\",\"abd\"", 0, -1},
    {"cmp %0,\"b\",\"abc\"", 0, 1},
    {"cmp %0,\"あ\",\"a\"", 0, 1},
    {"split \"12,x,-3\",\",\",%0,$0,%1", 1, -3},
    {"labelexist %0,*START", 0, 1},
    {"labelexist %0,\"*define\"", 0, 1},
    {"labelexist %0,*nowhere", 0, 0},
    // Statements run again from the same place (the loop bodies run several times): each
    // run gives what a first run gives, limits, operators and variable terms included.
    {"intlimit 1,0,25\n~add %1,10:if %1<25 jumpb", 1, 25},
    {"for %0=1 to 4\nadd %1,7 mod 4\nnext", 1, 12},
    {"for %0=1 to 4\nadd %1, 2 *3\nnext", 1, 24},
    {"for %0=1 to 4\nadd %1,-1\nnext", 1, -4},
    {"mov %1,100\nfor %0=1 to 4\nsub %1,1:div %1,2\nnext", 1, 5},
    {"for %0=1 to 4\ninc %1:inc %1:mov %3,%1\nnext", 3, 8},
    {"for %0=1 to 4\nmov %2,%0+1\nnext", 2, 5},
    {"for %0=1 to 4\nmul %1,0:add %1,%0:dec %1\nnext", 1, 3},
};

class NumberCommand : public testing::TestWithParam<NumberCase> {};

// ASSERT ends the row when the script fails, since the variable would then say nothing about the
// command.
TEST_P(NumberCommand, StoresTheDocumentedValue) {
  TestGame game;
  ASSERT_TRUE(game.run_define(GetParam().lines)) << game.error().message;
  EXPECT_EQ(vars.NumVars[GetParam().variable], GetParam().value) << GetParam().lines;
}

// Each row becomes a test of its own with a fresh TestGame, so a failing row does not keep the
// later ones from running.
INSTANTIATE_TEST_SUITE_P(Table, NumberCommand, testing::ValuesIn(kNumbers));

struct TextCase {
  const char* lines;
  int variable;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.lines; }

// Positions and lengths count Shift-JIS bytes: offset 2 and length 2 in あいう pick out い. A start
// behind the end, or a length of zero or less, gives an empty text, and a length that is too large
// is cut. split keeps empty fields, so "a,b,,c" puts c in $3, and the variable left over, $4,
// becomes empty. itoa2 writes full-width digits and a full-width minus.
const TextCase kTexts[] = {
    {"itoa $0,-120", 0, "-120"},
    {"itoa $0,-2147483647-1", 0, "-2147483648"},
    {"itoa2 $0,-120", 0, "－１２０"},
    {"itoa2 $0,0", 0, "０"},
    {"itoa2 $0,-2147483647-1", 0, "－２１４７４８３６４８"},
    {"mov $0,\"ab\":add $0,\"x\"", 0, "abx"},
    {"mid $0,\"abcdef\",2,3", 0, "cde"},
    {"mid $0,\"abcdef\",10,3", 0, ""},
    {"mid $0,\"abcdef\",2,100", 0, "cdef"},
    {"mid $0,\"abcdef\",2,0", 0, ""},
    {"mid $0,\"abcdef\",2,-1", 0, ""},
    {"mid $0,\"あいう\",2,2", 0, "い"},
    {"split \"a,b,,c\",\",\",$0,$1,$2,$3,$4", 1, "b"},
    {"split \"a,b,,c\",\",\",$0,$1,$2,$3,$4", 3, "c"},
    {"split \"a,b,,c\",\",\",$0,$1,$2,$3,$4", 4, ""},
    // ポ is 0x83 0x7C and 表 0x95 0x5C: their second bytes are never the delimiter.
    {"split \"ポ|x\", \"|\", $0 , $1", 0, "ポ"},
    {"split \"表\\x\", \"\\\", $0, $1", 1, "x"},
};

class TextCommand : public testing::TestWithParam<TextCase> {};

// String variables hold Shift-JIS, so the value is turned into UTF-8 before it is compared with
// the table's text.
TEST_P(TextCommand, StoresTheDocumentedText) {
  TestGame game;
  ASSERT_TRUE(game.run_define(GetParam().lines)) << game.error().message;
  EXPECT_EQ(str_var_utf8(GetParam().variable), GetParam().text) << GetParam().lines;
}

INSTANTIATE_TEST_SUITE_P(Table, TextCommand, testing::ValuesIn(kTexts));

TEST(StringLength, AStringVariableHoldsAtMost16MiB) {
  // "x" doubled 24 times is 16 MiB; cut by one byte and grown by one, it is again.
  const std::string sixteen_mib = "mov $0,\"x\"\nfor %1=1 to 24\nadd $0,$0\nnext\n";
  TestGame game;
  // mid from offset 1 drops one byte and leaves 16777215; the y brings it back to 16777216,
  // exactly the limit. The length it asks for is far beyond the end and is cut.
  ASSERT_TRUE(game.run_define(sixteen_mib + "mid $0,$0,1,99999999:add $0,\"y\""))
      << game.error().message;
  EXPECT_EQ(vars.StrVars[0].size(), kMaxStringBytes);
  EXPECT_EQ(vars.StrVars[0].back(), 'y');

  // The second row first copies the full string, which is allowed at exactly the limit, and shows
  // that the message names the variable being added to, not the source.
  const struct {
    const char* statement;
    int variable;
    const char* message;
  } one_byte_more[] = {
      {"add $0,\"y\"", 0, "文字列変数$0が長すぎます（16MBまで）。"},
      {"mov $7,$0:add $7,\"y\"", 7, "文字列変数$7が長すぎます（16MBまで）。"},
  };
  for (const auto& c : one_byte_more) {
    ASSERT_FALSE(game.run_define(sixteen_mib + c.statement)) << c.statement;
    EXPECT_EQ(game.error().title, "実行時エラー") << c.statement;
    EXPECT_EQ(game.error().message, c.message) << c.statement;
    EXPECT_EQ(game.error().line, 6) << c.statement;
    EXPECT_EQ(vars.StrVars[c.variable].size(), kMaxStringBytes) << "nothing was stored";
  }
}

TEST(Random, StaysInRangeAndFollowsTheSeed) {
  std::string lines;
  // The two ranges, %0 … %199 and %300 … %499, do not overlap, so each draw can be checked after
  // the run. rnd with 7 gives 0 … 6, while rnd2 includes both of its limits.
  for (int i = 0; i < 200; ++i)
    lines += "rnd %" + std::to_string(i) + ",7:rnd2 %" + std::to_string(300 + i) + ",-3,3\n";
  TestGame game;
  // A fixed seed keeps the draws from depending on how far earlier tests have moved the generator,
  // which matters for the check that both -3 and 3 turn up.
  seed_random(12345);
  ASSERT_TRUE(game.run_define(lines + "rnd %1000,100000")) << game.error().message;
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 200; ++i) {
    EXPECT_GE(vars.NumVars[i], 0);
    EXPECT_LE(vars.NumVars[i], 6);
    EXPECT_GE(vars.NumVars[300 + i], -3);
    EXPECT_LE(vars.NumVars[300 + i], 3);
    saw_low |= vars.NumVars[300 + i] == -3;
    saw_high |= vars.NumVars[300 + i] == 3;
  }
  EXPECT_TRUE(saw_low && saw_high);
  EXPECT_LE(vars.NumVars[1000], 32767);  // values come in 0 … 32767 whatever the maximum
}

TEST(Random, GeneratorGivesFifteenBitsAndRepeatsForASeed) {
  seed_random(7);
  int first[50], low_bits_or = 0, high = 0;
  for (int& v : first) {
    v = next_random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    // Each draw adds its set bits, so the 32767 expected below means that every one of the fifteen
    // bits was set at least once in the 50 draws.
    low_bits_or |= v;
    high = std::max(high, v);
  }
  EXPECT_EQ(low_bits_or, 32767);
  EXPECT_GT(high, 16383);
  // Seeding again must restart the sequence from its first value, whatever was drawn in between.
  seed_random(7);
  for (int v : first) EXPECT_EQ(next_random(), v);
}

TEST(Date, GivesTheLocalDateAndTime) {
  TestGame game;
  std::time_t before = std::time(nullptr);
  // The last line stores through %%9: %9 holds 6, so the year goes to %6. It is compared with %0
  // below to show that the indirect target works for date too.
  ASSERT_TRUE(game.run_define("date %0,%1,%2\ntime %3,%4,%5\nmov %9,6:date %%9,%7,%8"))
      << game.error().message;
  std::tm now = *std::localtime(&before);
  // tm_year counts from 1900 and tm_mon from 0, while the script gets a two-digit year and months
  // from 1.
  EXPECT_EQ(vars.NumVars[0], (now.tm_year + 1900) % 100);
  EXPECT_EQ(vars.NumVars[1], now.tm_mon + 1);
  EXPECT_EQ(vars.NumVars[2], now.tm_mday);
  EXPECT_EQ(vars.NumVars[3], now.tm_hour);  // the test would have to run across an hour to fail
  EXPECT_GE(vars.NumVars[4], 0);
  // 60 is allowed because a tm may hold a leap second.
  EXPECT_LE(vars.NumVars[5], 60);
  EXPECT_EQ(vars.NumVars[6], vars.NumVars[0]);
}

TEST(Files, CreateReadTestAndRemove) {
  TestGame game;
  // The length is given because a plain C string would end at the NUL and leave out the second
  // half. The script then uses three other spellings of the name, since file names match in any
  // case.
  game.write_bytes("Data.TXT", std::string("one\0two", 7));
  std::filesystem::create_directories(game.folder() + "/folder.txt");
  ASSERT_TRUE(game.run_define(
      "readfile $0,\"data.txt\"\nfileexist %0,\"DATA.txt\"\nfileexist %1,\"none.txt\"\n"
      "filecreate \"made.txt\"\nfileexist %2,\"made.txt\"\nfileremove \"Data.txt\"\n"
      "fileexist %3,\"folder.txt\"\n"
      "readfile $1,\"none.txt\""))
      << game.error().message;
  // Reading a file that does not exist, as the last statement does, is no error and leaves an
  // empty string.
  EXPECT_EQ(vars.StrVars[0], "one");  // the text ends at the first NUL byte
  EXPECT_EQ(vars.NumVars[0], 1);
  EXPECT_EQ(vars.NumVars[1], 0);
  EXPECT_EQ(vars.NumVars[2], 1);
  EXPECT_EQ(vars.NumVars[3], 0);  // a folder is no file
  EXPECT_TRUE(game.has_file("made.txt"));
  EXPECT_FALSE(game.has_file("Data.TXT"));
  EXPECT_EQ(vars.StrVars[1], "");
}

// The file is tried once by its absolute path and once through "../" and the folder's name; the
// second form reaches it only when both test folders lie in the same parent. A refused name does
// not stop the script, so run_define still succeeds.
TEST(Files, NamesOutsideTheGameFolderAreNotTouched) {
  TestGame outside, game;
  outside.write_bytes("keep.txt", "x");
  std::string path = outside.folder() + "/keep.txt";
  ASSERT_TRUE(game.run_define("fileremove \"" + path + "\"\nfileremove \"../" +
                              outside.folder().substr(outside.folder().rfind('/') + 1) +
                              "/keep.txt\"\n"
                              "filecreate \"../made-outside.txt\""))
      << game.error().message;
  EXPECT_TRUE(outside.has_file("keep.txt"));
  EXPECT_FALSE(game.has_file("../made-outside.txt"));
}

// Host reads go to $XDG_CONFIG_HOME; the test points it at its own folder.
class HostFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string at once, because the pointer from getenv may not survive
    // the setenv below. had_ keeps a variable that was set but empty apart from one that was not
    // set.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_ = old ? old : "";
    had_ = old != nullptr;
    setenv("XDG_CONFIG_HOME", config_.folder().c_str(), 1);
  }
  // The environment belongs to the whole process, so without this later tests would read from this
  // fixture's folder.
  void TearDown() override {
    if (had_)
      setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  // No script runs in this TestGame; it only lends its folder and write_bytes for the
  // configuration files.
  TestGame config_;
  std::string saved_;
  bool had_ = false;
};

TEST_F(HostFiles, GetregReadsThePerUserRegistryFile) {
  std::filesystem::create_directories(config_.folder() + "/tavorin");
  config_.write_bytes("tavorin/registry.ini",
                      "[Software\\Maker\\Game]\nPath = C:\\games\nName=ゲーム\n");
  TestGame game;
  // The target $%0+1 is worked out from %0 = 1 and means $2. Section and key match in any case,
  // the blanks around the equals sign are dropped, and a section that is missing gives an empty
  // string, not an error.
  ASSERT_TRUE(game.run_define(
      "mov %0,1\ngetreg $%0+1,\"software\\maker\\game\",\"path\"\n"
      "getreg $3,\"Software\\Maker\\Game\",\"Name\"\ngetreg $4,\"Software\\None\",\"Path\""))
      << game.error().message;
  EXPECT_EQ(vars.StrVars[2], "C:\\games");
  EXPECT_EQ(str_var_utf8(3), "ゲーム");
  EXPECT_EQ(vars.StrVars[4], "");
}

TEST_F(HostFiles, GetiniReadsGameFilesAndBareNamesFromTheWindowsFolder) {
  std::filesystem::create_directories(config_.folder() + "/tavorin/windows");
  config_.write_bytes("tavorin/windows/system.ini", "[Main]\nSpeed=normal\n");
  TestGame game;
  std::filesystem::create_directories(game.folder() + "/sub");
  game.write_bytes("sub/setup.ini", "[Main]\n  Speed = \"fast\"  \n[Other]\nSpeed=slow\n");
  // The same bare name also exists in the game folder with another value, so reading "normal"
  // shows that the Windows folder is asked for it. A name with a folder in it, such as
  // sub\setup.ini, is read from the game folder.
  game.write_bytes("system.ini", "[Main]\nSpeed=game folder\n");
  ASSERT_TRUE(
      game.run_define("getini $0,\"sub\\setup.ini\",\"main\",\"SPEED\"\n"
                      "getini $1,\"sub\\setup.ini\",\"Main\",\"none\"\n"
                      "getini $2,\"system.ini\",\"Main\",\"Speed\"\n"
                      "getini $3,\"absent.ini\",\"Main\",\"Speed\""))
      << game.error().message;
  EXPECT_EQ(vars.StrVars[0], "fast");
  EXPECT_EQ(vars.StrVars[1], "");
  EXPECT_EQ(vars.StrVars[2], "normal");
  EXPECT_EQ(vars.StrVars[3], "");
}

// The started programs send their output away, so that none outlives the test holding
// its output open.
TEST(Winexec, WaitsForTheProgramToEndOrToReply) {
  TestGame game;
  game.write_bytes("reply.sh", "exec >/dev/null 2>&1\necho 10 >&$TAVORIN_REPLY_FD\nsleep 5\n");
  game.write_bytes("quiet.sh", "exec >/dev/null 2>&1\nsleep 5\n");
  std::time_t start = std::time(nullptr);
  ASSERT_TRUE(game.run_define(
      "winexec \"/bin/true\",1\nwinexec \"/bin/sh reply.sh\",1\nwinexec \"/bin/sh quiet.sh\",0\n"
      "winexec \"no-such-program-anywhere\",1\nmov %0,1"))
      << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 1);
  EXPECT_LT(std::time(nullptr) - start, 4);
}

// The game's window procedure is in place for every run of the test game.
TEST(Winexec, ContinueMessageToTheWindowEndsTheWait) {
  TestGame game;
  game.write_bytes("quiet.sh", "exec >/dev/null 2>&1\nsleep 5\n");
  std::time_t start = std::time(nullptr);
  // quiet.sh sends no reply and the 1 asks for a wait, so only the posted message can end it
  // before the sleep does. Its number is WM_USER plus the same 10 that reply.sh writes in the test
  // before.
  ASSERT_TRUE(game.run_define("winexec \"/bin/sh quiet.sh\",1\nmov %0,1", [] {
    platform::post_message(platform::WM_USER + 10);
  })) << game.error().message;
  EXPECT_EQ(vars.NumVars[0], 1);
  EXPECT_LT(std::time(nullptr) - start, 4);
}

TEST(Winexec, QuitReplyEndsTheProgramNormally) {
  TestGame game;
  game.write_bytes("quit.sh", "exec >/dev/null 2>&1\necho 20 >&$TAVORIN_REPLY_FD\nsleep 5\n");
  // A reply of 20 ends the run, so run_define returns false, but with an empty title because no
  // error is reported. %0 is still 0: the statement after winexec was not reached.
  ASSERT_FALSE(game.run_define("winexec \"/bin/sh quit.sh\",1\nmov %0,1"));
  EXPECT_EQ(game.error().title, "");
  EXPECT_EQ(vars.NumVars[0], 0);
}

struct CommandError {
  const char* lines;
  const char* title;
  const char* message;
};

// The rows pin title and message exactly as shown to the player. rnd2 %0,5,4 counts as a division
// by zero because its range holds 4 - 5 + 1 = 0 values. split refuses both two characters and none
// as its delimiter, and 4096 is refused as a variable number.
const CommandError kCommandErrors[] = {
    {"getversion 0", "構文エラー", "getversionの第一引数は数字変数です。"},
    {"date $0,%1,%2", "構文エラー", "dateの第一引数は数字変数です。"},
    {"date %0,1,%2", "構文エラー", "dateの第ニ引数は数字変数です。"},
    {"date %0,%1,$2", "構文エラー", "dateの第ニ引数は数字変数です。"},
    {"time 0,%1,%2", "構文エラー", "timeの第一引数は数字変数です。"},
    {"time %0,%1,x", "構文エラー", "timeの第ニ引数は数字変数です。"},
    {"rnd $0,5", "構文エラー", "rndの第一引数は数字変数です。"},
    {"rnd2 $0,5,6", "構文エラー", "rnd2の第一引数は数字変数です。"},
    {"sin $0,5", "構文エラー", "sinの第一引数は数字変数です。"},
    {"cos $0,5", "構文エラー", "cosの第一引数は数字変数です。"},
    {"tan $0,5", "構文エラー", "tanの第一引数は数字変数です。"},
    {"getreg %0,\"a\",\"b\"", "構文エラー", "getregの第一引数は文字変数です。"},
    {"getini %0,\"a\",\"b\",\"c\"", "構文エラー", "getiniの第一引数は文字変数です。"},
    {"itoa %0,1", "構文エラー", "itoaの第一引数は文字変数です。"},
    {"itoa2 %0,1", "構文エラー", "itoaの第一引数は文字変数です。"},
    {"atoi $0,\"1\"", "構文エラー", "atoiの第一引数は数字変数です。"},
    {"add ?0,1", "構文エラー", "addの第一引数は数字／文字変数です。"},
    {"sub $0,1", "構文エラー", "subの第一引数は数字変数です。"},
    {"inc $0", "構文エラー", "incの引数は数字変数です。"},
    {"dec $0", "構文エラー", "decの引数は数字変数です。"},
    {"mul $0,1", "構文エラー", "mulの第一引数は数字変数です。"},
    {"div $0,1", "構文エラー", "divの第一引数は数字変数です。"},
    {"mod $0,1", "構文エラー", "modの第一引数は数字変数です。"},
    {"len $0,\"a\"", "構文エラー", "lenの第一引数は数字変数です。"},
    {"mid %0,\"a\",0,1", "構文エラー", "midの第一引数は文字変数です。"},
    {"cmp $0,\"a\",\"b\"", "構文エラー", "cmpの第一引数は数字変数です。"},
    {"readfile %0,\"a\"", "構文エラー", "readfileの第一引数は文字変数です。"},
    {"fileexist $0,\"a\"", "エラー", "fileexistの第一引数は数字変数です。"},
    {"labelexist $0,*a", "エラー", "labelexistの第一引数は数字変数です。"},
    {"div %0,0", "０除算エラー", "０で除算しました。"},
    {"mod %0,0", "０除算エラー", "０で剰余演算しました。"},
    {"rnd %0,0", "０除算エラー", "０で剰余演算しました。"},
    {"rnd2 %0,5,4", "０除算エラー", "０で剰余演算しました。"},
    {"mid $0,\"abc\",-1,2", "実行時エラー", "midの開始位置が負の数です。"},
    {"split \"a,b\",\",,\",$0", "エラー", "splitの分割文字は一文字です"},
    {"split \"a,b\",\"\",$0", "エラー", "splitの分割文字は一文字です"},
    {"split \"a,b\",\",\",?0[1]", "エラー",
     "splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）"},
    {"split \"a,b\",\",\",$0,x", "エラー",
     "splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）"},
    {"add %4096,1", "実行時エラー", "変数番号4096が範囲外です。"},
    {"getreg $4096,\"a\",\"b\"", "実行時エラー", "変数番号4096が範囲外です。"},
};

TEST(CommandErrors, TitleMessageAndLine) {
  for (const auto& c : kCommandErrors) {
    TestGame game;
    ASSERT_FALSE(game.run_define(std::string("mov %9,1\n") + c.lines)) << c.lines;
    EXPECT_EQ(game.error().title, c.title) << c.lines;
    EXPECT_EQ(game.error().message, c.message) << c.lines;
    EXPECT_EQ(game.error().line, 3) << c.lines;
  }
}

}  // namespace

}  // namespace tavorin

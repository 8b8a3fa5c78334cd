// The interpreter loop and the dispatcher: statements, separators, text lines, user
// commands and the command index.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "core_game.h"
#include "engine/command_index.h"
#include "text/printer.h"

namespace {

using Texts = std::vector<std::string>;

struct LineCase {
  const char* name;
  const char* lines;
  Texts texts;
};

const LineCase kLines[] = {
    {"two statements separated by a blank both run", "mov %0,1 mov %1,2\n%0%1", {"１２"}},
    {"a colon before a text runs the command, then prints", "mov %0,7:あ%0", {"あ７"}},
    {"a colon inside a text is printed", "あ:い", {"あ:い"}},
    {"a text line may begin with a digit", "12あ", {"12あ"}},
    {"commands are case-insensitive", "MOV %0,3:Mov %1,4\n%0%1", {"３４"}},
    {"negative numbers print a full-width minus", "mov %0,-12\n%0あ", {"－１２あ"}},
    {"zero prints one full-width zero", "mov %0,0\n%0あ", {"０あ"}},
    {"the smallest integer prints its whole magnitude", "mov %0,-2147483647-1\n%0", {"－２１４７４８３６４８"}},
    {"a term two bytes after ! stays unexpanded", "mov %0,5\nあ!w%0い", {"あ!w%0い"}},
    {"string variables expand and eat the blanks behind them", "mov $0,\"abc\"\n$0   あ", {"abcあ"}},
    {"array elements expand like numbers", "mov %0,0\n?0[1]あ", {"５あ"}},
    {"tildes separate statements", "mov %0,1~mov %1,2~%0%1", {"１２"}},
    {"comments end at the newline", "; mov %0,9\nmov %0,1 ;comment\n%0", {"１"}},
    {"a label line passed in the flow is skipped", "*here\nあ", {"あ"}},
};

class TextLines : public testing::TestWithParam<LineCase> {};

TEST_P(TextLines, PrintWhatTheyHold) {
  CoreGame game;
  std::string script = "*define\ndim ?0[2]\ngame\n*start\nmov ?0[1],5\n" + std::string(GetParam().lines) + "\nend\n";
  CoreRun run = game.run_script_text(script);
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Core, TextLines, testing::ValuesIn(kLines));

TEST(UserCommands, ShadowBuiltInsUnlessCalledWithAnUnderscore) {
  CoreGame game;
  CoreRun run = game.run_script_text(
      "*define\ndefsub mov\ngame\n*start\nmov 3,4\n_mov %0,9\n%0\nend\n"
      "*mov\ngetparam %1,%2\n%1%2\nreturn\n");
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, (Texts{"３４", "９"}));
}

TEST(UserCommands, GetparamReadsEveryKindOfArgumentAndReturnsBehindThem) {
  CoreGame game;
  CoreRun run = game.run_script_text(
      "*define\ndefsub f\ngame\n*start\nmov %7,70:mov $8,\"x\"\n"
      "f \"ab\", *Lbl, 1+2, %7, $8:あ\nend\n"
      "*f\ngetparam $0, $1, %2, i%3, s%4\n$0 $1 %2 %3 %4\nreturn\n");
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, (Texts{"ab*lbl３７８", "あ"}));
}

TEST(UserCommands, TooFewArgumentsIsTheCommaErrorAtTheCaller) {
  CoreGame game;
  CoreRun run = game.run_script_text(
      "*define\ndefsub f\ngame\n*start\nf 1,2\nend\n*f\ngetparam %0,%1,%2\nreturn\n");
  EXPECT_EQ(run.error.message, "コンマが必要なところにコンマが有りません。");
  EXPECT_EQ(run.error.line, 5);
}

struct SpecCase {
  const char* call;
  const char* spec;
  const char* message;
};

const SpecCase kBadSpecs[] = {
    {"f 1", "x%0", "getparam指定が間違っています。"},
    {"f 1", "i0", "getparam指定が間違っています。"},
    {"f 1", "i%0", "数字変数があるべきところで数字変数がありません"},
    {"f 1", "s%0", "文字変数があるべきところで数字変数がありません"},
};

TEST(UserCommands, BadParameterSpecsAreReported) {
  for (const SpecCase& c : kBadSpecs) {
    CoreGame game;
    CoreRun run = game.run_script_text("*define\ndefsub f\ngame\n*start\n" + std::string(c.call) +
                                       "\nend\n*f\ngetparam " + c.spec + "\nreturn\n");
    EXPECT_EQ(run.error.title, "エラー") << c.spec;
    EXPECT_EQ(run.error.message, c.message) << c.spec;
  }
}

TEST(UserCommands, GetparamInsideALoopIsRefused) {
  CoreGame game;
  CoreRun run = game.run_script_text(
      "*define\ndefsub f\ngame\n*start\nf 1\nend\n*f\nfor %5=1 to 2\ngetparam %0\nnext\nreturn\n");
  EXPECT_EQ(run.error.title, "スタックエラー");
  EXPECT_EQ(run.error.message, "getparamはdefsubサブルーチンの中でしか使えません。");
}

TEST(VoiceShortcuts, PlayVoicesInsteadOfFailing) {
  CoreGame game;
  CoreRun run = game.run_script_text(game_with("vhello\ndvhello\nmvhello\nあ\nxyz"));
  EXPECT_EQ(run.texts, Texts{"あ"});
  EXPECT_EQ(run.error.message, "不正な命令\"xyz\"です。");
  EXPECT_EQ(run.error.line, 8);
}

// 表 ends in the byte of a backslash, which is part of the character and no wait.
TEST(TextGosub, HandsTheLineOverInPiecesAtEachWait) {
  CoreGame game;
  CoreRun run = game.run_script_text(game_with("表い@うえ\\"), [] { printer.textgosub_on = 1; });
  EXPECT_EQ(run.texts, (Texts{"表い@", "うえ\\"}));
}

TEST(LinePage, AddsAPageWaitAtTheEndOfEveryLine) {
  CoreGame game;
  CoreRun run = game.run_script_text(game_with("あ\nい"), [] { printer.linepage = 1; });
  EXPECT_EQ(run.texts, (Texts{"あ\\", "い\\"}));
}

TEST(CommandIndex, HoldsEveryNameInOrderWithTheDefineOnlyBlock) {
  EXPECT_STREQ(kCommandIndex[0], "getparam");
  EXPECT_STREQ(kCommandIndex[kDefineBlockFirst], "noloaderror");
  EXPECT_STREQ(kCommandIndex[kDefineBlockEnd - 1], "linkcolor");
  EXPECT_STREQ(kCommandIndex[kCommandCount - 1], "setwindow2");
  EXPECT_EQ(kDefineBlockEnd - kDefineBlockFirst, 87);
  std::set<std::string> distinct(kCommandIndex, kCommandIndex + kCommandCount);
  EXPECT_EQ(distinct.size(), 392u);
}

TEST(CommandIndex, DefineOnlyNamesWorkOnlyInTheDefineRun) {
  CoreGame game;
  CoreRun run = game.run_script_text("*define\nmode_ext\ngame\n*start\nmode_ext\nend\n");
  EXPECT_EQ(run.error.message, "不正な命令\"mode_ext\"です。");
  EXPECT_EQ(run.error.line, 5);
}

}  // namespace

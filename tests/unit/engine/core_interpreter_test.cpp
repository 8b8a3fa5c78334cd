// The interpreter loop and the dispatcher: statements, separators, text lines, user
// commands and the command index.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "engine/command_index.h"
#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "interaction/input.h"
#include "persistence/persistence.h"
#include "platform/menu.h"
#include "platform/text_encoding.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "shell/main_menu.h"
#include "sound/sound.h"
#include "test_game.h"
#include "text/printer.h"

namespace tavorin {

namespace {

using Texts = std::vector<std::string>;

struct LineCase {
  const char* name;
  const char* lines;
  Texts texts;
};

// Variables arrive at the printer as full-width digits, while digits typed in the line stay as
// they are, as in 12あ. -2147483647-1 builds the smallest int by subtraction; its magnitude,
// 2147483648, no longer fits an int, yet must print whole.
const LineCase kLines[] = {
    {"two statements separated by a blank both run", "mov %0,1 mov %1,2\n%0%1", {"１２"}},
    {"a colon before a text runs the command, then prints", "mov %0,7:あ%0", {"あ７"}},
    {"a colon inside a text is printed", "あ:い", {"あ:い"}},
    {"a text line may begin with a digit", "12あ", {"12あ"}},
    {"commands are case-insensitive", "MOV %0,3:Mov %1,4\n%0%1", {"３４"}},
    {"negative numbers print a full-width minus", "mov %0,-12\n%0あ", {"－１２あ"}},
    {"zero prints one full-width zero", "mov %0,0\n%0あ", {"０あ"}},
    {"the smallest integer prints its whole magnitude",
     "mov %0,-2147483647-1\n%0",
     {"－２１４７４８３６４８"}},
    {"a term two bytes after ! stays unexpanded", "mov %0,5\nあ!w%0い", {"あ!w%0い"}},
    {"string variables expand and eat the blanks behind them",
     "mov $0,\"abc\"\n$0   あ",
     {"abcあ"}},
    {"array elements expand like numbers", "mov %0,0\n?0[1]あ", {"５あ"}},
    {"tildes separate statements", "mov %0,1~mov %1,2~%0%1", {"１２"}},
    {"comments end at the newline", "; mov %0,9\nmov %0,1 ;comment\n%0", {"１"}},
    {"a label line passed in the flow is skipped", "*here\nあ", {"あ"}},
};

class TextLines : public testing::TestWithParam<LineCase> {};

TEST_P(TextLines, PrintWhatTheyHold) {
  TestGame game;
  // `dim` is accepted in the define block but not in the game run, so game_with can't be used
  // here. Element 1 gets the 5 that the array row prints.
  std::string script =
      "*define\ndim ?0[2]\ngame\n*start\nmov ?0[1],5\n" + std::string(GetParam().lines) + "\nend\n";
  GameRun run = game.run_script_text(script);
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Core, TextLines, testing::ValuesIn(kLines));

TEST(UserCommands, ShadowBuiltInsUnlessCalledWithAnUnderscore) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\ndefsub mov\ngame\n*start\nmov 3,4\n_mov %0,9\n%0\nend\n"
      "*mov\ngetparam %1,%2\n%1%2\nreturn\n");
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, (Texts{"３４", "９"}));
}

// $0 gets the literal, $1 the label in lower case with its star, %2 the sum 3. The prefixes i and
// s take a variable's number instead of its value: i%3 gets 7 from %7, not 70, and s%4 gets 8 from
// $8. After `return` the caller goes on at :あ.
TEST(UserCommands, GetparamReadsEveryKindOfArgumentAndReturnsBehindThem) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\ndefsub f\ngame\n*start\nmov %7,70:mov $8,\"x\"\n"
      "f \"ab\", *Lbl, 1+2, %7, $8:あ\nend\n"
      "*f\ngetparam $0, $1, %2, i%3, s%4\n$0 $1 %2 %3 %4\nreturn\n");
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, (Texts{"ab*lbl３７８", "あ"}));
}

TEST(UserCommands, TooFewArgumentsIsTheCommaErrorAtTheCaller) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\ndefsub f\ngame\n*start\nf 1,2\nend\n*f\ngetparam %0,%1,%2\nreturn\n");
  EXPECT_EQ(run.error.message, "コンマが必要なところにコンマが有りません。");
  EXPECT_EQ(run.error.line, 5);
}

struct SpecCase {
  const char* call;
  const char* parameters;
  const char* message;
};

// The first two specifications are malformed: an unknown prefix, and i without a variable behind
// it. The last two are well formed, but the argument 1 is a plain number where i wants a numeric
// variable and s a string variable.
const SpecCase kBadSpecs[] = {
    {"f 1", "x%0", "getparam指定が間違っています。"},
    {"f 1", "i0", "getparam指定が間違っています。"},
    {"f 1", "i%0", "数字変数があるべきところで数字変数がありません"},
    {"f 1", "s%0", "文字変数があるべきところで数字変数がありません"},
};

TEST(UserCommands, BadParameterSpecsAreReported) {
  for (const SpecCase& c : kBadSpecs) {
    TestGame game;
    GameRun run = game.run_script_text("*define\ndefsub f\ngame\n*start\n" + std::string(c.call) +
                                       "\nend\n*f\ngetparam " + c.parameters + "\nreturn\n");
    EXPECT_EQ(run.error.title, "エラー") << c.parameters;
    EXPECT_EQ(run.error.message, c.message) << c.parameters;
  }
}

// The loop's frame lies on top of the call's, so getparam is refused although the defsub call is
// still open.
TEST(UserCommands, GetparamInsideALoopIsRefused) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\ndefsub f\ngame\n*start\nf 1\nend\n*f\nfor %5=1 to 2\ngetparam %0\nnext\nreturn\n");
  EXPECT_EQ(run.error.title, "スタックエラー");
  EXPECT_EQ(run.error.message, "getparamはdefsubサブルーチンの中でしか使えません。");
}

// The voice files are not there: noloaderror lets the shortcuts pass them by.
TEST(VoiceShortcuts, PlayVoicesInsteadOfFailing) {
  TestGame game;
  GameRun run = game.run_script_text(
      "*define\nnoloaderror\ngame\n*start\nvhello\ndvhello\nmvhello\nあ\nxyz\nend\n");
  EXPECT_EQ(run.texts, Texts{"あ"});
  EXPECT_EQ(run.error.message, "不正な命令\"xyz\"です。");
  EXPECT_EQ(run.error.line, 9);
  EXPECT_TRUE(voice_played_through_bgm())
      << "auto mode must wait on the BGM player after an mv voice";
}

// 表 ends in the byte of a backslash, which is part of the character and no wait.
TEST(TextGosub, HandsTheLineOverInPiecesAtEachWait) {
  TestGame game;
  // The routine stands behind `end`, so the flow can't run into it; it is reached through the
  // label set below.
  GameRun run = game.run_script_text(game_with("表い@うえ\\") + "*tg\nreturn\n", [] {
    printer.textgosub_on = 1;
    printer.textgosub_label = "tg";
  });
  EXPECT_EQ(run.texts, (Texts{"表い@", "うえ\\"}));
}

TEST(LinePage, AddsAPageWaitAtTheEndOfEveryLine) {
  TestGame game;
  GameRun run = game.run_script_text(game_with("あ\nい"), [] { printer.linepage = 1; });
  EXPECT_EQ(run.texts, (Texts{"あ\\", "い\\"}));
}

TEST(CommandIndex, HoldsEveryNameInOrderWithTheDefineOnlyBlock) {
  EXPECT_STREQ(kCommandIndex[0], "getparam");
  EXPECT_STREQ(kCommandIndex[kDefineBlockFirst], "noloaderror");
  EXPECT_STREQ(kCommandIndex[kDefineBlockEnd - 1], "linkcolor");
  EXPECT_STREQ(kCommandIndex[kCommandCount - 1], "setwindow2");
  EXPECT_EQ(kDefineBlockEnd - kDefineBlockFirst, 87);
  // Strings compare by content, so a name listed twice would bring the count below 392.
  std::set<std::string> distinct(kCommandIndex, kCommandIndex + kCommandCount);
  EXPECT_EQ(distinct.size(), 392u);
}

TEST(CommandIndex, DefineOnlyNamesWorkOnlyInTheDefineRun) {
  TestGame game;
  GameRun run = game.run_script_text("*define\nmode_ext\ngame\n*start\nmode_ext\nend\n");
  EXPECT_EQ(run.error.message, "不正な命令\"mode_ext\"です。");
  EXPECT_EQ(run.error.line, 5);
}

}  // namespace

namespace {

// pretextgosub: every text line first calls the routine, which returns to the line; a
// 【…】 tag under zenkakko is written back as [[…]] and calls it at the bracket (here
// the routine leaves for good, as a tag routine that consumes nothing must).
TEST(PreTextGosub, CallsTheRoutineBeforeTextLinesAndTags) {
  TestGame game;
  auto prepare = [] {
    interp.pretextgosub_on = 1;
    interp.pretextgosub_label = "pre";
    interp.zenkakko = 1;
  };
  // The first call makes %0 1 and returns, so あ prints. The call at the tag makes it 2: noreturn
  // drops the frame and goto lands at *after, so い is not printed. The line %0 then calls once
  // more and prints ３.
  GameRun run = game.run_script_text(
      "*define\ngame\n*start\nあ\n【名前】い\n*after\n【閉じない\n%0\nend\n"
      "*pre\ninc %0\nif %0=2 noreturn:goto *after\nreturn\n",
      prepare);
  EXPECT_EQ(run.error.message, "");
  // The tag's call counts for the next text line too, so 【閉じない goes without a call.
  EXPECT_EQ(run.texts, (Texts{"あ", "【閉じない", "３"}));
  // The tag is rewritten in the loaded script itself. [[ and ]] take two bytes each, like the
  // brackets they replace in Shift-JIS, so no offset behind them moves.
  EXPECT_NE(script.ScriptImage.find("[[" + platform::utf8_to_sjis("名前") + "]]"),
            std::string::npos);
}

// In kidoku mode, reaching a statement whose read flag is clear ends skip mode, and
// every pass marks its offset as read.
TEST(ReadFlags, MarkEveryPassAndEndSkipModeAtUnreadText) {
  TestGame game;
  auto prepare = [] {
    interp.kidoku_mode = 1;
    // Eight bytes hold 64 flags, one for each offset, enough for the 33 bytes of this script.
    interp.read_flags.assign(8, 0);
  };
  GameRun run = game.run_script_text("*define\ngame\n*start\nmov %0,1\nend\n", prepare);
  int start = script.LabelTable[find_label("start")].position;
  // Offset p is bit p % 8 of byte p / 8, so offset 20 is bit 4 of byte 2.
  auto is_read = [](int p) { return (interp.read_flags[p / 8] >> (p % 8)) & 1; };
  EXPECT_TRUE(is_read(start));
  EXPECT_TRUE(is_read(start + 8));  // the newline after the mov statement
  // One byte further is the o of `mov`, where no statement begins, so its flag stays clear.
  EXPECT_FALSE(is_read(start + 1));
}

// After a right-click subroutine, `return` repeats the interrupted wait.
TEST(RightClickReturn, RepeatsTheInterruptedWait) {
  for (int kind : {0, 1, 2}) {
    TestGame game;
    // The flag and the kind are set by hand in place of a real right click; the plain gosub gives
    // `return` a frame to leave.
    GameRun run = game.run_script_text(game_with("gosub *menu\nend\n*menu\nreturn"), [kind] {
      calls.rgosub_pending = 1;
      calls.last_wait_kind = kind;
    });
    Texts expected = kind == 0 ? Texts{"@"} : kind == 1 ? Texts{"\\"} : Texts{};
    EXPECT_EQ(run.texts, expected) << kind;
    EXPECT_EQ(calls.rgosub_pending, 0);
  }
}

}  // namespace

namespace {

// Searches depth first: an item's own command is compared before its popup is entered, and an item
// without a popup ends that branch with a null handle.
bool menu_has(platform::MenuHandle menu, int command) {
  for (int i = 0; i < platform::menu_item_count(menu); ++i) {
    if (platform::menu_command_at(menu, i) == command) return true;
    if (platform::MenuHandle popup = platform::menu_popup_at(menu, i);
        popup && menu_has(popup, command))
      return true;
  }
  return false;
}

struct MenuCase {
  const char* define_lines;
  bool automode_allowed;
  bool keeps_automode, keeps_volume;
};

// `game` trims the standard menu bar: the auto-mode item stays for mode_ext or a script
// that uses auto mode, the volume item for mode_ext only.
TEST(Game, TrimsTheStandardMenuBar) {
  const MenuCase cases[] = {
      {"", false, false, false},
      {"mode_ext\n", false, true, true},
      {"", true, true, false},
  };
  for (const MenuCase& c : cases) {
    TestGame game;
    GameRun run = game.run_script_text(
        "*define\n" + std::string(c.define_lines) + "game\n*start\ndefinereset\n", [&] {
          // Built anew for each case, because `game` removes items from the menu that app.menu
          // holds.
          app.menu = build_default_menu();
          input.automode_allowed = c.automode_allowed;
        });
    EXPECT_EQ(run.error.message, "");
    EXPECT_EQ(menu_has(app.menu, CMD_AUTOMODE), c.keeps_automode)
        << c.define_lines << c.automode_allowed;
    EXPECT_EQ(menu_has(app.menu, CMD_VOLUME), c.keeps_volume)
        << c.define_lines << c.automode_allowed;
    // The menu and the flag are globals set by this test, so it clears them itself; a handle left
    // in app.menu would name a destroyed menu.
    platform::menu_destroy(app.menu);
    app.menu = 0;
    input.automode_allowed = 0;
  }
}

}  // namespace

namespace {

TEST(CommandIndex, ANameWithoutAHandlerSaysItIsNotAvailableYet) {
  // A null handler leaves the name known but unusable, which has a title and message of its own,
  // unlike an unknown word.
  register_commands({{"swf", nullptr}});
  TestGame game;
  GameRun run = game.run_script_text(game_with("swf \"a.swf\""));
  connect_layers();
  EXPECT_EQ(run.error.title, "命令エラー");
  EXPECT_EQ(run.error.message, "命令\"swf\"はまだ使えません。");
  EXPECT_EQ(run.error.line, 4);
}

}  // namespace

}  // namespace tavorin

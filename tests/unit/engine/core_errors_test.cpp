// Every script error of the core: the title, the message and the line it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "engine/commands.h"
#include "platform/files.h"
#include "shell/lifecycle.h"
#include "test_game.h"

namespace tavorin {

namespace {

// A faulty fragment and the report it must end in. Title, message and line are all compared, so a
// change of wording or of the reported position shows up here.
struct ErrorCase {
  const char* lines;  // the game run after *start (line 4 of 0.txt); `end` is appended
  const char* title;
  const char* message;
  int line;
};

const std::string kLong255(255, 'a');

const ErrorCase kErrors[] = {
    {"frobnicate", "構文エラー", "不正な命令\"frobnicate\"です。", 4},
    {"dim ?0[3]", "構文エラー", "不正な命令\"dim\"です。", 4},
    {"_xyz", "構文エラー", "不正な命令\"xyz\"です。", 4},
    {"goto *nowhere", "ラベルエラー", "ラベル*nowhereは存在しません", 4},
    {"return", "スタックエラー", "returnとgosub文が正しく対応していません。", 4},
    {"for %0=1 to 2\nreturn", "スタックエラー", "returnとgosub文が正しく対応していません。", 5},
    {"noreturn", "スタックエラー", "noreturnとgosub文が正しく対応していません。", 4},
    {"next", "スタックエラー", "next文とfor文が正しく対応していません。", 4},
    {"gosub *s\nend\n*s\nnext", "スタックエラー", "next文とfor文が正しく対応していません。", 7},
    {"break", "スタックエラー", "break文とfor文が正しく対応していません。", 4},
    {"for %0=1 to 2\ngosub *s\nnext\nend\n*s\nbreak", "スタックエラー",
     "break文とfor文が正しく対応していません。", 9},
    {"for 0=1 to 2", "構文エラー",
     "for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。", 4},
    {"for %0 1 to 2", "構文エラー",
     "for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。", 4},
    {"for %0=1 till 2", "構文エラー",
     "for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。", 4},
    {"for %0=1 to 2 stride 1", "構文エラー",
     "for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。", 4},
    {"jumpf", "エラー", "jumpf命令が~を見つけられませんでした。", 4},
    {"jumpb", "エラー", "jumpb命令が~を見つけられませんでした。", 4},
    {"skip 500", "構文エラー", "SKIPがスクリプトの範囲を飛び出しました。", 4},
    {"skip -99", "構文エラー", "SKIPがスクリプトの範囲を飛び出しました。", 4},
    {"for %0=1 to 9\nbreak *out\nnext\n*out\nnext", "スタックエラー",
     "next文とfor文が正しく対応していません。", 8},
    {"tablegoto 2, *a, *b\n*a\n*b", "構文エラー", "コンマが必要なところにコンマが有りません。", 4},
    {"getparam %0", "スタックエラー", "getparamはdefsubサブルーチンの中でしか使えません。", 4},
    {"mov $0,\"abc\nあ", "構文エラー", "文字列中に改行が有ります。", 4},
    {"goto \"abc\"", "実行時エラー",
     "ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*"
     "ではありません。",
     4},
    {"goto abc", "構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。", 4},
    {"mov $0,nosuchalias", "構文エラー", "文字列が来るべきところに文字列がありません。", 4},
    {"mov $0,(\"a.bmp\"\"x\" \"y\"", "エラー",
     "ファイル文字列指定は(\"ファイル名\")という形式です。", 4},
    {"mov $0,[*a \"x\" \"y\"", "エラー", "ファイル文字列指定は(\"ファイル名\")という形式です。", 4},
    {"mov $0 \"abc\"", "構文エラー", "コンマが必要なところにコンマが有りません。", 4},
    {"あ\nend\n*x\n*X", "エラー", "ラベル*xの多重定義です。", 7},
};

class CoreErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CoreErrors, EndTheRunWithTheReport) {
  TestGame game;
  GameRun run = game.run_script_text(game_with(GetParam().lines));
  // Status 1 tells a run ended by an error from one ended by `end`, which gives 0.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error.title, GetParam().title);
  EXPECT_EQ(run.error.message, GetParam().message);
  EXPECT_EQ(run.error.file, "0.txt");
  EXPECT_EQ(run.error.line, GetParam().line);
}

// GoogleTest names these tests by their index in the table, so a row put in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(Core, CoreErrors, testing::ValuesIn(kErrors));

// Holds a whole script, since these errors lie in the define block, in a missing label or at the
// end of the image, where the lines added by game_with would get in the way.
struct PhaseCase {
  const char* script;
  const char* title;
  const char* message;
  const char* file;
  int line;
};

// Errors of the define run and of the whole script. The end of the image lies behind
// the newline of the last numbered slot, 99, which has no file: no file and line is named.
const PhaseCase kPhaseErrors[] = {
    {"*define\nあ\ngame\n", "定義ブロックエラー", "*defineブロックには、表示文はおけません。",
     "0.txt", 2},
    {"*define\nskip -1\ngame\n", "構文エラー", "SKIPがスクリプトの範囲を飛び出しました。", "0.txt",
     2},
    {"*define\ndefsub _x\ngame\n", "エラー", "defsubサブルーチンの一文字目に_は使えません。",
     "0.txt", 2},
    {"*define\ngame\n*start\nあ\n", "スクリプトエラー", "ファイルの終端に達しました。", "", 0},
    {"*start\nend\n", "ラベルエラー", "ラベル*defineは存在しません", "", 0},
    {"*define\ngame\n*start\nfor %0=5 to 1\nあ\n", "スクリプトエラー",
     "ファイルの終端に達しました。", "", 0},
};

class PhaseErrors : public testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseErrors, EndTheRunWithTheReport) {
  TestGame game;
  GameRun run = game.run_script_text(GetParam().script);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error.title, GetParam().title);
  EXPECT_EQ(run.error.message, GetParam().message);
  EXPECT_EQ(run.error.file, GetParam().file);
  EXPECT_EQ(run.error.line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Core, PhaseErrors, testing::ValuesIn(kPhaseErrors));

TEST(OutOfMemory, ACommandThatRunsOutOfMemoryEndsTheRunWithTheReport) {
  // Puts a throwing handler in place of the real one. The registration is global, so it outlasts
  // the run until connect_layers sets the handlers again.
  register_commands({{"getversion", [] { throw std::bad_alloc(); }}});
  std::string reason;
  // Without a folder the last check would hold for nothing, so the test stops here if none can be
  // made.
  ASSERT_TRUE(platform::make_temp_folder(reason)) << reason;
  // A copy, since the path is still needed once the run has removed the folder.
  const std::string temp_folder = platform::temp_folder();
  TestGame game;
  GameRun run = game.run_script_text(game_with("mov %0,1\ngetversion %0"));
  connect_layers();  // the command as it was
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error.title, "エラー");
  EXPECT_EQ(run.error.message, "メモリが足りません。");
  EXPECT_EQ(run.error.line, 5);
  EXPECT_FALSE(std::filesystem::exists(temp_folder)) << "the shutdown ran";
}

}  // namespace

}  // namespace tavorin

// Operand readers: words, string operands, label operands and colours, with their limits.
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "test_game.h"

namespace tavorin {

namespace {

using Texts = std::vector<std::string>;

// Both runs end in an error, and the message shows the side of the limit: 254 characters are read
// whole and looked up as a command, while 255 are refused as a word.
TEST(Words, MayHave254CharactersButNot255) {
  TestGame game;
  std::string name(254, 'w');
  GameRun run = game.run_script_text(game_with(name));
  EXPECT_EQ(run.error.message, "不正な命令\"" + name + "\"です。");
  name += 'w';
  run = game.run_script_text(game_with(name));
  EXPECT_EQ(run.error.title, "命令エラー");
  EXPECT_EQ(run.error.message, "長すぎるトークンです:" + name);
}

TEST(Words, EndAtTheFirstDoubleByteCharacter) {
  TestGame game;
  GameRun run = game.run_script_text(game_with("goto *labelあ\n*label\nい"));
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, Texts{"い"});
}

TEST(StringLiterals, MayHold510BytesButNot511) {
  TestGame game;
  std::string text(510, 's');
  GameRun run = game.run_script_text(game_with("mov $0,\"" + text + "\"\n$0"));
  EXPECT_EQ(run.texts, Texts{text});
  run = game.run_script_text(game_with("mov $0,\"" + text + "s\"\n$0"));
  EXPECT_EQ(run.error.title, "構文エラー");
  EXPECT_EQ(run.error.message, "文字列が長すぎます。:" + text + "s");
}

// The script holds a backslash and an n, which stay two bytes. The second byte of 表 is a backslash
// too, and neither ; nor the comma ends anything inside the quotes.
TEST(StringLiterals, KeepEveryByteWithoutEscapes) {
  TestGame game;
  GameRun run = game.run_script_text(game_with("mov $0,\"a\\n表 ;,\"\n$0"));
  EXPECT_EQ(run.texts, Texts{"a\\n表 ;,"});
}

// %3 is 5, so $%3 names $5. Adding $5 to itself gives 800 bytes, more than the 510 a literal may
// hold: that limit belongs to the literal, not to the variable.
TEST(StringOperands, VariablesNumberedByATermAndLongerThanALiteral) {
  TestGame game;
  std::string long_text(400, 'q');
  GameRun run = game.run_script_text(
      game_with("mov %3,5\nmov $5,\"" + long_text + "\"\nadd $5,$5\nmov $6,$%3\n$6"));
  EXPECT_EQ(run.texts, Texts{long_text + long_text});
}

// *start counts as unlogged although the game run begins there.
TEST(StringOperands, LogConditionalsTakeTheSecondForUnloggedNames) {
  TestGame game;
  GameRun run = game.run_script_text(
      game_with("mov $0,(\"a.bmp\") \"seen\" \"new\"\nmov $1,[*start]\"seen\" \"new\"\n$0$1"));
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, Texts{"newnew"});
}

TEST(Commas, MayHaveBlanksOnEitherSide) {
  TestGame game;
  GameRun run = game.run_script_text(game_with("mov %0  ,1\nmov %1,\t2\n%0%1"));
  EXPECT_EQ(run.texts, Texts{"１２"});
}

TEST(LabelOperands, FromAStringMustStartWithAStar) {
  TestGame game;
  GameRun run = game.run_script_text(game_with("mov $0,\"*abc\"\ngoto $0\nend\n*abc\nあ"));
  EXPECT_EQ(run.texts, Texts{"あ"});
  run = game.run_script_text(game_with("mov $0,\"abc\"\ngoto $0\nend\n*abc\nあ"));
  EXPECT_EQ(run.error.title, "実行時エラー");
  EXPECT_EQ(run.error.line, 5);
}

TEST(LabelOperands, AllowBlanksAfterTheStar) {
  TestGame game;
  GameRun run = game.run_script_text(game_with("goto *  Far\nend\n*far\nあ"));
  EXPECT_EQ(run.texts, Texts{"あ"});
}

// read_color works on bytes the caller points at; an error in it ends the run.
int colour_of(const char* text, bool& failed) {
  // A script is loaded first because an error report names a file and a line.
  load_script_from_text("x\n");
  failed = false;
  try {
    return read_color(text);
  } catch (const ProgramExit&) {
    failed = true;
    // Lies outside the range of colours, 0 to 0xffffff, so it can't be mistaken for one.
    return -1;
  }
}

TEST(Colours, NeedSixHexadecimalDigits) {
  struct {
    const char* text;
    int value;
  } ok[] = {{"75fe1b", 0x75fe1b}, {"FFFFFF", 0xffffff}, {"000000", 0}, {"a0B1c2", 0xa0b1c2}};
  bool failed;
  for (auto& c : ok) {
    EXPECT_EQ(colour_of(c.text, failed), c.value) << c.text;
    EXPECT_FALSE(failed);
  }
  // A blank in the sixth place, five digits, none at all, and a g: the end of the string counts as
  // a wrong digit too.
  for (const char* bad : {"75fe1 ", "75fe1", "", "75fg1b"}) {
    colour_of(bad, failed);
    EXPECT_TRUE(failed) << bad;
  }
}

}  // namespace

}  // namespace tavorin

// Script files in UTF-8: converted when they begin with the byte-order mark, an error at
// a character Shift-JIS lacks, and the test that tells UTF-8 without the mark.
#include <gtest/gtest.h>

#include "engine/script_encoding.h"
#include "platform/text_encoding.h"
#include "test_game.h"

namespace tavorin {

namespace {

using Texts = std::vector<std::string>;

const std::string kMark = "\xEF\xBB\xBF";

// The ～ and ① are in Windows code page 932 but not in the plain Shift-JIS character set, so a
// converter for the plain set would stop here with an error. The lines also end in CR LF, which
// must not reach the shown text.
TEST(Utf8Script, WithTheMarkRunsAsWritten) {
  TestGame game;
  game.write_bytes("0.txt", kMark +
                                "*define\r\ngame\r\n*start\r\ngoto *next\r\n*next\r\n"
                                "「～こんにちは、世界。①」\r\nmov $0,\"全角\"\r\n$0\r\nend\r\n");
  GameRun run = game.run();
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, (Texts{"「～こんにちは、世界。①」", "全角"}));
}

TEST(Utf8Script, MayFollowAndPrecedeShiftJisFiles) {
  TestGame game;
  game.write("0.txt", "*define\ngame\n*start\nあ\n");
  game.write_bytes("1.txt", kMark + "い\n");
  game.write("2.txt", "う\nbad\n");
  GameRun run = game.run();
  EXPECT_EQ(run.texts, (Texts{"あ", "い", "う"}));
  EXPECT_EQ(run.error.file, "2.txt");
  EXPECT_EQ(run.error.line, 2);
}

struct UnconvertibleCase {
  const char* file;
  std::string utf8;  // after the mark
  const char* message;
  int line;
  const char* box_end;  // how the excerpt ends: the lines before and the line up to it
};

// The first two rows are well-formed UTF-8 whose characters Shift-JIS lacks, and the message names
// the code point. The other three are malformed: a three-byte character cut after two bytes, an
// overlong form and a surrogate. They name no code point, since there is none to give.
const UnconvertibleCase kUnconvertible[] = {
    {"0.txt", "*define\ngame\n*start\nあ\n笑顔\xF0\x9F\x98\x80です\nend\n",
     "文字U+1F600はShift-JISにないので使えません。", 5, "\n|あ\n>笑顔"},
    {"0.txt", "*define\r\ngame\r\n\xE2\x82\xACx\r\n", "文字U+20ACはShift-JISにないので使えません。",
     3, "*define\n|game\n>"},
    {"0.txt", "*define\ngame\n*start\n壊れた\xE6\x97\n", "UTF-8として読めないバイトがあります。", 4,
     "\n>壊れた"},
    {"0.txt", "*define\n\xC0\xAF\n", "UTF-8として読めないバイトがあります。", 2, "*define\n>"},
    {"01.txt", "いい\n\xED\xA0\x80\n", "UTF-8として読めないバイトがあります。", 2, "\n|いい\n>"},
};

// The first row has あ before the bad character, yet no text may be shown: the failure comes while
// the script loads, before a statement runs.
TEST(Utf8Script, ACharacterThatShiftJisLacksEndsTheRunWhereItStands) {
  for (const UnconvertibleCase& c : kUnconvertible) {
    TestGame game;
    // The last row puts its bytes in 01.txt, so a plain 0.txt supplies the opening *define block.
    if (std::string(c.file) != "0.txt") game.write("0.txt", "*define\ngame\n");
    game.write_bytes(c.file, kMark + c.utf8);
    GameRun run = game.run();
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.texts, Texts{}) << c.message;
    EXPECT_EQ(run.error.title, "スクリプトエラー");
    EXPECT_EQ(run.error.message, c.message);
    EXPECT_EQ(run.error.file, c.file);
    EXPECT_EQ(run.error.line, c.line) << c.message;
    EXPECT_TRUE(run.box.ends_with(c.box_end)) << run.box;
  }
}

TEST(Utf8Script, TextAfterAnEndOfFileByteIsNotRead) {
  TestGame game;
  // The four bytes behind 0x1A would be an error if they were converted, so the end of the text
  // has to be found first.
  game.write_bytes("0.txt", kMark + "*define\ngame\n*start\nあ\nend\n\x1A\xF0\x9F\x98\x80\n");
  GameRun run = game.run();
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, Texts{"あ"});
}

struct SniffCase {
  const char* what;
  std::string bytes;
  bool utf8;
};

// Built at the test's run: the conversion needs the platform's converters.
std::vector<SniffCase> sniff_cases() {
  // The last two rows stand on either side of this length. With one byte less, the first Japanese
  // byte is the last one still looked at; with the full length it comes just after, and the answer
  // stays false.
  const std::string ascii_64k(Utf8Sniffer::kAsciiLook, 'a');
  return {
      {"nothing", "", false},
      {"ASCII alone", "*define\ngame\n", false},
      {"Japanese in Shift-JIS", platform::utf8_to_sjis("*start\n日本語のテキストです。\n"), false},
      {"half-width katakana in Shift-JIS that are also UTF-8", "\xC3\xBD\n", false},
      {"Japanese in UTF-8", "*start\n日本語のテキストです。\n", true},
      {"Latin letters in UTF-8 that Shift-JIS reads too", "caf\xC3\xA9\n", false},
      {"UTF-8 cut short at the end", "日本\xE8\xAA", false},
      {"an overlong form", "日本\xC0\xAF", false},
      {"a surrogate", "日本\xED\xA0\x80", false},
      {"Japanese after 64 KiB of ASCII less one byte", ascii_64k.substr(1) + "日本語\n", true},
      {"Japanese after 64 KiB of ASCII: not looked at", ascii_64k + "日本語\n", false},
  };
}

TEST(Utf8Sniffer, TellsUtf8TextFromShiftJisInPiecesOfAnySize) {
  for (const SniffCase& c : sniff_cases()) {
    // One byte at a time splits every multi-byte character, and size + 1 hands over everything in
    // one call. For the empty row add is not called at all, so a fresh sniffer must answer false.
    for (size_t piece : {size_t{1}, size_t{3}, size_t{1000}, c.bytes.size() + 1}) {
      Utf8Sniffer sniffer;
      for (size_t at = 0; at < c.bytes.size(); at += piece)
        sniffer.add(std::string_view(c.bytes).substr(at, piece));
      EXPECT_EQ(sniffer.looks_like_utf8(), c.utf8) << c.what << ", pieces of " << piece;
    }
  }
}

}  // namespace

}  // namespace tavorin

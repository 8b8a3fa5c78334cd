// Script files are read a piece at a time: the text-mode conversion and the search for
// label lines must give the same image and labels wherever the pieces are cut.
#include <gtest/gtest.h>

#include <vector>

#include "both_paths.h"
#include "test_game.h"
#include "engine/piece_scan.h"
#include "engine/script_image.h"
#include "engine/text_mode.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "test_game.h"

namespace tavorin {

namespace {

using Texts = std::vector<std::string>;

struct TextModeCase {
  std::string file, read;
};

// CR LF arrives as LF, a lone CR stays, and 0x1A ends the text.
const TextModeCase kTextMode[] = {
    {"a\r\nb", "a\nb"},         {"a\rb", "a\rb"},      {"a\r", "a\r"},
    {"a\r\r\n", "a\r\n"},       {"a\r\x1a\nb", "a\r"}, {"a\x1a\r\nb", "a"},
    {"\r\n\r\n", "\n\n"},       {"\x1a", ""},          {"x\r\n\x1a\r\n", "x\n"},
    {"\r\r\r\n\n", "\r\r\n\n"},
};

TEST(TextMode, GivesTheSameBytesWhereverThePiecesAreCut) {
  for (const TextModeCase& c : kTextMode) {
    for (size_t first = 0; first <= c.file.size(); ++first) {
      for (size_t second = first; second <= c.file.size(); ++second) {
        TextModeReader reader;
        std::string out;
        auto add = [&](std::string_view piece) {
          size_t at = out.size();
          out.resize(at + TextModeReader::most_given(piece));
          out.resize(at + reader.add(piece, out.data() + at));
        };
        add(std::string_view(c.file).substr(0, first));
        add(std::string_view(c.file).substr(first, second - first));
        add(std::string_view(c.file).substr(second));
        char held;
        out.append(&held, reader.finish(&held));
        EXPECT_EQ(out, c.read) << testing::PrintToString(c.file) << " cut at " << first << ", "
                               << second;
      }
    }
  }
}

struct ScanCase {
  std::string piece;
  bool at_line_start;
  size_t plain;
  std::vector<uint32_t> line_stars;
  int64_t first_nul;
};

std::string at(size_t offset, const std::string& tail, char filler = 'x') {
  return std::string(offset, filler) + tail;
}

// The vector path takes 64 bytes at a time: cases put their bytes on both sides of the
// block edges.
const ScanCase kScans[] = {
    {"*a", true, 2, {0}, -1},
    {"*a", false, 2, {}, -1},
    {" \t*a\n*b *c", true, 10, {2, 5}, -1},
    {"x *a\n  *b", true, 9, {7}, -1},
    {"a\r\n*b", true, 1, {}, -1},
    {"*a\x1a*b", true, 2, {0}, -1},
    {std::string("*a\0*b\r", 6), true, 5, {0}, 2},
    {at(63, "\n*a"), true, 66, {64}, -1},
    {at(62, "\n *a", ' '), false, 66, {64}, -1},
    {at(70, "*a", ' '), true, 72, {70}, -1},
    {at(70, "*a", ' '), false, 72, {}, -1},
    {at(64, "*a", '\t') + at(60, "\n*b"), true, 129, {64, 127}, -1},
    {at(100, "\r") + "*a", true, 100, {}, -1},
    {"\n" + at(127, "*a\r", ' '), false, 130, {128}, -1},
};

TEST(PieceScan, FindsTheStarsThatBeginALineBeforeTheFirstNulOrTextModeByte) {
  on_speed_and_plain_paths([&] {
    for (const ScanCase& c : kScans) {
      PieceScan scan = scan_script_piece(c.piece, c.at_line_start);
      std::string name = testing::PrintToString(c.piece);
      EXPECT_EQ(scan.plain, c.plain) << name;
      EXPECT_EQ(std::vector<uint32_t>(scan.line_stars.begin(), scan.line_stars.end()), c.line_stars)
          << name;
      EXPECT_EQ(scan.first_nul, c.first_nul) << name;
      // The copying scan finds the same and leaves the plain bytes at the destination.
      std::string copy(c.piece.size(), '?');
      PieceScan copying =
          scan_script_piece(c.piece, c.at_line_start, PieceKind::TextFile, copy.data());
      EXPECT_EQ(copying.plain, c.plain) << name;
      EXPECT_EQ(copying.line_stars.size(), c.line_stars.size()) << name;
      EXPECT_EQ(copy.substr(0, c.plain), c.piece.substr(0, c.plain)) << name;
    }
  });
}

// A reload writes over the image before it: nothing of a longer image, its labels or
// its NUL may remain.
TEST(ScriptSource, AReloadOverALongerImageKeepsNothingOfIt) {
  std::string longer = "*define\ngame\n*start\n" + std::string(200000, ';') + "\n*old_label\n";
  longer += std::string("\0*after_nul\n", 12);
  load_script_from_text(longer, 4096);
  script.LabelTable.clear();
  build_label_table();
  ASSERT_NE(find_label("old_label"), -1);
  load_script_from_text("*define\ngame\n*start\nend\n", 7);
  std::string expected = "*define\ngame\n*start\nend\n" + std::string(100, '\n');
  EXPECT_EQ(script.ScriptImage, expected);
  EXPECT_EQ(script.first_nul, -1);
  script.LabelTable.clear();
  build_label_table();
  EXPECT_EQ(script.LabelTable.size(), 2u);
  EXPECT_EQ(find_label("old_label"), -1);
  // Growing past the shorter image's end partway through gives the longer one whole.
  load_script_from_text(longer, 4096);
  EXPECT_EQ(script.ScriptImage, longer + std::string(100, '\n'));
  EXPECT_EQ(script.first_nul, static_cast<int>(longer.find('\0')));
}

// A CR LF pair, a blank-led label and a lone CR each fall across the edges of the
// pieces a file is read in.
TEST(ScriptSource, ALargeFileReadsAsOneText) {
  constexpr size_t kPiece = platform::FilePieces::kPieceSize;
  std::string head = "*define\ngame\n*start\ngoto *far\n";
  std::string file = head + std::string(kPiece - 1 - head.size() - 1, ';') + "\n\r\n  *far\n";
  file += std::string(kPiece * 2 - 1 - file.size(), ';') + "\r;\n" +
          platform::utf8_to_sjis("あ\r\nend\r\n*last\n");
  ASSERT_EQ(file[kPiece - 1], '\r');
  ASSERT_EQ(file[2 * kPiece - 1], '\r');
  TestGame game;
  game.write_bytes("0.txt", file);
  game.write("1.txt", "*second\n");
  GameRun run = game.run();
  EXPECT_EQ(run.error.message, "");
  EXPECT_EQ(run.texts, Texts{"あ"});
  std::string read = file;
  for (size_t cr; (cr = read.find("\r\n")) != std::string::npos;) read.erase(cr, 1);
  EXPECT_EQ(script.ScriptImage.substr(0, read.size() + 1), read + "\n");
  EXPECT_NE(find_label("last"), -1);
  EXPECT_NE(find_label("second"), -1);
}

}  // namespace

}  // namespace tavorin

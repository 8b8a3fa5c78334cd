// How engine text divides into character cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// Collects the cells by stepping from each start to the next. Each length must be above zero or
// the loop would never end, and the end is tested before a cell is measured, so empty text gives
// no cells.
std::vector<std::string> cells(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; !platform::text_ends_at(text, at);) {
    size_t length = platform::cell_length(text, at);
    out.push_back(text.substr(at, length));
    at += length;
  }
  return out;
}

struct CellCase {
  const char* what;
  std::string text;
  std::vector<std::string> cells;
};

TEST(TextCells, HalfWidthPairsShareACellUnlessALeadByteFollows) {
  const std::string hyo = "\x95\x5C";      // 表: its trail byte is '\'
  const std::string small_a = "\x83\x40";  // ァ: its trail byte is '@'
  const std::string no = "\x82\xCC";       // の
  // The katakana literal is split because "\xB1a" would be read as one hex escape. The NUL cases
  // pass their length, since a plain literal would stop at the NUL.
  const CellCase cases[] = {
      {"two single bytes", "ab", {"ab"}},
      {"a lone byte at the end", "abc", {"ab", "c"}},
      {"a single byte before a lead byte", "a" + hyo, {"a", hyo}},
      {"lead and trail '\\'", hyo, {hyo}},
      {"lead and trail '@'", small_a, {small_a}},
      {"a pair, then a single byte before a lead byte", "JIS" + no, {"JI", "S", no}},
      {"a pair before a lead byte", "ab" + hyo, {"ab", hyo}},
      {"a double-byte character, then a single byte", hyo + "a", {hyo, "a"}},
      {"half-width katakana pair with a letter",
       "\xB1"
       "a",
       {"\xB1"
        "a"}},
      {"half-width katakana before a lead byte", "\xB1" + small_a, {"\xB1", small_a}},
      {"a lead byte at the end", "a" + hyo + "\x95", {"a", hyo, "\x95"}},
      {"NUL ends the text", std::string("a\0b", 3), {"a"}},
      {"NUL after a lead byte", std::string("\x95\0\x5C", 3), {"\x95"}},
  };
  for (const CellCase& c : cases) EXPECT_EQ(cells(c.text), c.cells) << c.what;
}

}  // namespace

}  // namespace tavorin

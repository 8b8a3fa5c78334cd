// The kinsoku walks and the look-ahead.
#include "text/kinsoku.h"
#include "text_fixture.h"

namespace tavorin {

namespace {

std::vector<DoubleByte> chars(const char* utf8) {
  std::string s = sj(utf8);
  std::vector<DoubleByte> out;
  for (size_t k = 0; k + 1 < s.size(); k += 2)
    out.push_back(static_cast<DoubleByte>(static_cast<unsigned char>(s[k]) << 8 |
                                          static_cast<unsigned char>(s[k + 1])));
  return out;
}

struct WalkCase {
  const char* following;  // the characters after the one just printed
  int printer_k, layout_k;
};

TEST(Kinsoku, BothWalksCountTheCharactersThatMustMoveDown) {
  const WalkCase cases[] = {
      {"あい", 0, 0},     {"あ、", 1, 1},  // a closing mark pulls the character before it down
      {"あ", 0, 0},                        // one character left: nothing to test
      {"「あ", 1, 1},                      // an opening bracket never ends a line
      {"あ」。", 2, 2},                    // two closing marks in a row
      {"「」い", 1, 2},    // opening bracket followed by a closing one: the layout counts both at
                           // once
      {"「」」い", 2, 2},  // the printer walks one at a time; the layout takes 「」 then 」 stops
                           // the pair
      {"（「あ", 2, 2},   {"あい、", 0, 0},  // the mark is too far away
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(kinsoku_count(chars(c.following)), c.printer_k) << c.following;
    EXPECT_EQ(kinsoku_count_layout(chars(c.following)), c.layout_k) << c.following;
  }
}

TEST(Kinsoku, LookAheadCollectsDoubleByteCharactersAndNotesAnEarlyWait) {
  std::string text = sj("あ") + "ab@" + sj("い") + "\\" + sj("う");
  LookAhead a = look_ahead(text, 2);
  EXPECT_EQ(a.characters, chars("いう"));
  EXPECT_TRUE(a.wait_before_first);
  LookAhead b = look_ahead(text, 0);
  EXPECT_FALSE(b.wait_before_first);  // the '\' comes after the first collected character
  EXPECT_EQ(b.characters.size(), 3u);
}

TEST(Kinsoku, LookAheadStopsAfter128StepsAndAtNul) {
  std::string text(200, 'a');
  text += sj("あ");
  EXPECT_TRUE(look_ahead(text, 0).characters.empty());
  std::string with_nul = sj("あ") + std::string(1, '\0') + sj("い");
  EXPECT_EQ(look_ahead(with_nul, 0).characters.size(), 1u);
}

}  // namespace

}  // namespace tavorin

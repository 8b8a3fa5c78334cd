// Kinsoku: which characters may not begin or end a line, and the two walks.
#include "text/kinsoku.h"

#include "platform/text_encoding.h"

namespace tavorin {

namespace {

// Works out how many upcoming characters a line break must carry along, so that no line starts
// with closing punctuation or ends with an opening bracket. look_ahead gathers the double-byte
// characters after a position, and the two walks test neighbouring pairs of them against the
// lists. Both walks stop at the first pair that may be split.
const std::string& no_begin_list() {
  return platform::sjis("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』");
}
const std::string& no_end_list() { return platform::sjis("（［｛「『"); }

}  // namespace

bool in_character_list(std::string_view list, DoubleByte c) {
  for (size_t k = 0; !platform::text_ends_at(list, k);) {
    // Stepping by whole cells keeps a trail byte and the next lead byte from matching as a
    // character.
    size_t length = platform::cell_length(list, k);
    auto lead = static_cast<unsigned char>(list[k]);
    if (length == 2 && platform::is_sjis_lead(lead) &&
        (lead << 8 | static_cast<unsigned char>(list[k + 1])) == c)
      return true;
    k += length;
  }
  return false;
}

bool may_not_begin_line(DoubleByte c) { return in_character_list(no_begin_list(), c); }
bool may_not_end_line(DoubleByte c) { return in_character_list(no_end_list(), c); }

LookAhead look_ahead(std::string_view text, size_t from) {
  LookAhead out;
  size_t k = from;
  for (int step = 0; step < 128 && k < text.size(); ++step) {
    auto b = static_cast<unsigned char>(text[k]);
    if (b == 0) break;
    if (platform::is_sjis_lead(b) && platform::cell_length(text, k) == 2) {
      out.characters.push_back(
          static_cast<DoubleByte>(b << 8 | static_cast<unsigned char>(text[k + 1])));
      k += 2;
      continue;
    }
    // A Shift_JIS trail byte can equal '@' or '\', but the branch above has already consumed it
    // with its lead byte.
    if ((b == '@' || b == '\\') && out.characters.empty()) out.wait_before_first = true;
    ++k;
  }
  return out;
}

int kinsoku_count(const std::vector<DoubleByte>& c) {
  int k = 0;
  for (size_t i = 0; c.size() - i >= 2 && i < c.size(); ++i) {
    if (may_not_end_line(c[i]) || may_not_begin_line(c[i + 1])) {
      ++k;
      continue;
    }
    break;
  }
  return k;
}

int kinsoku_count_layout(const std::vector<DoubleByte>& c) {
  int k = 0;
  size_t i = 0;
  while (i < c.size() && c.size() - i >= 2) {
    bool no_end = may_not_end_line(c[i]);
    bool no_begin = may_not_begin_line(c[i + 1]);
    if (!no_end && !no_begin) break;
    // A pair barred on both sides is passed whole: 「」あ gives 2 here, while kinsoku_count goes on
    // to test 」あ and gives 1.
    int step = no_end && no_begin ? 2 : 1;
    k += step;
    i += step;
  }
  return k;
}

}  // namespace tavorin

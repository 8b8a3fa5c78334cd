// Line breaking: the kinsoku lists, the look-ahead over the following characters and
// the two kinsoku walks (the printer's and the layout routine's).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavorin {

// A double-byte character as lead << 8 | trail.
using DoubleByte = uint16_t;

bool may_not_begin_line(DoubleByte c);
bool may_not_end_line(DoubleByte c);

struct LookAhead {
  std::vector<DoubleByte> characters;  // the double-byte characters that follow
  bool wait_before_first = false;      // an '@' or '\' comes before the first of them
};
// At most 128 steps from `from`: a lead byte with its trail byte is collected, any
// other byte stepped over; NUL ends the scan.
LookAhead look_ahead(std::string_view text, size_t from);

// How many characters must go to the next line together with the next one.
int kinsoku_count(const std::vector<DoubleByte>& characters);
// The layout routine's walk: a character that may not end a line and a following one
// that may not begin a line count together in one step.
int kinsoku_count_layout(const std::vector<DoubleByte>& characters);

// Whether the two bytes at `c` are one of the double-byte characters of `list`.
bool in_character_list(std::string_view list, DoubleByte c);

}  // namespace tavorin

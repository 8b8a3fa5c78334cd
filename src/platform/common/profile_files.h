// The text of INI-style files read the way the Windows profile call reads them.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// The value of `key` in `[section]` of `text` (all Shift-JIS): section and key match
// without regard to case, blanks around them and the value are trimmed, one pair of
// matching quotes around the value is removed, the first match wins, and the result
// keeps at most 255 bytes (never half a character). Empty when absent.
std::string profile_value(std::string_view text, std::string_view section, std::string_view key);

}  // namespace platform

}  // namespace tavorin

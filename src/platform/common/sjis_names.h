// Shift-JIS file names as scripts write them: splitting into components and comparing
// without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

namespace platform {

// Splits at `\` and `/`, never inside a double-byte character (its trail byte may be
// 0x5C; a '/' after a lead byte is no trail byte and separates). Empty components and "."
// are dropped; ".." is kept. A name ends at its first NUL byte, as a C string does.
std::vector<std::string> split_script_path(std::string_view sjis_name);

// Compares two Shift-JIS names as the Windows file system does: ASCII and full-width
// Latin letters without regard to case, every other character exactly.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

// A name that starts at the root ("/…", "\…") or with a drive ("C:…").
bool is_absolute_script_path(std::string_view sjis_name);

}  // namespace platform

}  // namespace tavorin

// Names as the archives store them, and the parts of a name the resource chain uses.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

// Archives store names with `\` between folders and A–Z in lower case; the lower-casing
// takes every byte, the second bytes of double-byte characters too.
std::string normalise_archive_name(std::string_view name);
std::string slashes_to_backslashes(std::string_view name);

// The part after the last `\` or `/` that is not the second byte of a double-byte
// character.
std::string base_name(std::string_view name);
// The folder without one trailing `\` (a second byte 0x5C of a double-byte character
// is no separator and stays).
std::string without_trailing_backslash(std::string folder);
// A base name that names a file inside its folder: not empty, not "." or "..".
bool is_usable_base_name(std::string_view base);

}  // namespace tavorin

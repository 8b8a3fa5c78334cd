// The error output (stderr): lines for whoever started the program, in UTF-8, as a
// compiler writes its diagnostics.
#pragma once

#include <string_view>

namespace tavorin {

namespace platform {

// Writes engine text (Shift-JIS) as one line, converted to UTF-8.
void write_error_line(std::string_view sjis);
// Writes text that is already ASCII or UTF-8 (paths on disk, English notes) as one line.
void write_error_line_utf8(std::string_view text);

}  // namespace platform

}  // namespace tavorin

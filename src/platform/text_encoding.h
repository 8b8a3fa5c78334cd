// Text encodings at the platform edge: engine strings are Shift-JIS (code page 932)
// bytes; titles, dialogs, the trace and names on disk are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// Undecodable bytes become U+FFFD.
std::string sjis_to_utf8(std::string_view sjis);
// Returns false (and converts what it can) when a character has no Shift-JIS form.
bool utf8_to_sjis(std::string_view utf8, std::string& out);
inline std::string utf8_to_sjis(std::string_view utf8) {
  std::string out;
  utf8_to_sjis(utf8, out);
  return out;
}

// A UTF-8 literal of our own source code as engine text (Shift-JIS), converted once:
//   report_error(sjis("構文エラー"), sjis("不正な命令です。"));
const std::string& sjis(const char* utf8_literal);

// Shift-JIS lead bytes (0x81–0x9F, 0xE0–0xFC) begin a two-byte character.
inline bool is_sjis_lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace platform

}  // namespace tavorin

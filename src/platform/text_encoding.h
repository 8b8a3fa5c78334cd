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

// Engine text ends at its size or at a NUL byte, whichever comes first.
inline bool text_ends_at(std::string_view text, size_t i) {
  return i >= text.size() || text[i] == '\0';
}

// The bytes of the character cell that starts at `at` (not the end of the text). A lead
// byte takes its trail byte with it, and two single-byte characters share one cell, as
// half-width letters go two to a cell; but a single-byte character followed by a lead
// byte stands alone, so that the double-byte character keeps both its bytes. A byte just
// before the end of the text is alone too.
inline size_t cell_length(std::string_view text, size_t at) {
  if (text_ends_at(text, at + 1)) return 1;
  if (is_sjis_lead(static_cast<unsigned char>(text[at]))) return 2;
  return is_sjis_lead(static_cast<unsigned char>(text[at + 1])) ? 1 : 2;
}

}  // namespace platform

}  // namespace tavorin

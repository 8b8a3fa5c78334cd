// Script files written in UTF-8: the byte-order mark that asks for their conversion to
// Shift-JIS, the conversion, and telling a UTF-8 file without the mark from a
// Shift-JIS one.
#pragma once

#include <string>
#include <string_view>

namespace tavorin {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

inline bool begins_with_utf8_mark(std::string_view bytes) { return bytes.starts_with(kUtf8Mark); }

// UTF-8 text converted to Shift-JIS, up to the first character that cannot be converted.
struct Utf8Conversion {
  std::string sjis;
  bool complete = true;
  // When not complete: the character that has no Shift-JIS form, or 0 when the bytes
  // there are no UTF-8 at all.
  char32_t failed = 0;
};
Utf8Conversion utf8_script_to_sjis(std::string_view utf8);

// The length of the UTF-8 character at the start of `text` and its code point; 0 when
// the bytes there are no UTF-8 (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, a character cut short).
size_t utf8_char(std::string_view text, char32_t& code_point);

// Fed a file's bytes in order, in pieces of any size, tells at the end whether the file
// looks like UTF-8 text that was meant to be Shift-JIS: valid UTF-8, with characters
// beyond ASCII, and not readable as Shift-JIS (a byte that no Shift-JIS character
// begins with, or a lead byte without its second byte). A Shift-JIS file stops being
// valid UTF-8 within its first characters beyond ASCII, after which the pieces cost
// nothing; a file whose first kAsciiLook bytes are ASCII alone is given up on, so that
// a file of ASCII costs nothing either.
class Utf8Sniffer {
 public:
  static constexpr size_t kAsciiLook = 64 * 1024;
  void add(std::string_view bytes);
  bool looks_like_utf8() const;

 private:
  void take_utf8(unsigned char b);
  void take_sjis(unsigned char b);

  size_t ascii_bytes_ = 0;  // before the first byte beyond ASCII
  bool not_utf8_ = false;
  bool beyond_ascii_ = false;
  bool sjis_readable_ = true;
  bool sjis_second_byte_due_ = false;
  // The UTF-8 character being read: how many bytes it still needs, and the range the
  // next one must lie in.
  int utf8_bytes_due_ = 0;
  unsigned char next_low_ = 0x80, next_high_ = 0xBF;
};

}  // namespace tavorin

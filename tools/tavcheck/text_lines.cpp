// Text lines: what shows differently from what the author meant.
// - A lone half-width letter or digit before a double-byte character: the printer sets
//   it in half a cell, so the characters after it stand off the grid.
// - Ruby taller than the space between lines: the ruby line sits directly above its
//   base characters and covers the line above.
#include <cctype>
#include <string>

#include "engine/script_image.h"
#include "tavcheck.h"

namespace tavorin {

namespace {

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

void check_text_line(Findings& findings, int start, int end, const TextSettings& text) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(script.ScriptImage.c_str());
  bool after_double = true;  // the line start counts as a cell boundary
  bool lone_letter_seen = false, ruby_seen = false;
  for (int p = start; p < end;) {
    unsigned char b = s[p];
    if (is_lead_byte(b) && p + 1 < end) {
      after_double = true;
      p += 2;
      continue;
    }
    if (text.ruby_on && b == '(') ruby_seen = true;
    if (!lone_letter_seen && after_double && std::isalnum(b) && p + 1 < end &&
        is_lead_byte(s[p + 1])) {
      findings.warning(p, std::string("a lone half-width '") + static_cast<char>(b) +
                              "' before a double-byte character puts the rest of the line "
                              "off the character grid");
      lone_letter_seen = true;
    }
    after_double = false;
    ++p;
  }
  if (ruby_seen && text.font_h > 0 && text.line_gap >= 0) {
    int ruby_h = text.ruby_h > 0 ? text.ruby_h : text.font_h / 2;
    if (ruby_h > text.line_gap)
      findings.warning(start, "ruby " + std::to_string(ruby_h) +
                                  " pixels tall covers the line above: the window leaves " +
                                  std::to_string(text.line_gap) + " pixels between lines");
  }
}

}  // namespace tavorin

// Text lines: a lone half-width letter or digit before a double-byte character, which
// the printer sets in half a cell so that the characters after it stand off the grid.
#include <cctype>
#include <string>

#include "engine/script_image.h"
#include "tavcheck.h"

namespace tavorin {

namespace {

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

void check_text_line(Findings& findings, int start, int end) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(script.ScriptImage.c_str());
  bool after_double = true;  // the line start counts as a cell boundary
  for (int p = start; p < end;) {
    unsigned char b = s[p];
    if (is_lead_byte(b) && p + 1 < end) {
      after_double = true;
      p += 2;
      continue;
    }
    if (after_double && std::isalnum(b) && p + 1 < end && is_lead_byte(s[p + 1])) {
      findings.warning(p, std::string("a lone half-width '") + static_cast<char>(b) +
                              "' before a double-byte character puts the rest of the line "
                              "off the character grid");
      return;
    }
    after_double = false;
    ++p;
  }
}

}  // namespace tavorin

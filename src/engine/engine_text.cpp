// Message texts handed in by callers as source literals.
#include "engine/engine_text.h"

#include <cstring>

#include "platform/text_encoding.h"

namespace tavorin {

namespace {

bool is_valid_utf8(const unsigned char* s) {
  while (*s) {
    // The lead byte gives the length: 0xE3 >> 4 is 14, so three bytes. A stray continuation byte
    // such as 0x82 matches no pattern and gives 0.
    int length = *s < 0x80 ? 1 : (*s >> 5) == 6 ? 2 : (*s >> 4) == 14 ? 3 : (*s >> 3) == 30 ? 4 : 0;
    if (length == 0) return false;
    // A NUL fails the continuation test, so a sequence cut short returns before anything past the
    // end is read.
    for (int i = 1; i < length; ++i)
      if ((s[i] & 0xC0) != 0x80) return false;
    s += length;
  }
  return true;
}

}  // namespace

std::string engine_text(const char* message) {
  if (is_valid_utf8(reinterpret_cast<const unsigned char*>(message)))
    return platform::utf8_to_sjis(message);
  return message;
}

}  // namespace tavorin

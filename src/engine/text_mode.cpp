/*
 * Turns the raw bytes of a file into text-mode bytes, piece by piece, with two flags carrying the
 * state between calls. A CR at the end of a piece is held back until the next `add` shows whether
 * an LF follows, or until `finish` gives it out. Pieces must therefore come in file order, with
 * `finish` after the last. Once a 0x1A is met, later pieces give nothing.
 */
#include "engine/text_mode.h"

#include <cstring>

#include "engine/byte_search.h"

namespace tavorin {

size_t TextModeReader::add(std::string_view piece, char* out) {
  if (ended_ || piece.empty()) return 0;
  char* const out_start = out;
  auto put = [&out](const char* from, const char* to) {
    std::memcpy(out, from, static_cast<size_t>(to - from));
    out += to - from;
  };
  const char* begin = piece.data();
  const char* end = begin + piece.size();
  const char* hit = find_either(begin, end, '\r', '\x1a');
  if (!held_cr_ && hit == end) {
    put(begin, end);
    return piece.size();
  }
  // The search starts at the first hit, since no 0x1A can lie before it. Cutting `end` here keeps
  // the 0x1A and what follows out of the steps below.
  if (const void* eof = std::memchr(hit, '\x1a', static_cast<size_t>(end - hit))) {
    end = static_cast<const char*>(eof);
    ended_ = true;
  }
  if (held_cr_) {
    held_cr_ = false;
    if (begin == end || *begin != '\n') *out++ = '\r';  // an LF, or the 0x1A that ends the text
  }
  const char* start = begin;
  // Each round copies up to a CR and drops that CR only when an LF comes next. CR CR LF therefore
  // arrives as CR LF.
  while (const void* found = std::memchr(start, '\r', static_cast<size_t>(end - start))) {
    const char* cr = static_cast<const char*>(found);
    put(start, cr);
    start = cr + 1;
    if (start == end) {
      // The file ends here, or the next piece says whether an LF follows.
      if (ended_)
        *out++ = '\r';
      else
        held_cr_ = true;
      return static_cast<size_t>(out - out_start);
    }
    if (*start != '\n') *out++ = '\r';
  }
  put(start, end);
  return static_cast<size_t>(out - out_start);
}

size_t TextModeReader::finish(char* out) {
  if (!held_cr_) return 0;
  held_cr_ = false;
  *out = '\r';
  return 1;
}

}  // namespace tavorin

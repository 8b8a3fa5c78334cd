#include "engine/text_mode.h"

#include <cstring>

#include "engine/byte_search.h"

void TextModeReader::add(std::string_view piece, std::string& out) {
  if (ended_ || piece.empty()) return;
  const char* begin = piece.data();
  const char* end = begin + piece.size();
  const char* hit = find_either(begin, end, '\r', '\x1a');
  if (!held_cr_ && hit == end) {
    out.append(piece);
    return;
  }
  if (const void* eof = std::memchr(hit, '\x1a', static_cast<size_t>(end - hit))) {
    end = static_cast<const char*>(eof);
    ended_ = true;
  }
  if (held_cr_) {
    held_cr_ = false;
    if (begin == end || *begin != '\n') out += '\r';  // an LF, or the 0x1A that ends the text
  }
  const char* start = begin;
  while (const void* found = std::memchr(start, '\r', static_cast<size_t>(end - start))) {
    const char* cr = static_cast<const char*>(found);
    out.append(start, static_cast<size_t>(cr - start));
    start = cr + 1;
    if (start == end) {
      // The file ends here, or the next piece says whether an LF follows.
      if (ended_)
        out += '\r';
      else
        held_cr_ = true;
      return;
    }
    if (*start != '\n') out += '\r';
  }
  out.append(start, static_cast<size_t>(end - start));
}

void TextModeReader::finish(std::string& out) {
  if (held_cr_) out += '\r';
  held_cr_ = false;
}

// The error output: one line at a time on stderr.
#include "platform/error_output.h"

#include <cstdio>
#include <string>

#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

void write_error_line_utf8(std::string_view text) {
  std::string line(text);
  line += '\n';
  // One write for the line and its newline: written in parts, other output could cut it.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void write_error_line(std::string_view sjis) { write_error_line_utf8(sjis_to_utf8(sjis)); }

}  // namespace platform

}  // namespace tavorin

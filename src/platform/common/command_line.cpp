// Splitting a command line into arguments the way a Windows program does.
#include "platform/host.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The program name: up to the next blank, or between quotes; backslashes are plain
// characters there (a folder path may end in one).
size_t read_program_name(const std::string& line, size_t i, std::string& out) {
  if (i < line.size() && line[i] == '"') {
    size_t end = line.find('"', i + 1);
    if (end == std::string::npos) end = line.size();
    out = line.substr(i + 1, end - i - 1);
    return end < line.size() ? end + 1 : end;
  }
  size_t end = i;
  while (end < line.size() && !is_blank(line[end])) ++end;
  out = line.substr(i, end - i);
  return end;
}

// One argument after the program name: 2n backslashes before a quote give n and the
// quote toggles quoting; 2n + 1 give n and a literal quote; inside quotes "" is a
// literal quote; other backslashes are literal.
size_t read_argument(const std::string& line, size_t i, std::string& out) {
  bool quoted = false;
  while (i < line.size() && (quoted || !is_blank(line[i]))) {
    if (is_sjis_lead(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) {
      out.append(line, i, 2);  // a trail byte 0x5C is no backslash
      i += 2;
    } else if (line[i] == '\\') {
      size_t count = 0;
      while (i < line.size() && line[i] == '\\') ++count, ++i;
      if (i < line.size() && line[i] == '"') {
        out.append(count / 2, '\\');
        if (count % 2 == 1) {
          out += '"';
          ++i;
        }
      } else {
        out.append(count, '\\');
      }
    } else if (line[i] == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        out += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else {
      out += line[i++];
    }
  }
  return i;
}

}  // namespace

std::vector<std::string> split_command_line(const std::string& line) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  if (i == line.size()) return arguments;
  arguments.emplace_back();
  i = read_program_name(line, i, arguments.back());
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    arguments.emplace_back();
    i = read_argument(line, i, arguments.back());
  }
  return arguments;
}

}  // namespace platform

}  // namespace tavorin

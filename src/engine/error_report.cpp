// Script error reports: the box with the message, the file and line of ScriptPos and an
// excerpt of the lines before it; then the program ends with status 1.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

constexpr int kLastSlot = 99;
constexpr size_t kExcerptLineBytes = 200;

bool reporting = false;  // an error inside the report itself ends the program at once

struct ReportGuard {
  ReportGuard() { reporting = true; }
  ~ReportGuard() { reporting = false; }
};

struct Walk {
  int slot = 0;
  int line = 1;
  int newlines[3] = {-1, -1, -1};  // the last three newlines before the position, oldest first
};

// Walks the image up to `position`, counting newlines per numbered file.
Walk walk_to(int position) {
  Walk w;
  const std::string& image = script.ScriptImage;
  int end = std::clamp(position, 0, static_cast<int>(image.size()));
  int newlines = 0, newlines_at_slot_start = 0;
  bool numbered = script.encoded_file.empty();
  for (int k = 0; k < end; ++k) {
    if (numbered && w.slot < kLastSlot && k > script.ScriptFileEnds[w.slot]) {
      ++w.slot;
      newlines_at_slot_start = newlines;
    }
    if (image[k] != '\n') continue;
    ++newlines;
    w.newlines[0] = w.newlines[1];
    w.newlines[1] = w.newlines[2];
    w.newlines[2] = k;
  }
  w.line = newlines - newlines_at_slot_start + 1;
  return w;
}

std::string slot_file_name(int slot) {
  std::string plain = std::to_string(slot) + ".txt";
  return platform::file_exists(plain) ? plain : "0" + plain;
}

// The first `limit` bytes of a line, never cutting a double-byte character.
std::string cut_line(std::string_view line, size_t limit) {
  size_t i = 0;
  while (i < line.size()) {
    size_t width = platform::is_sjis_lead(static_cast<unsigned char>(line[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return std::string(line.substr(0, std::min(i, line.size())));
}

// The two lines before the position and the current line up to it, each newline
// followed by a marker: '>' before the current line, '|' before the others.
std::string excerpt(const Walk& w, int position) {
  std::string_view image = script.ScriptImage;
  position = std::clamp(position, 0, static_cast<int>(image.size()));
  std::string out;
  int start = w.newlines[0] >= 0 ? w.newlines[0] : 0;
  int line_start = start;
  auto flush_line = [&](int end) {
    out += cut_line(image.substr(line_start, end - line_start), kExcerptLineBytes);
  };
  for (int i = 0; i < 3; ++i) {
    int nl = w.newlines[i];
    if (nl < 0) continue;
    flush_line(nl);
    out += '\n';
    out += (i == 2) ? '>' : '|';
    line_start = nl + 1;
  }
  flush_line(position);
  return out;
}

}  // namespace

ScriptLocation locate_position(int position) {
  Walk w = walk_to(position);
  if (!script.encoded_file.empty()) return {script.encoded_file, w.line};
  return {slot_file_name(w.slot), w.line};
}

void report_error(std::string_view title, std::string_view message) {
  if (reporting) throw ProgramExit{1};
  ReportGuard guard;
  platform::release_instance_lock();
  if (script.errorsave_on) engine_hooks.save_for_error();

  int position = script.ScriptPos;
  Walk w = walk_to(position);
  ScriptLocation where = locate_position(position);
  std::string text(message);
  text += "\n\n";
  text += format_message("%s line:%d\n", where.file.c_str(), where.line);
  text += excerpt(w, position);

  engine_hooks.before_error_box();
  platform::TraceEvent("error")
      .str("title", title)
      .str("message", message)
      .str("file", where.file)
      .num("line", where.line);
  platform::message_box(std::string(title), text, platform::BoxButtons::Ok);
  engine_hooks.after_error_box();
  end_program(1);
}

std::string format_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
  va_end(again);
  return out;
}

}  // namespace tavorin

// Script error reports: the box with the message, the file and line of ScriptPos and an
// excerpt of the lines before it, the same on stderr; then the program ends with status 1.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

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

// The file that slot `slot` was read from, i.txt or (below 10) 0i.txt; "" for a slot
// without one, such as the slot 99 in which the end of the image lies.
std::string slot_file_name(int slot) {
  std::string plain = std::to_string(slot) + ".txt";
  if (platform::file_exists(plain)) return plain;
  std::string padded = "0" + plain;
  return slot < 10 && platform::file_exists(padded) ? padded : "";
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

// A line of the excerpt and the marker that the newline before it is followed by:
// '>' before the current line, '|' before the others, none for a line that begins the
// image.
struct ExcerptLine {
  char marker;
  std::string text;
};

// The two lines before the position and the current line up to it.
std::vector<ExcerptLine> excerpt(const Walk& w, int position) {
  std::string_view image = script.ScriptImage;
  position = std::clamp(position, 0, static_cast<int>(image.size()));
  std::vector<ExcerptLine> lines;
  char marker = '\0';
  int line_start = 0;
  auto add_line = [&](int end) {
    lines.push_back(
        {marker, cut_line(image.substr(line_start, end - line_start), kExcerptLineBytes)});
  };
  for (int i = 0; i < 3; ++i) {
    int nl = w.newlines[i];
    if (nl < 0) continue;
    if (i > 0) add_line(nl);  // the oldest of the three newlines only opens the excerpt
    marker = i == 2 ? '>' : '|';
    line_start = nl + 1;
  }
  add_line(position);
  return lines;
}

// The box shows each newline of the excerpt followed by its marker.
std::string box_excerpt(const std::vector<ExcerptLine>& lines) {
  std::string out;
  for (const ExcerptLine& line : lines) {
    if (line.marker) {
      out += '\n';
      out += line.marker;
    }
    out += line.text;
  }
  return out;
}

// Compilers' form: "0.txt:4: title: message" and the excerpt's lines, or, where the
// position lies in no file, "tavorin: title: message".
void write_to_error_output(std::string_view title, std::string_view message,
                           const ScriptLocation& where, const std::vector<ExcerptLine>& lines) {
  std::string head = where.file.empty() ? std::string("tavorin")
                                        : format_message("%s:%d", where.file.c_str(), where.line);
  platform::write_error_line(head + ": " + std::string(title) + ": " + std::string(message));
  for (const ExcerptLine& line : lines) {
    if (line.marker)
      platform::write_error_line(line.marker + line.text);
    else if (!line.text.empty())  // the image's first line, unless nothing of it was read
      platform::write_error_line(line.text);
  }
}

}  // namespace

ScriptLocation locate_position(int position) {
  Walk w = walk_to(position);
  if (!script.encoded_file.empty()) return {script.encoded_file, w.line};
  std::string file = slot_file_name(w.slot);
  if (file.empty()) return {"", 0};
  return {file, w.line};
}

ScriptLocation locate_slot_position(int position) {
  Walk w = walk_to(position);
  if (!script.encoded_file.empty()) return {script.encoded_file, w.line};
  return {std::to_string(w.slot) + ".txt", w.line};
}

bool catch_script_errors = false;

void report_error(std::string_view title, std::string_view message) {
  if (catch_script_errors)
    throw CaughtScriptError{std::string(title), std::string(message), script.ScriptPos};
  if (reporting) throw ProgramExit{1};
  ReportGuard guard;
  platform::release_instance_lock();
  if (script.errorsave_on) engine_hooks.save_for_error();

  int position = script.ScriptPos;
  ScriptLocation where = locate_position(position);
  // Without a file the lines before the position are the empty lines of missing slots.
  std::vector<ExcerptLine> lines;
  if (!where.file.empty()) lines = excerpt(walk_to(position), position);
  std::string text(message);
  if (!where.file.empty()) {
    text += "\n\n";
    text += format_message("%s line:%d\n", where.file.c_str(), where.line);
    text += box_excerpt(lines);
  }
  write_to_error_output(title, message, where, lines);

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

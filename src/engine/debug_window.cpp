// The debug window: each command with its file, line and source, the variables read
// since, and the step check box. Every line it shows is also a `debug` trace record.
#include "engine/debug_window.h"

#include "engine/errors.h"
#include "engine/script_image.h"
#include "platform/platform.h"

namespace tavorin {

using platform::sjis;

int debug_trace_on = 0;

namespace {

// The edit control hands back at most this many bytes of its text.
constexpr size_t kReadBackBytes = 999;

// The user may have closed the window since: tracing then stops.
bool window_still_open() {
  if (platform::debug_window_open()) return true;
  if (debug_trace_on) {
    debug_trace_on = 0;
    platform::TraceEvent("debug").utf8("kind", "closed");
  }
  return false;
}

// The first `limit` bytes of the text, never half a double-byte character.
std::string first_bytes(const std::string& text, size_t limit) {
  size_t i = 0;
  while (i < text.size()) {
    size_t width = platform::is_sjis_lead(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return text.substr(0, std::min(i, text.size()));
}

// The source line around ScriptPos: from after the newline before it up to the next
// newline or NUL.
std::string current_source_line() {
  const std::string& image = script.ScriptImage;
  int pos = std::min(script.ScriptPos, static_cast<int>(image.size()));
  int start = pos;
  while (start > 0 && image[start - 1] != '\n') --start;
  return image.substr(start, end_of_line(start) - start);
}

}  // namespace

void open_debug_window() {
  if (window_still_open()) return;
  platform::open_debug_window(sjis("デバッグウィンドウ"), sjis("ステップ実行"));
  debug_trace_on = 1;
  platform::TraceEvent("debug").utf8("kind", "open");
}

void debug_trace_command(const std::string& name) {
  if (!window_still_open()) return;
  ScriptLocation where = locate_slot_position(script.ScriptPos);
  std::string source = current_source_line();
  platform::set_debug_window_text(format_message(sjis("%s line:%d 命令:%s\r\n> ").c_str(),
                                                 where.file.c_str(), where.line, name.c_str()) +
                                  source);
  platform::TraceEvent("debug")
      .utf8("kind", "command")
      .str("file", where.file)
      .num("line", where.line)
      .str("command", name)
      .str("source", source);
}

void debug_log(const std::string& line) {
  if (!window_still_open()) return;
  std::string text = first_bytes(platform::debug_window_text(), kReadBackBytes);
  platform::set_debug_window_text(text + "\r\n" + line);
  platform::TraceEvent("debug").utf8("kind", "read").str("text", line);
}

bool debug_step_checked() { return window_still_open() && platform::debug_window_checked(); }

}  // namespace tavorin

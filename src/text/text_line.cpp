// Collecting a text line for the printer: variables are expanded, numbers become
// full-width digits, and linepage adds its wait at the end of the line. Also the wait
// that a right-click subroutine interrupted, printed again after its `return`.
#include "engine/control_flow.h"
#include "engine/expressions.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"
#include "text/printer.h"

namespace tavorin {

namespace {

const char* image() { return script.ScriptImage.c_str(); }

// Each byte remembers where its source ends, so the printer can resume right after it.
void append_source_bytes(CollectedText& text, int from, int count) {
  text.bytes.append(image() + from, count);
  for (int i = 0; i < count; ++i) text.source.push_back(from + i);
}

// An expansion counts as one piece of source: resuming after any of its bytes resumes
// after the whole term.
void append_expansion(CollectedText& text, const std::string& bytes) {
  text.bytes += bytes;
  text.source.insert(text.source.end(), bytes.size(), script.ScriptPos - 1);
}

void append_line_end_wait(CollectedText& text) {
  auto add = [&](char wait) {
    text.bytes += wait;
    text.source.push_back(script.ScriptPos - 1);
  };
  if (printer.linepage) add('\\');
  if (printer.linepage2)
    add(text_cursor_line() >= text_window_lines() - printer.clickstr_margin ? '\\' : '@');
}

// A `%` or `?` two bytes after a `!` belongs to an in-text command (!w, !d, !s) and
// stays as it is.
bool follows_inline_command(int p) { return p >= 2 && image()[p - 2] == '!'; }

}  // namespace

void print_text_line() {
  CollectedText text;
  for (;;) {
    int p = script.ScriptPos;
    unsigned char b = static_cast<unsigned char>(image()[p]);
    if (b == '\0' || b == '\n') {
      append_line_end_wait(text);
      break;
    }
    if (platform::is_sjis_lead(b) && image()[p + 1] != '\0') {
      append_source_bytes(text, p, 2);
      script.ScriptPos += 2;
    } else if ((b == '@' || b == '\\') && printer.textgosub_on) {
      append_source_bytes(text, p, 1);
      ++script.ScriptPos;
      break;
    } else if (b == '$') {
      std::string value = read_string_operand();
      append_expansion(text, value);
    } else if ((b == '%' || b == '?') && !follows_inline_command(p)) {
      int value = read_int_term();
      append_expansion(text, full_width_number(value));
    } else {
      append_source_bytes(text, p, 1);
      ++script.ScriptPos;
    }
  }
  print_text(text);
}

void repeat_interrupted_wait() {
  const char* wait = calls.last_wait_kind == 0 ? "@" : calls.last_wait_kind == 1 ? "\\" : nullptr;
  if (!wait) return;
  CollectedText text{wait, {script.ScriptPos - 1}};
  print_text(text);
}

}  // namespace tavorin

// Placeholders until the text window and printer are built: text goes to the trace.
#include "engine/errors.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "shell/lifecycle.h"
#include "text/printer.h"
#include "text/window_hooks.h"

PrinterSettings printer;

void print_text(const CollectedText& text) { platform::TraceEvent("text").str("text", text.bytes); }
int text_cursor_column() { return 0; }
int text_cursor_line() { return 0; }
int text_window_lines() { return 1; }
void compose_text_window(Surface&, const InclusiveRect&) {}
void hide_window_for_change(bool) {}
void text_pass_defaults() { printer = PrinterSettings{}; }
void text_run_reset() {}
void register_text_commands() {}
void render_string_image(Surface&, const StringImageRequest&) {
  report_error(platform::sjis("エラー"), "text sprites (:s) need the text window, which is not built yet");
}

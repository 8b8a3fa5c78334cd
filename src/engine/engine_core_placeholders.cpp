// Placeholders for the script image, readers, interpreter and control flow.
#include <cstdarg>
#include <cstdio>

#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"
#include "engine/parts.h"
#include "shell/lifecycle.h"

ScriptImageState script;
CallStackState calls;
InterpreterState interp;

void report_error(std::string_view title, std::string_view message) {
  platform::TraceEvent("error").str("title", title).str("message", message).str("file", "0.txt").num("line", 1);
  platform::message_box(std::string(title), std::string(message), platform::BoxButtons::Ok);
  destroy_main_window(1);
}

std::string format_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Room for 1023 bytes and the closing NUL; vsnprintf cuts a longer text there.
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

void load_script() {}
void build_label_table() {}
// -1 is the answer for a missing label, so a caller testing for >= 0, as labelexist does, stores 0
// for every name.
int find_label(std::string_view) { return -1; }
ScriptLocation locate_position(int) { return {"0.txt", 1}; }
void reset_script_image() { script = ScriptImageState{}; }
void skip_blanks() {}
void skip_blanks_and_newlines() {}
void expect_comma() {}
std::string read_word() { return {}; }
std::string read_string_operand() { return {}; }
std::string read_label_operand() { return {}; }
int read_color(const char*) { return 0; }
// Ends in the label error for every name. The view is copied into a std::string because %s needs a
// closing NUL, which a string_view need not have.
void jump_to_label(std::string_view name) {
  report_error("ラベルエラー", format_message("ラベル*%sは存在しません", std::string(name).c_str()));
}
void push_return(int, const char*) {}
void reset_call_stack() { calls = CallStackState{}; }
// A nonzero phase goes straight to the label error for "define"; with 0 nothing runs.
void run_script(int define_phase) {
  if (define_phase) jump_to_label("define");
}
void dispatch_command(const std::string&, int) {}
void reset_interpreter() { interp = InterpreterState{}; }
void register_commands(std::initializer_list<CommandSpec>) {}
const char* current_command_name() { return ""; }
void register_core_commands() {}
void core_pass_defaults() {}
void core_run_reset() {}

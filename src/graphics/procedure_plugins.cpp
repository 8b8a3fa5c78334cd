// Procedure plug-ins: exec_dll, and getret, which hands the return registers to the
// script.
#include <cstring>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/parts.h"
#include "graphics/plugin_boundary.h"
#include "graphics/plugin_host.h"
#include "platform/display.h"
#include "platform/text_encoding.h"
#include "resource/resource.h"

namespace tavorin {

using platform::sjis;

namespace {

// Only its address matters: it names the engine to a procedure plug-in.
char instance_marker;

// A guard object, so that busy is cleared even when plugin_entry raises an error an export kept.
struct BusyWhile {
  BusyWhile() { plugin_host.busy = true; }
  ~BusyWhile() { plugin_host.busy = false; }
};

void cmd_exec_dll() {
  const std::string operand = read_string_operand();
  // Splits at the first slash only: a.dll/x/y gives library a.dll and parameters x/y. Without a
  // slash the whole operand is the library and the parameters are empty.
  const size_t slash = operand.find('/');
  const std::string library = operand.substr(0, slash);
  const std::string parameters = slash == std::string::npos ? "" : operand.substr(slash + 1);
  auto main_entry =
      reinterpret_cast<TavoPlugInMainProc>(get_plugin_proc(library, "TavoPlugInMain"));
  if (!main_entry) report_error(sjis("エラー"), sjis("exec_dllへのDLL指定が不正です"));
  int32_t result;
  {
    BusyWhile busy;
    result = plugin_entry([&] {
      return main_entry(reinterpret_cast<TavoInstance>(&instance_marker), plugin_window_handle(),
                        parameters.c_str(), return_value_register(), plugin_host.return_string);
    });
  }
  // The plug-in may have filled the buffer to its end. An error raised by plugin_entry skips this
  // line, which is why getret bounds its own read as well.
  plugin_host.return_string[TAVO_RETURN_STRING_SIZE - 1] = '\0';
  // Runs after the busy scope has closed, so the repaint is no longer held back.
  if (result == 1) platform::invalidate_window();
}

// Moves past the character only on a match, so getret can try its three kinds of target in turn.
bool take_sigil(char sigil) {
  skip_blanks();
  if (script_byte() != static_cast<unsigned char>(sigil)) return false;
  ++script.ScriptPos;
  return true;
}

void cmd_getret() {
  const int value = *return_value_register();
  if (take_sigil('%')) {
    const int n = read_int_term();
    check_variable_number(n);
    vars.NumVars[n] = value;
  } else if (take_sigil('?')) {
    array_element_for_store(read_array_ref(ArrayRefMode::Element)) = value;
  } else if (take_sigil('$')) {
    const int n = read_int_term();
    const char* text = plugin_host.return_string;
    store_str_var(n, std::string(text, strnlen(text, TAVO_RETURN_STRING_SIZE)));
    // Text needs no integer limits, so the string case leaves before apply_int_limits.
    return;
  } else {
    report_error(sjis("構文エラー"), sjis("getretの第一引数は数字／文字変数／配列です。"));
  }
  apply_int_limits();
}

}  // namespace

void register_procedure_commands() {
  register_commands({
      {"exec_dll", cmd_exec_dll},
      {"getret", cmd_getret},
  });
}

}  // namespace tavorin

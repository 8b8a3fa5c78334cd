// Fuzzes the integer term and expression readers, array references, variable targets,
// the conditions of if/notif and the language commands that only touch memory: any bytes
// end in a value or a script error.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/commands.h"
#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"

namespace tavorin {

namespace {

// A few declarations for the readers to find: ?0[3][4], ?7[2], aliases one and text.
void declare_fixtures() {
  reset_variables();
  declare_array({0, {3, 4}});
  declare_array({7, {2}});
  add_num_alias("one", 1);
  add_num_alias("big", 2147483647);
  add_str_alias("text", "abc");
  vars.NumVars[1] = 7;
  vars.NumVars[2] = -1;
  vars.StrVars[0] = "abc";
}

// The language commands that touch nothing outside the engine's memory.
bool is_memory_only_command(const std::string& name) {
  static const std::set<std::string> names = {
      "mov",      "mov3", "mov5", "mov10", "movl",       "dim",        "numalias", "stralias",
      "intlimit", "add",  "sub",  "inc",   "dec",        "mul",        "div",      "mod",
      "rnd",      "rnd2", "sin",  "cos",   "tan",        "itoa",       "itoa2",    "atoi",
      "len",      "mid",  "cmp",  "split", "labelexist", "getversion", "if",       "notif"};
  return names.count(name) > 0;
}

void run_command() {
  std::string name = read_word();
  if (is_memory_only_command(name)) dispatch_command(name, 1);
}

void run_reader(unsigned char selector) {
  switch (selector % 8) {
    case 0:
      read_int_expr();
      break;
    case 1:
      read_int_term();
      break;
    case 2:
      read_condition(ConditionKind::If);
      break;
    case 3:
      read_condition(ConditionKind::NotIf);
      break;
    case 4:
      read_array_ref(ArrayRefMode::Element);
      break;
    case 5:
      read_num_var_target("x", selector & 8);
      break;
    case 6:
      run_command();
      break;
    default:
      array_row(read_array_ref(ArrayRefMode::Row));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool initialised = false;  // the replay driver has no initialise hook
  if (!initialised) {
    platform::init_for_tests();
    connect_layers();
    initialised = true;
  }
  if (size == 0) return 0;
  declare_fixtures();
  reset_script_image();
  script.ScriptImage.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  script.ScriptImage += '\n';
  script.ScriptLength = static_cast<int>(script.ScriptImage.size());
  interp.game_started = data[0] & 0x80 ? 1 : 0;
  try {
    run_reader(data[0]);
  } catch (const ProgramExit&) {
  }
  return 0;
}

}  // namespace tavorin

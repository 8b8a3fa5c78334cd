// User commands: `defsub` declares them, `getparam` reads their arguments.
#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

const char* image() { return script.ScriptImage.c_str(); }
char current() { return image()[script.ScriptPos]; }

[[noreturn]] void bad_parameter_kind() {
  report_error(sjis("エラー"), sjis("getparam指定が間違っています。"));
}

// getparam reads in two places at once: its own line (the parameter kinds) and the caller's
// arguments at the return position. Each read at the caller moves that position.
class CallerArguments {
 public:
  explicit CallerArguments(int& position) : position_(position) {}

  template <typename Read>
  auto read(Read reader) {
    int own = script.ScriptPos;
    script.ScriptPos = position_;
    auto value = reader();
    position_ = script.ScriptPos;
    script.ScriptPos = own;
    return value;
  }

 private:
  int& position_;
};

std::string read_string_argument() {
  skip_blanks();
  if (current() == '*') return "*" + read_label_operand();
  return read_string_operand();
}

// The caller's argument must be a variable written with `sigil`; its number.
int read_variable_reference(char sigil, const char* missing) {
  skip_blanks();
  if (current() != sigil) report_error(sjis("エラー"), sjis(missing));
  ++script.ScriptPos;
  return read_int_term();
}

int read_target_number() {
  int n = read_int_term();
  check_variable_number(n);
  return n;
}

void read_one_parameter(CallerArguments& caller) {
  skip_blanks();
  char kind = current();
  if (kind != '$' && kind != '%' && kind != 'i' && kind != 's') bad_parameter_kind();
  ++script.ScriptPos;
  if (kind == 'i' || kind == 's') {
    if (current() != '%') bad_parameter_kind();
    ++script.ScriptPos;
  }
  int n = read_target_number();
  switch (kind) {
    case '$':
      store_str_var(n, caller.read(read_string_argument));
      break;
    case '%':
      num_var(n) = caller.read(read_int_expr);
      break;
    case 'i':
      num_var(n) = caller.read([] {
        return read_variable_reference('%', "数字変数があるべきところで数字変数がありません");
      });
      break;
    case 's':
      num_var(n) = caller.read([] {
        return read_variable_reference('$', "文字変数があるべきところで数字変数がありません");
      });
      break;
  }
}

// Outside a user command the top entry is no return position (the stack is empty, or
// a loop frame is on top), and reading the script there would go before the image.
void cmd_getparam() {
  if (!top_is_return_position())
    report_error(sjis("スタックエラー"),
                 sjis("getparamはdefsubサブルーチンの中でしか使えません。"));
  int position = calls.CallStack[calls.depth - 1];
  CallerArguments caller(position);
  for (;;) {
    read_one_parameter(caller);
    skip_blanks();
    if (current() != ',') break;
    expect_comma();
    caller.read([] {
      skip_blanks();
      expect_comma();
      return 0;
    });
  }
  calls.CallStack[calls.depth - 1] = position;
}

void cmd_defsub() {
  std::string name = read_word();
  if (!name.empty() && name[0] == '_')
    report_error(sjis("エラー"), sjis("defsubサブルーチンの一文字目に_は使えません。"));
  interp.UserCommands.push_back(std::move(name));
}

}  // namespace

void register_user_command_commands() {
  register_commands({{"getparam", cmd_getparam}, {"defsub", cmd_defsub}});
}

}  // namespace tavorin

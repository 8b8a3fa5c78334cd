// The local date and time.
#include <ctime>

#include "engine/commands.h"
#include "engine/language_commands.h"
#include "engine/readers.h"
#include "engine/variables.h"

namespace tavorin {

namespace {

// Three numeric targets, their numbers read as expressions.
struct Targets {
  int first, second, third;
};

// Nothing is stored while the operands are being read; the callers assign only after all three
// targets are known. The second message serves the third target too.
Targets read_three_targets(const char* first_message, const char* other_message) {
  Targets t{};
  t.first = read_num_var_target(first_message, true);
  expect_comma();
  t.second = read_num_var_target(other_message, true);
  expect_comma();
  t.third = read_num_var_target(other_message, true);
  return t;
}

// The result is copied out at once, because localtime returns a pointer to storage that a later
// call may overwrite.
std::tm local_now() {
  std::time_t now = std::time(nullptr);
  return *std::localtime(&now);
}

void cmd_date() {
  Targets t =
      read_three_targets("dateの第一引数は数字変数です。", "dateの第ニ引数は数字変数です。");
  std::tm now = local_now();
  // tm_year counts from 1900 and the script gets two digits: 2024 is held as 124 and stored as 24,
  // 2000 as 0.
  vars.NumVars[t.first] = (now.tm_year + 1900) % 100;
  // tm_mon runs from 0 to 11, so January is stored as 1.
  vars.NumVars[t.second] = now.tm_mon + 1;
  vars.NumVars[t.third] = now.tm_mday;
}

void cmd_time() {
  Targets t =
      read_three_targets("timeの第一引数は数字変数です。", "timeの第ニ引数は数字変数です。");
  // One clock reading serves all three values; separate ones could mix 10:59:59 and 11:00:00 into
  // 10:00:00.
  std::tm now = local_now();
  vars.NumVars[t.first] = now.tm_hour;
  vars.NumVars[t.second] = now.tm_min;
  vars.NumVars[t.third] = now.tm_sec;
}

}  // namespace

void register_date_commands() {
  register_commands({
      {"date", cmd_date},
      {"time", cmd_time},
  });
}

}  // namespace tavorin

// Conditions of `if` and `notif`: comparisons joined by `&&`, and the log tests.
#include <cstring>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "platform/text_encoding.h"

namespace tavorin {

using platform::sjis;

namespace {

// Evaluates a condition straight from the script text: nothing is parsed ahead, and each reader
// moves ScriptPos past what it took. read_condition goes through the joined items and gets a truth
// value for each from read_condition_item, where the item's first byte selects a log test, a
// string comparison or a number comparison. Both comparisons reduce their operands to a sign,
// which holds() checks against the operator. Reading stops at the item that decides the result, so
// after a false result ScriptPos may stand before items that were not read.
enum class Comparison { Equal, NotEqual, GreaterOrEqual, LessOrEqual, Greater, Less };

[[noreturn]] void report_bad_condition() {
  report_error(sjis("エラー"), sjis("if条件式が間違っています。"));
}

bool in_define_run() { return !interp.game_started; }

void step(int bytes) { script.ScriptPos += bytes; }

// `=` and `==` mean the same, as do `!=` and `<>`. The second byte is looked at before one is
// taken alone: `<=5` moves two bytes and gives LessOrEqual, `<5` moves one and gives Less. A `!`
// without `=` falls out of the switch into the condition error.
Comparison read_comparison() {
  skip_blanks();
  unsigned char first = script_byte(), second = script_byte(1);
  switch (first) {
    case '=':
      step(second == '=' ? 2 : 1);
      return Comparison::Equal;
    case '!':
      if (second != '=') break;
      step(2);
      return Comparison::NotEqual;
    case '<':
      if (second == '>') {
        step(2);
        return Comparison::NotEqual;
      }
      if (second == '=') {
        step(2);
        return Comparison::LessOrEqual;
      }
      step(1);
      return Comparison::Less;
    case '>':
      if (second == '=') {
        step(2);
        return Comparison::GreaterOrEqual;
      }
      step(1);
      return Comparison::Greater;
  }
  report_bad_condition();
}

// `order` is negative, zero or positive as left is below, equal to or above right.
bool holds(Comparison c, int order) {
  switch (c) {
    case Comparison::Equal:
      return order == 0;
    case Comparison::NotEqual:
      return order != 0;
    case Comparison::GreaterOrEqual:
      return order >= 0;
    case Comparison::LessOrEqual:
      return order <= 0;
    case Comparison::Greater:
      return order > 0;
    default:
      return order < 0;
  }
}

// The caller has seen just the first byte, so the whole word is checked here: an item starting
// with `f` that is not `fchk` is a bad condition, never a number.
bool read_log_test(const char* word, const char* define_run_message) {
  if (read_word() != word) report_bad_condition();
  if (in_define_run()) report_error(sjis("エラー"), sjis(define_run_message));
  if (word[0] == 'f') return engine_hooks.file_log_contains(read_string_operand());
  return engine_hooks.label_log_contains(read_label_operand());
}

bool read_string_comparison() {
  std::string left = read_string_operand();
  Comparison c = read_comparison();
  std::string right = read_string_operand();
  // strcmp orders by unsigned byte values, not by length: "b" is above "abc".
  return holds(c, std::strcmp(left.c_str(), right.c_str()));
}

bool read_number_comparison() {
  int left = read_int_expr();
  Comparison c = read_comparison();
  int right = read_int_expr();
  // Compared rather than subtracted, since a difference such as INT_MIN - 1 would overflow.
  return holds(c, left < right ? -1 : left > right ? 1 : 0);
}

bool read_condition_item() {
  skip_blanks();
  switch (script_byte()) {
    case 'f':
      return read_log_test("fchk", "fchk条件式は、定義ブロックでは使えません。");
    case 'l':
      return read_log_test("lchk", "lchk条件式は、定義ブロックでは使えません。");
    case '"':
    case '$':
      return read_string_comparison();
    default:
      return read_number_comparison();
  }
}

}  // namespace

// For `notif` each item must be false: `notif %0=1 && %1=2` gives true when both comparisons fail,
// and false as soon as one holds.
bool read_condition(ConditionKind kind) {
  for (;;) {
    bool item = read_condition_item();
    // `if` is decided by the first false item, `notif` by the first true one.
    if (item == (kind == ConditionKind::NotIf)) return false;
    skip_blanks();
    if (script_byte() != '&') return true;
    // A single `&` joins items just as `&&` does.
    step(script_byte(1) == '&' ? 2 : 1);
  }
}

}  // namespace tavorin

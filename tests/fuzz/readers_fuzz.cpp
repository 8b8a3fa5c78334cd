// Fuzz target: the operand and expression readers run over any bytes, in an order the
// input chooses; each ends in a value or a script error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/errors.h"
#include "engine/expressions.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

constexpr int kMaxReads = 64;

void read_one(uint8_t choice) {
  switch (choice % 10) {
    case 0:
      read_word();
      break;
    case 1:
      read_int_term();
      break;
    case 2:
      read_int_expr();
      break;
    case 3:
      read_string_operand();
      break;
    case 4:
      read_label_operand();
      break;
    case 5:
      expect_comma();
      break;
    case 6:
      read_condition(ConditionKind::If);
      break;
    case 7:
      read_condition(ConditionKind::NotIf);
      break;
    case 8:
      skip_blanks_and_newlines();
      break;
    case 9:
      if (script_byte() == '#') read_color(script.ScriptImage.c_str() + script.ScriptPos + 1);
      break;
  }
}

}  // namespace

// The first bytes up to a newline choose the readers; the rest is the script text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (platform::init_for_tests(), true);
  (void)ready;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\n');
  std::string_view choices =
      split == std::string_view::npos ? std::string_view() : input.substr(0, split);
  std::string_view text = split == std::string_view::npos ? input : input.substr(split + 1);
  reset_script_image();
  reset_variables();
  reset_interpreter();
  interp.game_started = 1;
  try {
    load_script_from_text(text);
    for (int i = 0; i < kMaxReads && script_byte() != '\0'; ++i) {
      int before = script.ScriptPos;
      read_one(choices.empty() ? static_cast<uint8_t>(i)
                               : static_cast<uint8_t>(choices[i % choices.size()]));
      if (script.ScriptPos == before) ++script.ScriptPos;
    }
  } catch (const ProgramExit&) {
  }
  return 0;
}

}  // namespace tavorin

// The shape of a game as its script gives it: the first global variable from the header
// line, and the arrays its *define block declares. Only `dim` and `numalias` are carried
// out (aliases may size arrays); every other statement is stepped over, so reading a
// game for this changes nothing and starts nothing.
#include <algorithm>

#include "engine/errors.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"
#include "tavsave.h"

namespace tavorin {

namespace {

bool is_word_start(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
}

// To the next ':' or newline that is not inside a quoted string.
void skip_statement() {
  bool quoted = false;
  for (unsigned char b; (b = script_byte()) != 0; ++script.ScriptPos) {
    if (b == '"') quoted = !quoted;
    if (b == '\n' || (!quoted && b == ':')) return;
  }
}

void read_define_block() {
  int row = find_label("define");
  if (row < 0) return;
  script.ScriptPos = script.LabelTable[row].position;
  while (script.ScriptPos < script.ScriptLength) {
    unsigned char b = script_byte();
    if (b == 0) return;
    if (b == ' ' || b == '\t' || b == '\n' || b == ':' || b == '~' || b == '\r') {
      ++script.ScriptPos;
    } else if (b == ';') {
      script.ScriptPos = end_of_line(script.ScriptPos);
    } else if (b == '*') {
      read_label_operand();
    } else if (is_word_start(b)) {
      std::string word = read_word();
      if (word == "game") return;
      if (word == "dim" && (skip_blanks(), script_byte() == '?')) {
        ++script.ScriptPos;
        declare_array(read_array_ref(ArrayRefMode::Declaration));
      } else if (word == "numalias") {
        std::string name = read_word();
        expect_comma();
        add_num_alias(name, read_int_expr());
      } else {
        skip_statement();
      }
    } else {
      skip_statement();
    }
  }
}

}  // namespace

bool shape_of_game(const std::string& folder, GameShape& shape, std::string& error) {
  if (!platform::enter_game_folder(folder, error)) return false;
  reset_script_image();
  reset_variables();
  try {
    load_script();
    build_label_table();
    read_define_block();
  } catch (const ProgramExit&) {
    error = "the game's script could not be read (the error is above)";
    return false;
  }
  shape.local_variables = std::clamp(script.GlobalBorder, 0, kVariableCount);
  shape.array_sizes.clear();
  for (const ArrayVar& array : vars.ArrayTable) shape.array_sizes.push_back(array.data.size());
  shape.from_game = true;
  shape.script_length = script.ScriptLength;
  return true;
}

}  // namespace tavorin

// Labels: the test for a label. (The file commands are the resource layer's.)
#include <string>

#include "engine/commands.h"
#include "engine/language_commands.h"
#include "engine/readers.h"
#include "engine/script_image.h"
#include "engine/variables.h"

namespace tavorin {

namespace {

void cmd_labelexist() {
  int n = read_num_var_target_titled_error("labelexistの第一引数は数字変数です。");
  expect_comma();
  std::string label = read_label_operand();
  for (char& c : label)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  vars.NumVars[n] = find_label(label) >= 0 ? 1 : 0;
}

}  // namespace

void register_label_commands() {
  register_commands({
      {"labelexist", cmd_labelexist, nullptr, true},
  });
}

}  // namespace tavorin

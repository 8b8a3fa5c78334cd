// Commands of saved games: saving and loading slots, what a slot's file says, the
// snapshot switch, and the screenshot picture.
#include <ctime>
#include <optional>
#include <string>

#include "engine/commands.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "engine/variables.h"
#include "graphics/bmp_writer.h"
#include "interaction/system_menu.h"
#include "persistence/save_files.h"
#include "persistence/screenshot.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

void cmd_savegame() { save_game(read_int_expr()); }

// The rest of the text line that loaded is not printed.
void cmd_loadgame() {
  // A slot without a file makes the load return false, and the text line then goes on as if the
  // command were not there.
  if (load_game(read_int_expr())) menu_flags.abort_text = true;
}

// The file's path when one can be resolved. A path alone does not prove a save is there, so the
// callers also ask for the facts of a regular file.
std::optional<std::string> slot_file(int slot) {
  return platform::resolve_path(save_file_name(slot, "dat"));
}

void cmd_savefileexist() {
  int v = read_num_var_target_titled_error("savefileexistの第一引数は数字変数です。");
  expect_comma();
  int slot = read_int_expr();
  auto path = slot_file(slot);
  num_var(v) = path && platform::regular_file_facts(*path) ? 1 : 0;
}

// The slot comes first, then four number variables for month, day, hour and minute. All operands
// are read before the file is looked at, so the script position ends after the whole command
// whether or not the slot has a save.
void cmd_savetime() {
  int slot = read_int_expr();
  static const char* const kMessages[4] = {
      "savedateの第二引数は数字変数です。", "savedateの第三引数は数字変数です。",
      "savedateの第四引数は数字変数です。", "savedateの第五引数は数字変数です。"};
  int targets[4];
  for (int k = 0; k < 4; ++k) {
    expect_comma();
    targets[k] = read_num_var_target(kMessages[k]);
  }
  auto path = slot_file(slot);
  auto facts = path ? platform::regular_file_facts(*path) : std::nullopt;
  // Without a save only the first variable is set. Its 0 can be no month, so a script can test it;
  // the other three keep their old values.
  if (!facts) {
    num_var(targets[0]) = 0;
    return;
  }
  std::time_t seconds = static_cast<std::time_t>(facts->modified_ns / 1000000000);
  std::tm local = *std::localtime(&seconds);
  // tm_mon counts from 0: January's 0 becomes 1, December's 11 becomes 12.
  num_var(targets[0]) = local.tm_mon + 1;
  num_var(targets[1]) = local.tm_mday;
  num_var(targets[2]) = local.tm_hour;
  num_var(targets[3]) = local.tm_min;
}

// The switch lasts for the run; persistence_run_reset turns it on again.
void cmd_saveon() { interp.saveon = true; }
void cmd_saveoff() { interp.saveon = false; }
// Holds until save_settings_defaults puts back 9.
void cmd_savenumber() { save_settings.savenumber = read_int_expr(); }
void cmd_loadgosub() { save_settings.loadgosub_label = read_label_operand(); }

void cmd_getscreenshot() {
  int width = read_int_expr();
  expect_comma();
  int height = read_int_expr();
  make_screenshot(width, height);
}

// Script-named files are written only inside the game folder.
void write_screenshot(const char* command) {
  write_bmp(save_settings.screenshot.dib, read_string_operand(), command);
}

// Frees the picture once it is written, while savescreenshot2 keeps it for further writes.
void cmd_savescreenshot() {
  write_screenshot("savescreenshot");
  discard_screenshot();
}

void cmd_savescreenshot2() { write_screenshot("savescreenshot2"); }
void cmd_deletescreenshot() { discard_screenshot(); }

}  // namespace

void register_save_commands() {
  register_commands({
      {"savegame", cmd_savegame},
      {"loadgame", cmd_loadgame},
      {"savefileexist", cmd_savefileexist},
      {"savetime", cmd_savetime},
      {"saveon", cmd_saveon},
      {"saveoff", cmd_saveoff},
      {"savenumber", cmd_savenumber},
      {"loadgosub", cmd_loadgosub},
      {"getscreenshot", cmd_getscreenshot},
      {"savescreenshot", cmd_savescreenshot},
      {"savescreenshot2", cmd_savescreenshot2},
      {"deletescreenshot", cmd_deletescreenshot},
  });
}

}  // namespace tavorin

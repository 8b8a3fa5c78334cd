// The define block's commands of the files that outlive a game.
#include "engine/commands.h"
#include "engine/interpreter.h"
#include "engine/readers.h"
#include "persistence/global_files.h"
#include "persistence/save_files.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

// The folder must lie inside the game folder; any other is refused, and the files stay
// where they were.
void cmd_savedir() {
  std::string folder = read_string_operand();
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (!folder.empty() && !platform::is_inside_game_folder(folder)) {
    platform::TraceEvent("refused").utf8("command", "savedir").str("file", folder);
    return;
  }
  save_settings.SaveFolder = folder;
  global_files.FileLog.clear();
  global_files.LabelLog.clear();
}

void cmd_globalon() { global_files.global_save_on = true; }
void cmd_filelog() { interp.file_log_on = true; }
void cmd_labellog() { interp.label_log_on = true; }

}  // namespace

void register_global_file_commands() {
  register_commands({
      {"savedir", cmd_savedir},
      {"globalon", cmd_globalon},
      {"filelog", cmd_filelog},
      {"labellog", cmd_labellog},
  });
}

}  // namespace tavorin

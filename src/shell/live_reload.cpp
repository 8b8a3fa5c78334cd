// The author's live reload: the pass ends as after definereset, the next one reads the
// script from disk, and the platform replays the session's input into it.
#include "shell/live_reload.h"

#include <string>

#include "engine/program.h"
#include "engine/script_image.h"
#include "platform/platform.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

// The caption of a replay that stopped early says where.
std::string script_place() {
  ScriptLocation where = locate_position(script.ScriptPos);
  std::string file = platform::sjis_to_utf8(where.file);
  return (file.empty() ? std::string() : file + " ") + "line " + std::to_string(where.line);
}

}  // namespace

void reload_script_live() {
  platform::begin_live_reload();
  stop_all_media(true);
  // The reset ends whatever wait the game is in; the restart ends the pass.
  program.restart_requested = true;
  program.reset_requested = true;
}

void connect_live_reload() { platform::set_script_place_hook(script_place); }

}  // namespace tavorin

// Plain files of the game by their script names; each refused read is traced.
#include "resource/game_files.h"

#include "engine/commands.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace tavorin {

std::optional<std::string> find_plain_file(const std::string& name) {
  bool refused = false;
  auto path = platform::resolve_path(name, &refused);
  if (refused) trace_refused_read(name);
  return path;
}

bool may_change_game_file(const char* command, const std::string& name) {
  if (platform::is_inside_game_folder(name)) return true;
  platform::TraceEvent("refused").utf8("command", command).str("file", name);
  return false;
}

// Outside a command (the start-up's own reads) the line names no command.
void trace_refused_read(const std::string& name) {
  platform::TraceEvent event("refused");
  if (const char* command = current_command_name(); command[0] != '\0')
    event.utf8("command", command);
  event.str("file", name);
}

}  // namespace tavorin

// Plain files of the game found by the names scripts give them, for reading.
#pragma once

#include <optional>
#include <string>

namespace tavorin {

// The plain file or folder on disk that `name` names. A name that leads out of the game
// (an absolute name, a `..` above the game folder, a link to elsewhere) reads as missing,
// and the refusal is traced, with the command that asked.
std::optional<std::string> find_plain_file(const std::string& name);

// Whether the script may write or remove the file it names: only inside the game folder.
// Other names are refused without a word to the script, as every host failure is, and
// the refusal is traced with the command.
bool may_change_game_file(const char* command, const std::string& name);

// The trace line of a refused read, for lookups that repeat one quietly while nothing
// changes.
void trace_refused_read(const std::string& name);

}  // namespace tavorin

// Where a game keeps its per-user state outside its folder: a stable id per game
// folder, and the XDG folders.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

// "<folder name>-<16 hex digits of a hash of the canonical path>".
std::string game_id_for(const std::string& canonical_folder);

// $XDG_DATA_HOME/tavorin/<game id>/: what the engine writes for a game whose folder is
// not writable, and the engine's own settings for the game.
std::string data_folder_for(const std::string& canonical_folder);

// $NAME when it is set to an absolute path, else $HOME/<fallback>.
std::string xdg_folder(const char* name, const char* home_fallback);

// Creates a folder and its parents with the given mode; true when it exists afterwards.
bool make_folders(const std::string& path, unsigned mode);

}  // namespace platform

}  // namespace tavorin

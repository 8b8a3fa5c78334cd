// The author's live reload: F5 under --author reads the script from disk again and
// brings the game back to where the author was.
#pragma once

namespace tavorin {

// Ends the engine pass and starts a new one from the script on disk; the desktop then
// replays this session's input into it (platform/session.h).
void reload_script_live();
void connect_live_reload();

}  // namespace tavorin

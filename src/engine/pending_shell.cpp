// Stand-in until the script-built menu bar exists: the standard menu bar stays.
#include "engine/game_hooks.h"

bool install_script_menu() { return false; }

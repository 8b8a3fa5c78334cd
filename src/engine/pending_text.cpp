// Stand-in until the text window takes the default face over at `game`.
#include "engine/game_hooks.h"

void use_default_font_face() {}

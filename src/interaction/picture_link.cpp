// The waits' side of the scene: the sprites `spwait` watches.
#include "graphics/scene.h"
#include "interaction/peer_hooks.h"

Surface& sprite_picture(int n) { return scene.Sprites[n].surface; }

// Stand-in until the interpreter tells the waits how the last voice was played.
#include "interaction/peer_hooks.h"

bool voice_played_through_bgm() { return false; }

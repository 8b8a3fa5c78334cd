// The session: the seed of its random numbers, the desktop's record of the player's
// input (--record), and the author's live reload (--author, F5).
//
// A recorded desktop session runs on the same clock as a headless run (it moves by the
// engine's sleeps and message pumps, and is held back to real time), and the input is
// handed to the engine at the first message pump of the millisecond after it arrived,
// so that the events file replays it headless at the very same pumps.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messages.h"

namespace tavorin {

namespace platform {

// The seed for the random numbers of an engine pass: the clock, except the first pass
// of a replay (the events file's `seed`, the seed a live reload replays) and of a
// recorded session (a seed from the real clock, written down).
uint32_t pass_random_seed();

// Posted by the desktop under --author when the author presses F5: the shell reloads
// the script (a new engine pass) and calls begin_live_reload.
constexpr uint32_t WM_LIVE_RELOAD = 0x8001;  // WM_APP + 1: a message of the program's own
// The engine is about to restart from the script on disk: the next engine pass replays
// the input of this session so far, instantly, and goes on live from where it ends.
void begin_live_reload();
// A live reload waits for its new engine pass: the window stays up meanwhile.
bool live_reload_pending();

// Where the script is now ("0.txt line 12"), for the caption of a live reload that
// stops early; filled by the shell.
void set_script_place_hook(std::string (*hook)());

}  // namespace platform

}  // namespace tavorin

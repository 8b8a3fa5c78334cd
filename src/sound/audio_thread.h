// The audio thread's duties, run every millisecond beside the mix: lowering the BGM
// while a voice plays, and noting the switch of the two-part BGM to its loop part.
#pragma once

#include <atomic>
#include <cstdint>

namespace tavorin {

struct AudioThread {
  // The engine's state, under its established names.
  std::atomic<bool> stop_requested{false};

  // Kept by this implementation alone:
  bool running = false;
  uint32_t last_volume_step = 0;  // the pass's own
};
extern AudioThread audio_thread;

// The BGM level after one ducking step from `current`, with `base` the level chosen by
// the player or the script: down by 2 towards half the base volume while a voice
// plays, back up by 2 to the base once it has ended.
int ducked_level(int current, int base, bool voice_playing);

// One pass: a ducking step when one is due (every 9 ms, more than 8 after the last),
// otherwise the two-part BGM's switch when its introduction has ended. Returns whether
// it has anything to watch (the lowering for voices on, or a join to make).
bool audio_pass();

}  // namespace tavorin

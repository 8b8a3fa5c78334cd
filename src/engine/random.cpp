// Random numbers for scripts: a 15-bit generator of our own, the same on every system.
#include "engine/random.h"

namespace tavorin {

RandomState random_state;

void seed_random(uint32_t seed) { random_state.seed = seed; }

// The classic linear congruential step; its upper bits give 0 … 32767.
int next_random() {
  random_state.seed = random_state.seed * 1103515245u + 12345u;
  return static_cast<int>((random_state.seed >> 16) & 0x7FFF);
}

}  // namespace tavorin

// Random numbers for scripts: our own generator of values 0 to 32767, seeded at the
// start of every engine pass.
#pragma once

#include <cstdint>

namespace tavorin {

struct RandomState {
  uint32_t seed = 1;
};
extern RandomState random_state;

void seed_random(uint32_t seed);
int next_random();  // 0 … 32767

}  // namespace tavorin

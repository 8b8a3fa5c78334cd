// The waits built on timed_wait: the script timer and the sprite animation wait.
#pragma once

// The timed wait without its trace events, for waits made of many short ones.
// Returns what ended it: "time", "click", "skip", "enter" or "reset".
namespace tavorin {

const char* timed_wait_untraced(int ms, bool breakable);
// Waits until `ms` have passed since the last `resettimer`.
void wait_for_timer(int ms);
// Waits until sprite n has shown one pass of its cell animation.
void wait_for_sprite_animation(int n);

}  // namespace tavorin

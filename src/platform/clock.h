// Clock: milliseconds that wrap like a 32-bit tick counter, and sleeping.
//
// In the headless backend the clock is virtual: it starts at 0 and moves only when the
// engine sleeps and by 0.1 ms for every peek_message, so every timed behaviour is exact
// and a run takes no real time. Compare times through elapsed_ms() or the signed
// difference, never with a raw `<`, because the value wraps.
#pragma once

#include <cstdint>

namespace tavorin {

namespace platform {

uint32_t now_ms();
void sleep_ms(uint32_t ms);

// Headless with --max-ms: called once when the virtual clock passes the limit (from a
// sleep or a message pump). The handler ends the run and does not return.
void set_time_limit_handler(void (*handler)());

// Milliseconds from `then` to now, correct across the wrap of the 32-bit counter.
inline int32_t elapsed_ms(uint32_t then) { return static_cast<int32_t>(now_ms() - then); }
// True when `deadline` has been reached (now ≥ deadline, wrap-safe).
inline bool time_reached(uint32_t deadline) {
  return static_cast<int32_t>(now_ms() - deadline) >= 0;
}

}  // namespace platform

}  // namespace tavorin

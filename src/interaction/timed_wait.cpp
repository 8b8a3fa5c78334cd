// Timed waits: `wait` and `!w` end only on Enter pressed and released; `delay` and `!d`
// also on a click, the skip key or skip mode. The script timer waits here as well.
#include "engine/program.h"
#include "graphics/scene.h"
#include "interaction/input.h"
#include "interaction/timed_waits.h"
#include "interaction/wait_trace.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

bool skip_ends(bool breakable) { return breakable && input.skip_mode; }

}  // namespace

const char* timed_wait_untraced(int ms, bool breakable) {
  discard_click_messages();
  const uint32_t deadline = platform::now_ms() + static_cast<uint32_t>(ms);
  bool enter_seen_down = false;
  while (!platform::time_reached(deadline)) {
    if (program.reset_requested) return "reset";
    platform::sleep_ms(2);
    platform::Message m;
    if (platform::peek_message(m, true)) {
      platform::handle_message(m);
      if (m.id == platform::WM_LBUTTONUP && breakable) return "click";
      if (breakable && skip_key_down()) return "skip";
      if (platform::key_down(platform::VK_RETURN))
        enter_seen_down = true;
      else if (enter_seen_down)
        return "enter";
    }
    if (skip_ends(breakable)) return "skip";
    animate_pictures();
  }
  return "time";
}

void timed_wait(int ms, bool breakable) {
  trace_wait_start("timed", ms);
  trace_wait_end("timed", timed_wait_untraced(ms, breakable));
}

void wait_for_timer(int ms) {
  const uint32_t deadline = input.timer_base + static_cast<uint32_t>(ms);
  while (!platform::time_reached(deadline) && !program.reset_requested) {
    platform::pump_messages();
    animate_pictures();
  }
}

}  // namespace tavorin

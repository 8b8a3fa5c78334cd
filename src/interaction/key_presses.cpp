// Keys as the button, choice and click waits read them: down now, or pressed by the
// message just handled, and let go again.
#include "engine/program.h"
#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

bool key_pressed(int vk, const platform::Message* handled) {
  if (platform::key_down(vk)) return true;
  return handled &&
         (handled->id == platform::WM_KEYDOWN || handled->id == platform::WM_SYSKEYDOWN) &&
         static_cast<int>(handled->wparam) == vk && platform::window_is_foreground();
}

void wait_for_key_release(int vk, int max_ms) {
  const uint32_t start = platform::now_ms();
  while (platform::key_down(vk) && !program.reset_requested) {
    if (max_ms >= 0 && platform::elapsed_ms(start) >= max_ms) return;
    platform::pump_messages();
  }
}

}  // namespace tavorin

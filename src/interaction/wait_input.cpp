// What the button, choice and link waits read in each pass: the message handled, and the
// keys, down now or pressed by that message, and let go again.
#include "engine/program.h"
#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

const platform::Message* pump_and_keep_message(platform::Message& storage) {
  platform::pause_for_input(kIdlePassMs);
  if (!platform::peek_message(storage, true)) return nullptr;
  platform::handle_message(storage);
  return &storage;
}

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

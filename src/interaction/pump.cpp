// The message pump that every wait runs, and the key state the waits read.
#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

// Each pass handles at most one message and returns 0 when none is queued; pump_messages sleeps 2
// ms first so that waiting loops do not spin. The key readers answer for the foreground window.
int pump_messages() {
  platform::sleep_ms(2);
  return pump_messages_no_pause();
}

int pump_messages_no_pause() {
  platform::Message m;
  if (!platform::peek_message(m, true)) return 0;
  handle_message(m);
  return 1;
}

void handle_message(const platform::Message& m) {
  // A message taken as an accelerator is not dispatched a second time.
  if (!platform::translate_accelerator(m)) platform::dispatch_message(m);
}

bool key_down(int vk) { return platform::window_is_foreground() && platform::async_key_down(vk); }

bool skip_key_down() {
  if (!key_down(platform::VK_CONTROL)) return false;
  return !input.ctrl_alt_skip || key_down(platform::VK_MENU);
}

void discard_click_messages() {
  platform::discard_messages(platform::WM_LBUTTONUP);
  platform::discard_messages(platform::WM_CHAR);
}

}  // namespace tavorin

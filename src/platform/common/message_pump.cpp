// The message pump that every wait runs, and the key state the waits read.
#include "platform/clock.h"
#include "platform/messages.h"

namespace tavorin {

namespace platform {

int pump_messages() {
  sleep_ms(2);
  return pump_messages_no_pause();
}

int pump_messages_no_pause() {
  Message m;
  if (!peek_message(m, true)) return 0;
  handle_message(m);
  return 1;
}

void handle_message(const Message& m) {
  if (!translate_accelerator(m)) dispatch_message(m);
}

bool key_down(int vk) { return window_is_foreground() && async_key_down(vk); }

}  // namespace platform

}  // namespace tavorin

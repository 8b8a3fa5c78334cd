// Placeholders until the waits are built.
#include "interaction/input.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"

// Pumps window messages and reads keys, while the waits, traps and resets have empty bodies, so a
// click or timed wait returns at once.
InputState input;

int pump_messages() {
  platform::sleep_ms(2);
  return pump_messages_no_pause();
}
int pump_messages_no_pause() {
  platform::Message m;
  if (!platform::peek_message(m, true)) return 0;
  if (!platform::translate_accelerator(m)) platform::dispatch_message(m);
  return 1;
}
// Keys count as up while another window is in front.
bool key_down(int vk) { return platform::window_is_foreground() && platform::async_key_down(vk); }
bool skip_key_down() { return key_down(platform::VK_CONTROL); }
void click_wait() {}
void timed_wait(int, bool) {}
void check_traps() {}
void interaction_pass_defaults() {}
void interaction_run_reset() {}
void register_interaction_commands() {}

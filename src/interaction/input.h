// Input waits, clicks, skip and auto mode, timed waits, timers and traps.
#pragma once

#include <cstdint>
#include <string>

struct InputState {
  int left_click = 0;
  int right_click = 0;
  int skip_mode = 0;
  int automode_on = 0;
  int automode_allowed = 0;
  int automode_time = 1000;
  int autoclick_on = 0;
  int autoclick_ms = 0;
  int click_kind = 0;  // 0 plain, 1 at '@', 2 at '\'
  int cursor_x = 0, cursor_y = 0;
  int return_value = 0;
  int last_text_characters = 0;  // characters of the last text, for auto mode
};
extern InputState input;

// One pass of the message pump: a 2 ms pause, then at most one message handled.
// Returns 1 when a message was handled.
int pump_messages();
int pump_messages_no_pause();
bool key_down(int vk);
bool skip_key_down();
void click_wait();
void timed_wait(int ms, bool breakable);
// The trap check the interpreter loop makes before each statement.
void check_traps();

// What backends call when native or scripted input arrives, and the shared message
// state behind messages.h.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace tavorin {

namespace platform {

// Appends an input message made at the current pointer position, and updates the key
// and button state the way the input it stands for changes it.
void deliver_input(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0);
// Pointer motion to (x, y), client pixels; a WM_MOUSEMOVE when the position changes,
// or always with `even_in_place` (a hand that nudges the mouse without moving it).
void deliver_pointer_motion(int x, int y, bool even_in_place = false);
// Button presses and releases at the current pointer, with the key state they change.
enum class MouseButton { Left, Right };
void deliver_button(MouseButton button, bool down);
// A key pressed or released (Windows virtual-key code); `typed` is the character a
// press types (0 = none), sent as WM_CHAR unless Alt is held. Alt makes the SYSKEY forms.
void deliver_key(int vk, bool down, unsigned char typed = 0);
// The wheel: +120 away from the player, -120 towards.
void deliver_wheel(int delta);
// Typed text that no key stands for (Shift-JIS bytes, one WM_CHAR each).
void deliver_chars(const char* sjis, int length);

void set_foreground(bool foreground);  // losing the focus releases every key
bool queue_holds_input();              // a mouse, key, char or command message waits
void reset_message_state();

// A stop signal that has arrived (stop_signals.h); every message pump and pause hands
// it over to the engine's handler, which does not return.
bool stop_signal_noted();
void hand_over_stop_signal();

}  // namespace platform

}  // namespace tavorin

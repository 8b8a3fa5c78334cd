// Messages: the engine's own queue, shaped after the window messages the engine was
// designed around, with the window-procedure hook, window timers, key state and the
// pointer.
//
// Backends turn native input into these messages (button releases in client pixels of
// the logical screen, KEYDOWN/KEYUP with Windows virtual-key codes, CHAR with the typed
// character, MOUSEWHEEL with the delta ±120 in the high word of wparam). The engine
// reads them with peek_message and hands them to the window procedure with
// dispatch_message; nothing is delivered behind its back.
#pragma once

#include <cstdint>

namespace tavorin {

namespace platform {

// Message ids: the values of the Windows messages of the same name.
enum MessageId : uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_COMMAND = 0x0111,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MOUSEWHEEL = 0x020A,
  WM_USER = 0x0400,
};

// Virtual-key codes: the Windows values, so key tables read as the engine expects.
enum VirtualKey : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  // '0'…'9' and 'A'…'Z' are their ASCII codes.
  VK_F1 = 0x70,
  VK_F10 = 0x79,
  VK_F12 = 0x7B,
};

struct Message {
  uint32_t id = WM_NULL;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  int x = 0, y = 0;  // pointer position (client pixels) when the message was made
  int control = 0;   // the window it is for: 0 the main window, 1 the text field (dialogs.h)
};

// The wheel delta carried by a WM_MOUSEWHEEL (the signed high word of wparam).
inline int wheel_delta(const Message& m) { return static_cast<int16_t>((m.wparam >> 16) & 0xFFFF); }

using WindowProc = void (*)(const Message&);
void set_window_proc(WindowProc proc);

// Looks at the queue after moving due native (or scripted) input into it. Takes the
// first message whose id lies in [min_id, max_id] (both 0 = any); `remove` takes it
// out of the queue. Order: queued messages first, then one WM_PAINT if the window was
// invalidated, then a due window timer (which fires once however late it is).
// Headless: every call costs 0.1 ms of virtual time, and scripted events that are due
// enter the queue here.
bool peek_message(Message& out, bool remove, uint32_t min_id = 0, uint32_t max_id = 0);
void post_message(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0);
// Removes every queued message with this id.
void discard_messages(uint32_t id);
void dispatch_message(const Message& m);
// The accelerator table: Alt+Enter becomes WM_COMMAND 40029. Dispatches the command
// and returns true when the message was an accelerator key.
bool translate_accelerator(const Message& m);

// Window timers (timer 1 is the engine's 10 ms poll).
void set_timer(int id, uint32_t interval_ms);
void kill_timer(int id);

// Keys are tracked from press and release; all are released when the window loses
// the focus. Ctrl and Alt count on either side.
bool async_key_down(int vk);
bool window_is_foreground();
// The key is down and the window is in front.
bool key_down(int vk);

// The message pump that every wait runs: one pass is a 2 ms pause, then at most one
// message handled. Returns 1 when a message was handled.
int pump_messages();
int pump_messages_no_pause();
// The pause of a wait that has nothing to do but watch for input: 2 ms, as in
// pump_messages. On the desktop, when no message and no timer is due, the pause instead
// lasts until input arrives, a timer falls due or `most_ms` have passed, so that a menu
// left waiting wakes the processor far less often (TAVORIN_PLAIN_PATHS=1 keeps 2 ms).
// `quiet_timer`, when not 0, is a timer whose handler has nothing to do now: it does
// not shorten the pause (its message comes with the next pass).
void pause_for_input(uint32_t most_ms, int quiet_timer = 0);
// Handles one message already taken from the queue: an accelerator key becomes its
// command, anything else goes to the window procedure.
void handle_message(const Message& m);

// The pointer in client pixels of the logical screen. warp_pointer moves the logical
// pointer and posts a synthetic WM_MOUSEMOVE there (the real pointer follows on X11).
void get_pointer(int& x, int& y);
void warp_pointer(int x, int y);

// A wait for the player starts (click, page, plain, button, choice, a page of the
// lookback). Call it after the wait has discarded the input that came before it, and
// player_wait_ends when the wait is over. The headless backend dumps the window picture
// here, posts a click at (auto_x, auto_y) under --auto, and, once no scripted event is
// still to come and the input released so far has been handled while such a wait is
// open, posts WM_CLOSE so that the run ends as if the window were closed and confirmed
// (the quit box then takes its default, Yes). `auto_x` < 0 means "click where the
// pointer is".
enum class PlayerWait { Click, Page, Plain, Button, Choice, Lookback };
void player_wait_begins(PlayerWait kind, int auto_x = -1, int auto_y = -1);
void player_wait_ends();

}  // namespace platform

}  // namespace tavorin

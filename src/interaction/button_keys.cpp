// The keys of the button wait.
#include "interaction/button_keys.h"

#include <vector>

#include "interaction/buttons.h"
#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

// Turns the keys into the result of a button wait: a negative code for a key that ends it, or 0 to
// go on waiting. button_key_result tries the watched keys of the table, then Enter, the function
// keys, the arrows as pointer movers, and last Space and Escape; the first hit wins. The caller's
// ButtonKeys carries over from call to call whether Enter has been seen up and when the pointer
// last moved.
constexpr int kKeyReleaseMs = 125;
constexpr int kPointerRepeatMs = 125;
constexpr int kEscape = -10, kSpace = -11, kEnter = -19;

// A key, the code it returns, and the test of the settings that says whether the script asked for
// it.
struct KeyCode {
  int vk;
  int code;
  bool (*watched)(const ButtonSettings&);
};

// Searched from the top, so of two keys pressed together the earlier one counts. Page Up answers
// to either page setting, Page Down only to getpage.
const KeyCode kKeyCodes[] = {
    {platform::VK_PRIOR, -12, [](const ButtonSettings& b) { return b.getpageup || b.getpage; }},
    {platform::VK_NEXT, -13, [](const ButtonSettings& b) { return b.getpage; }},
    {platform::VK_INSERT, -50, [](const ButtonSettings& b) { return b.getinsert; }},
    {'Z', -51, [](const ButtonSettings& b) { return b.getzxc; }},
    {'X', -52, [](const ButtonSettings& b) { return b.getzxc; }},
    {'C', -53, [](const ButtonSettings& b) { return b.getzxc; }},
    {platform::VK_TAB, -20, [](const ButtonSettings& b) { return b.gettab; }},
    {platform::VK_UP, -40, [](const ButtonSettings& b) { return b.getcursor; }},
    {platform::VK_RIGHT, -41, [](const ButtonSettings& b) { return b.getcursor; }},
    {platform::VK_DOWN, -42, [](const ButtonSettings& b) { return b.getcursor; }},
    {platform::VK_LEFT, -43, [](const ButtonSettings& b) { return b.getcursor; }},
};

// Waits on the release so that one press is less likely to be taken again by the next wait, and
// drops the queued characters it typed.
int after_release(int vk, int code) {
  wait_for_key_release(vk, kKeyReleaseMs);
  platform::discard_messages(platform::WM_CHAR);
  return code;
}

// The buttons the keyboard visits, in table order.
std::vector<int> reachable_buttons() {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(buttons.ButtonTable.size()); ++i)
    if (button_reachable(i)) out.push_back(i);
  return out;
}

// Up (step -1) or Down (+1): the button before or after the hovered one, wrapping; from
// no button, Up takes the last and Down the first.
void move_pointer(int hovered, int step) {
  std::vector<int> order = reachable_buttons();
  // Without this the modulo below would divide by zero.
  if (order.empty()) return;
  const int count = static_cast<int>(order.size());
  int at = -1;
  for (int k = 0; k < count; ++k)
    if (order[k] == hovered) at = k;
  // Adding count keeps the sum from going negative: with 4 buttons, Up from 0 gives (0 - 1 + 4) %
  // 4 = 3, and Down from 3 gives 0. A hovered button that is not reachable counts as none.
  int next = at < 0 ? (step < 0 ? count - 1 : 0) : (at + step + count) % count;
  int x = 0, y = 0;
  button_target_point(order[next], x, y);
  platform::warp_pointer(x, y);
}

void pointer_keys(ButtonKeys& keys, const platform::Message* handled, int hovered) {
  bool up = key_pressed(platform::VK_UP, handled);
  bool down = key_pressed(platform::VK_DOWN, handled);
  if (!up && !down) return;
  // The first press moves at once; a held key then steps at most once every 125 ms, about 8 times
  // a second.
  if (keys.pointer_moved && platform::elapsed_ms(keys.last_pointer_move) < kPointerRepeatMs) return;
  keys.pointer_moved = true;
  keys.last_pointer_move = platform::now_ms();
  // Up wins when both are pressed.
  move_pointer(hovered, up ? -1 : 1);
}

int escape_and_space(const platform::Message* handled, int hovered) {
  if (!input.use_esc_space) return 0;
  // With spclclk set, Space yields no code here, while Escape still works.
  if (!buttons.spclclk && key_pressed(platform::VK_SPACE, handled))
    return after_release(platform::VK_SPACE, kSpace);
  if (!key_pressed(platform::VK_ESCAPE, handled)) return 0;
  int code = after_release(platform::VK_ESCAPE, kEscape);
  // With escoutcursor in force, Escape over a button only moves the pointer to the given point and
  // the wait goes on. Over no button it returns its code as usual.
  if (!buttons.esc_out || hovered < 0) return code;
  platform::warp_pointer(buttons.esc_out_x, buttons.esc_out_y);
  return 0;
}

}  // namespace

int button_key_result(ButtonKeys& keys, const platform::Message* handled, int hovered) {
  const ButtonSettings& b = buttons;
  for (const KeyCode& k : kKeyCodes)
    if (k.watched(b) && key_pressed(k.vk, handled)) return after_release(k.vk, k.code);
  // Enter counts only after it has been seen up, so one still held from before the wait does not
  // end it.
  if (b.getenter) {
    if (!platform::key_down(platform::VK_RETURN) && !key_pressed(platform::VK_RETURN, handled))
      keys.enter_seen_released = true;
    else if (keys.enter_seen_released)
      return after_release(platform::VK_RETURN, kEnter);
  }
  // F1 gives -21 and so on down to -32 for F12.
  if (b.getfunction)
    for (int f = 0; f < 12; ++f)
      if (key_pressed(platform::VK_F1 + f, handled))
        return after_release(platform::VK_F1 + f, -21 - f);
  // With getcursor the arrows already return codes through the table, so they must not move the
  // pointer as well.
  if (!b.getcursor) pointer_keys(keys, handled, hovered);
  return escape_and_space(handled, hovered);
}

}  // namespace tavorin

// The skip key, and the messages a new wait must not see.
#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

bool skip_key_down() {
  if (!platform::key_down(platform::VK_CONTROL)) return false;
  return !input.ctrl_alt_skip || platform::key_down(platform::VK_MENU);
}

void discard_click_messages() {
  platform::discard_messages(platform::WM_LBUTTONUP);
  platform::discard_messages(platform::WM_CHAR);
}

}  // namespace tavorin

// Windows virtual-key codes for the characters of a US keyboard.
#pragma once

namespace tavorin {

namespace platform {

// The key that types `c` (letters and digits are their upper-case ASCII codes, the
// punctuation keys their OEM codes); 0 when no key types it.
int vk_for_character(unsigned char c);

}  // namespace platform

}  // namespace tavorin

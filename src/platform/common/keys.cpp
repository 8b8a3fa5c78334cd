// Virtual-key codes of a US keyboard layout.
#include "platform/common/keys.h"

#include <cstring>

#include "platform/messages.h"

namespace tavorin {

namespace platform {

int vk_for_character(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  if (c == ' ') return VK_SPACE;
  if (c == '\r' || c == '\n') return VK_RETURN;
  if (c == '\t') return VK_TAB;
  // The shifted digits type on the digit keys.
  const char* shifted_digits = ")!@#$%^&*(";
  if (c && std::strchr(shifted_digits, c))
    return '0' + static_cast<int>(std::strchr(shifted_digits, c) - shifted_digits);
  struct Oem {
    char plain, shifted;
    int vk;
  };
  static constexpr Oem oem[] = {{';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC},
                                {'-', '_', 0xBD}, {'.', '>', 0xBE}, {'/', '?', 0xBF},
                                {'`', '~', 0xC0}, {'[', '{', 0xDB}, {'\\', '|', 0xDC},
                                {']', '}', 0xDD}, {'\'', '"', 0xDE}};
  for (const auto& key : oem)
    if (c == static_cast<unsigned char>(key.plain) || c == static_cast<unsigned char>(key.shifted))
      return key.vk;
  return 0;
}

}  // namespace platform

}  // namespace tavorin

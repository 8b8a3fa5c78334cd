// Virtual-key codes of a US keyboard layout.
#include "platform/common/keys.h"

#include <cstring>
#include <iterator>

#include "platform/messages.h"

namespace tavorin {

namespace platform {

// Maps characters to key codes and back for a US layout, using plain lookups that change nothing.
// One direction turns a character into the key that types it, folding case and Shift away, so 'a'
// and 'A' both give 0x41. The other direction turns a key and its typed character into a name,
// trying the fixed table, then F1 to F12, then the character itself, which it checks through the
// first direction.
int vk_for_character(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  if (c == ' ') return VK_SPACE;
  if (c == '\r' || c == '\n') return VK_RETURN;
  if (c == '\t') return VK_TAB;
  // The shifted digits type on the digit keys.
  const char* shifted_digits = ")!@#$%^&*(";
  // The test of c comes first because strchr also finds the closing zero of the string, which
  // would make c = 0 the key '0' + 10. A hit's index is its digit: '!' is at 1 and gives '1'.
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

namespace {
constexpr NamedKey kNamedKeys[] = {
    {"Return", VK_RETURN, '\r'}, {"Escape", VK_ESCAPE, 0},
    {"space", VK_SPACE, ' '},    {"Up", VK_UP, 0},
    {"Down", VK_DOWN, 0},        {"Left", VK_LEFT, 0},
    {"Right", VK_RIGHT, 0},      {"PageUp", VK_PRIOR, 0},
    {"PageDown", VK_NEXT, 0},    {"Insert", VK_INSERT, 0},
    {"Delete", VK_DELETE, 0},    {"Home", VK_HOME, 0},
    {"End", VK_END, 0},          {"Tab", VK_TAB, 0},
    {"BackSpace", VK_BACK, 0},   {"ctrl", VK_CONTROL, 0},
    {"alt", VK_MENU, 0},         {"shift", VK_SHIFT, 0},
};
}  // namespace

std::span<const NamedKey> named_keys() { return kNamedKeys; }

// The order decides the name: Return with '\r' matches the table, while the 1 key with '!' falls
// through to "!".
std::string key_name_for(int vk, unsigned char typed, bool typed_matters) {
  for (const auto& key : kNamedKeys)
    if (key.vk == vk && (key.typed == typed || !typed_matters)) return key.name;
  if (vk >= VK_F1 && vk <= VK_F12 && (typed == 0 || !typed_matters))
    return "F" + std::to_string(vk - VK_F1 + 1);
  if (typed > 0x20 && typed < 0x7F && vk_for_character(typed) == vk)
    return std::string(1, static_cast<char>(typed));
  // For a release, the lowest character of the key wins, so key 0x31 gives "!" and key 0x41 meets
  // 'A' first and is written as "a".
  if (!typed_matters)
    for (int c = 0x21; c < 0x7F; ++c)
      if (vk_for_character(static_cast<unsigned char>(c)) == vk)
        return std::string(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  return "";
}

}  // namespace platform

}  // namespace tavorin

// Windows virtual-key codes for the characters of a US keyboard, and the names the
// events file gives keys.
#pragma once

#include <span>
#include <string>

namespace tavorin {

namespace platform {

// The key that types `c` (letters and digits are their upper-case ASCII codes, the
// punctuation keys their OEM codes); 0 when no key types it.
int vk_for_character(unsigned char c);

// The keys the events file names (besides F1…F12 and single characters), with the
// character a press types.
struct NamedKey {
  const char* name;
  int vk;
  unsigned char typed;
};
std::span<const NamedKey> named_keys();

// The name an events file gives the key `vk` that types `typed` (0 = none), so that
// `keydown NAME` makes the same messages; "" when no name does. A release types
// nothing, so for it (`typed_matters` false) any name of the key will do.
std::string key_name_for(int vk, unsigned char typed, bool typed_matters = true);

}  // namespace platform

}  // namespace tavorin

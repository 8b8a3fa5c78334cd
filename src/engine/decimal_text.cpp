// Numbers as text: full-width digits, and decimal text read the way atoi reads it.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/expressions.h"

namespace tavorin {

// Converts both ways: an int into two-byte Shift-JIS digits, and single-byte decimal text into an
// int. Each direction works on a magnitude that can hold 2147483648 and treats the sign apart, so
// INT_MIN comes through intact.
std::string full_width_number(int value) {
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  std::string digits;
  do {
    // Digits come lowest first, so each goes in front: 42 inserts 82 51, then 82 53 before it.
    digits.insert(0, {'\x82', static_cast<char>(0x4F + magnitude % 10)});
    magnitude /= 10;
  } while (magnitude != 0);
  return value < 0 ? "\x81\x7C" + digits : digits;
}

int decimal_text_value(std::string_view text) {
  size_t i = 0;
  auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t magnitude = 0;
  const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
  // Clamped at every digit, so long input stays at the limit and the 64-bit product cannot
  // overflow: 9999999999 gives INT_MAX.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), limit);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace tavorin

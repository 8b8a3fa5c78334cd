// 32-bit wrap-around arithmetic of script values, computed without signed overflow.
#pragma once

#include <cstdint>

namespace tavorin {

inline int wrap_int(uint32_t bits) { return static_cast<int>(bits); }
inline int wrapping_add(int a, int b) {
  return wrap_int(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int wrapping_sub(int a, int b) {
  return wrap_int(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int wrapping_mul(int a, int b) {
  return wrap_int(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int wrapping_neg(int a) { return wrap_int(0u - static_cast<uint32_t>(a)); }

// Truncating division and the remainder with the sign of the dividend. The divisor is
// never 0 here (callers report that); INT_MIN / -1 wraps to INT_MIN with remainder 0.
inline int wrapping_div(int a, int b) { return b == -1 ? wrapping_neg(a) : a / b; }
inline int wrapping_mod(int a, int b) { return b == -1 ? 0 : a % b; }

// The two division-by-zero reports shared by expressions and the `div`/`mod` commands.
[[noreturn]] void report_division_by_zero();
[[noreturn]] void report_remainder_by_zero();
// Division and remainder with those reports.
int checked_div(int a, int b);
int checked_mod(int a, int b);

}  // namespace tavorin

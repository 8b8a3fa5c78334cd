// The command index: all built-in command names in comparison order, with the
// define-only block as one contiguous stretch of it.
#pragma once

namespace tavorin {

constexpr int kCommandCount = 394;
constexpr int kDefineBlockFirst = 96;  // `noloaderror`
constexpr int kDefineBlockEnd = 183;   // one past `linkcolor`

extern const char* const kCommandIndex[kCommandCount];

inline bool is_define_only(int index) {
  return index >= kDefineBlockFirst && index < kDefineBlockEnd;
}

}  // namespace tavorin

// Large pages for large buffers (the script image of a big game).
#include <sys/mman.h>

#include <cstdint>

#include "platform/host.h"

namespace tavorin {

namespace platform {

void advise_large_buffer(void* start, size_t bytes) {
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  // Only whole large pages inside the buffer; a small buffer has none.
  uintptr_t first = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kLargePage - 1);
  if (end <= first) return;
  // Advice only: where the system has no large pages to give, nothing changes.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace platform

}  // namespace tavorin

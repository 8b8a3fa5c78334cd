// The memory budget of pictures: every pixel buffer counts its bytes while it lives, and
// a new picture that would take the total past the budget is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tavorin {

// Pictures in memory together, the screen-sized ones included.
constexpr uint64_t kPictureBudgetBytes = uint64_t(1) << 30;

// The bytes of every pixel buffer alive now. Kept by the buffers themselves, so it is
// never reset.
struct PictureMemory {
  uint64_t live_bytes = 0;
};
extern PictureMemory picture_memory;

inline bool picture_budget_allows(uint64_t bytes) {
  return picture_memory.live_bytes + bytes <= kPictureBudgetBytes;
}

// The allocator of pixel buffers: every buffer, however it was made (created, copied,
// moved, replaced), is counted exactly while it holds its storage.
template <typename T>
struct PictureAllocator {
  using value_type = T;
  PictureAllocator() = default;
  template <typename U>
  PictureAllocator(const PictureAllocator<U>&) {}
  T* allocate(size_t n) {
    T* storage = std::allocator<T>{}.allocate(n);
    picture_memory.live_bytes += n * sizeof(T);
    return storage;
  }
  void deallocate(T* storage, size_t n) {
    picture_memory.live_bytes -= n * sizeof(T);
    std::allocator<T>{}.deallocate(storage, n);
  }
  friend bool operator==(const PictureAllocator&, const PictureAllocator&) { return true; }
};

}  // namespace tavorin

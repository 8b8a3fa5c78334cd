// Buffered reading of archive data from a file or from memory.
#include "resource/byte_source.h"

#include <algorithm>

namespace tavorin {

namespace {
constexpr size_t kChunkSize = 64 * 1024;
}

// The bytes are not copied, so `data` must outlive the source. With no file open, refill returns
// false once they are used up.
ByteSource memory_source(const uint8_t* data, size_t size) {
  ByteSource source;
  source.next = data;
  source.end = data + size;
  return source;
}

bool open_file_source(ByteSource& source, const std::string& path, uint64_t position,
                      uint64_t budget) {
  source = ByteSource{};
  if (!source.file.open_for_reading(path, position)) return false;
  source.budget = budget;
  return true;
}

bool refill(ByteSource& source) {
  if (!source.file.is_open() || source.budget == 0) return false;
  source.chunk.resize(kChunkSize);
  // The minimum is taken in 64 bits before narrowing, since a budget may be as large as
  // UINT64_MAX.
  size_t want = size_t(std::min<uint64_t>(source.budget, kChunkSize));
  size_t got = source.file.read(source.chunk.data(), want);
  if (got == 0) {
    // Clearing the budget makes the end final: later calls return false without reading the file
    // again.
    source.budget = 0;
    return false;
  }
  source.budget -= got;
  source.next = source.chunk.data();
  source.end = source.next + got;
  return true;
}

}  // namespace tavorin

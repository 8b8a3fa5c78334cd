// Buffered reading of archive data from a file or from memory, a chunk at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tavorin {

// The unread bytes of the current chunk are [next, end). A file source refills the
// chunk on demand and never gives more than `budget` bytes in all.
struct ByteSource {
  const uint8_t* next = nullptr;
  const uint8_t* end = nullptr;
  platform::OpenFile file;
  uint64_t budget = 0;
  std::vector<uint8_t> chunk;
};

ByteSource memory_source(const uint8_t* data, size_t size);
// Opens `path` at byte `position`; at most `budget` bytes will be read from there.
bool open_file_source(ByteSource& source, const std::string& path, uint64_t position,
                      uint64_t budget);
// Loads the next chunk; false when the budget or the file is used up.
bool refill(ByteSource& source);

inline bool next_byte(ByteSource& source, uint8_t& byte) {
  if (source.next == source.end && !refill(source)) return false;
  byte = *source.next++;
  return true;
}

}  // namespace tavorin

// Buffered reading of archive data from a file or from memory.
#include "resource/byte_source.h"

#include <algorithm>
#include <climits>

namespace tavorin {

namespace {
constexpr size_t kChunkSize = 64 * 1024;
}

ByteSource memory_source(const uint8_t* data, size_t size) {
  ByteSource source;
  source.next = data;
  source.end = data + size;
  return source;
}

bool open_file_source(ByteSource& source, const std::string& path, uint64_t position,
                      uint64_t budget) {
  source = ByteSource{};
  source.file.reset(std::fopen(path.c_str(), "rb"));
  if (!source.file) return false;
  if (position > uint64_t(LONG_MAX) ||
      std::fseek(source.file.get(), long(position), SEEK_SET) != 0) {
    source.file.reset();
    return false;
  }
  source.budget = budget;
  return true;
}

bool refill(ByteSource& source) {
  if (!source.file || source.budget == 0) return false;
  source.chunk.resize(kChunkSize);
  size_t want = size_t(std::min<uint64_t>(source.budget, kChunkSize));
  size_t got = std::fread(source.chunk.data(), 1, want, source.file.get());
  if (got == 0) {
    source.budget = 0;
    return false;
  }
  source.budget -= got;
  source.next = source.chunk.data();
  source.end = source.next + got;
  return true;
}

int64_t file_length(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
  return int64_t(std::ftell(file.get()));
}

}  // namespace tavorin

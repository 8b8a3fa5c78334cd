// A small writer of ZIP archives with stored entries, for the archive plug-in tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavorin {

// The usual ZIP checksum, worked out bit by bit from the low end without a table. Empty data gives
// 0.
inline uint32_t crc32_of(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    // 0u - 1 is all ones and 0u - 0 is zero, so the polynomial is applied only when the bit
    // shifted out is 1.
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Entries and their directory records grow side by side in two strings, and the directory is
// appended last. Name lengths and the file count must fit 16 bits.
inline std::string zip_archive(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out, directory;
  auto put = [](std::string& s, uint32_t v, int bytes) {
    // Low byte first: 0x04034b50 becomes 50 4B 03 04.
    for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
  };
  for (const auto& [name, data] : files) {
    // Taken before anything is appended, so the offset points at this entry's own header.
    uint32_t offset = uint32_t(out.size()), crc = crc32_of(data), size = uint32_t(data.size());
    put(out, 0x04034b50, 4);
    for (uint32_t v : {20u, 0u, 0u, 0u, 0x21u})
      put(out, v, 2);  // version, flags, stored, time, date
    // Stored data has equal packed and unpacked sizes.
    for (uint32_t v : {crc, size, size}) put(out, v, 4);
    put(out, uint32_t(name.size()), 2);
    put(out, 0, 2);
    out += name + data;
    put(directory, 0x02014b50, 4);
    for (uint32_t v : {20u, 20u, 0u, 0u, 0u, 0x21u}) put(directory, v, 2);
    for (uint32_t v : {crc, size, size}) put(directory, v, 4);
    for (uint32_t v : {uint32_t(name.size()), 0u, 0u, 0u, 0u}) put(directory, v, 2);
    put(directory, 0, 4);
    put(directory, offset, 4);
    directory += name;
  }
  uint32_t directory_at = uint32_t(out.size());
  out += directory;
  put(out, 0x06054b50, 4);
  for (uint32_t v : {0u, 0u, uint32_t(files.size()), uint32_t(files.size())}) put(out, v, 2);
  put(out, uint32_t(directory.size()), 4);
  put(out, directory_at, 4);
  put(out, 0, 2);
  return out;
}

}  // namespace tavorin

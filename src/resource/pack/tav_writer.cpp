// Writing a TAV archive: big-endian header and directory, then the data.
#include "resource/pack/encoders.h"

namespace tavorin {

namespace {

// Lays an archive out front to back in one buffer, sizing the directory first because the header
// states where the data starts before any record is written.
void put_big_endian(Bytes& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

size_t directory_size(const std::vector<PackedEntry>& entries) {
  size_t size = 6;
  // The name, its closing zero byte, then 1 + 4 + 4 + 4 bytes of numbers: a 5-byte name takes 19.
  for (const auto& e : entries) size += e.name.size() + 1 + 13;
  return size;
}

}  // namespace

Bytes write_tav_archive(const std::vector<PackedEntry>& entries, int lead_bytes) {
  Bytes out(size_t(lead_bytes), 0);
  size_t data_start = directory_size(entries);
  put_big_endian(out, entries.size(), 2);
  put_big_endian(out, data_start, 4);
  // Counted from data_start, which itself leaves out the lead bytes.
  uint64_t offset = 0;
  for (const auto& e : entries) {
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(0);
    put_big_endian(out, uint64_t(e.method), 1);
    put_big_endian(out, offset, 4);
    put_big_endian(out, e.data.size(), 4);
    put_big_endian(out, e.size, 4);
    offset += e.data.size();
  }
  for (const auto& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

}  // namespace tavorin

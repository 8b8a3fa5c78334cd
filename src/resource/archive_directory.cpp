// Reading archive directories: big-endian numbers and 0-terminated names.
#include "resource/archive_directory.h"

namespace tavorin {

namespace {

// Each byte shifts the earlier ones up by eight bits, so 01 2C gives 0x01, then 0x012C = 300. A
// 32-bit value has room for at most four bytes. On false, `value` holds only the bytes read so far
// and must not be used.
bool read_big_endian(ByteSource& source, int bytes, uint32_t& value) {
  value = 0;
  for (int i = 0; i < bytes; ++i) {
    uint8_t byte;
    if (!next_byte(source, byte)) return false;
    value = value << 8 | byte;
  }
  return true;
}

// Reads up to the 0 byte; names too long to match come back as "" with `too_long`.
bool read_name(ByteSource& source, std::string& name, bool& too_long) {
  name.clear();
  too_long = false;
  for (;;) {
    uint8_t byte;
    if (!next_byte(source, byte)) return false;
    if (byte == 0) break;
    // An overlong name is still read up to its 0 byte, because the number fields start right after
    // it and every later record depends on that position.
    if (name.size() < kMaxEntryName)
      name += char(byte);
    else
      too_long = true;
  }
  // The first 255 bytes alone could equal some other entry's name, so they are not handed out.
  if (too_long) name.clear();
  return true;
}

struct Header {
  uint32_t entry_count = 0;
  uint32_t data_start = 0;
};

bool read_header(ByteSource& source, Header& header) {
  // The && fixes the read order: the two-byte count comes first in the file, then the four-byte
  // data start.
  return read_big_endian(source, 2, header.entry_count) &&
         read_big_endian(source, 4, header.data_start);
}

}  // namespace

bool for_each_archive_record(
    ByteSource& source, uint64_t file_size, int lead_bytes,
    const std::function<void(const std::string&, const IndexedEntry&)>& record) {
  uint8_t skipped;
  for (int i = 0; i < lead_bytes; ++i)
    if (!next_byte(source, skipped)) return true;
  Header header;
  if (!read_header(source, header)) return true;
  std::string name;
  for (uint32_t i = 0; i < header.entry_count; ++i) {
    bool too_long;
    uint32_t method, offset;
    IndexedEntry entry;
    if (!read_name(source, name, too_long) || !read_big_endian(source, 1, method) ||
        !read_big_endian(source, 4, offset) || !read_big_endian(source, 4, entry.packed_size) ||
        !read_big_endian(source, 4, entry.size))
      return false;
    entry.method = int(method);
    entry.position = uint64_t(header.data_start) + offset;
    // `position` leaves out the lead bytes, so they are added here to get a real file offset. With
    // 2 lead bytes, data start 100, offset 50 and packed size 30, the data ends at 182: outside a
    // file of 180 bytes, inside one of 182. The sum is 64-bit, so large 32-bit fields cannot wrap
    // it.
    entry.data_outside_file = lead_bytes + entry.position + entry.packed_size > file_size;
    record(name, entry);
  }
  return true;
}

ArchiveDirectory read_archive_directory(ByteSource& source, uint64_t file_size, int lead_bytes) {
  ArchiveDirectory directory;
  directory.cut_short = !for_each_archive_record(
      source, file_size, lead_bytes, [&](const std::string& name, const IndexedEntry& entry) {
        // emplace leaves an existing key alone, which is what makes the first of two equal names
        // win. Records read before a cut stay in the map.
        if (!name.empty()) directory.entries.emplace(name, entry);
      });
  return directory;
}

SimpleLookup find_simple_entry(ByteSource& source, const std::string& normalised_name,
                               SimpleEntry& entry) {
  Header header;
  // A short header counts as CutShort here, whereas for_each_archive_record returns true for one.
  if (!read_header(source, header)) return SimpleLookup::CutShort;
  std::string name;
  for (uint32_t i = 0; i < header.entry_count; ++i) {
    bool too_long;
    uint32_t offset;
    if (!read_name(source, name, too_long) || !read_big_endian(source, 4, offset) ||
        !read_big_endian(source, 4, entry.size))
      return SimpleLookup::CutShort;
    // Stored bytes are compared exactly, so the caller must pass a name already normalised. The
    // search stops at the first match, and a cut further on goes unnoticed.
    if (!too_long && name == normalised_name) {
      entry.position = uint64_t(header.data_start) + offset;
      return SimpleLookup::Found;
    }
  }
  return SimpleLookup::NotFound;
}

}  // namespace tavorin

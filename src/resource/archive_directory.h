// Reading the directory of a TAV archive, and of the simple archive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "resource/byte_source.h"

namespace tavorin {

struct IndexedEntry {
  uint64_t position = 0;  // data_start + offset
  int method = 0;
  uint32_t packed_size = 0;
  uint32_t size = 0;
  // The data lies past the end of the file (a cut archive): the entry is found, and
  // reading it gives what the file still holds.
  bool data_outside_file = false;
};

// The entries of one archive file, the first of each name. `cut_short`: the file ends
// inside a record, so a name not among `entries` ends the lookup.
struct ArchiveDirectory {
  std::unordered_map<std::string, IndexedEntry> entries;
  bool cut_short = false;
};

// Names longer than this are read over and never match.
constexpr size_t kMaxEntryName = 255;

// Calls `record(name, entry)` for each directory record of a TAV archive of
// `file_size` bytes, read from its start, in order; a name too long to match comes as
// "". False when the file ends inside a record (a header cut short gives no records and
// true: the lookup passes such an archive over).
bool for_each_archive_record(
    ByteSource& source, uint64_t file_size, int lead_bytes,
    const std::function<void(const std::string&, const IndexedEntry&)>& record);

ArchiveDirectory read_archive_directory(ByteSource& source, uint64_t file_size, int lead_bytes);

// The simple archive: header without lead bytes, records of name, offset and size.
struct SimpleEntry {
  uint64_t position = 0;  // data_start + offset
  uint32_t size = 0;
};
enum class SimpleLookup { Found, NotFound, CutShort };
SimpleLookup find_simple_entry(ByteSource& source, const std::string& normalised_name,
                               SimpleEntry& entry);

}  // namespace tavorin

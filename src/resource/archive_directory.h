// Reading the directory of a TAV archive, and of the simple archive.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "resource/byte_source.h"

struct IndexedEntry {
  uint64_t position = 0;  // data_start + offset
  int method = 0;
  uint32_t packed_size = 0;
  uint32_t size = 0;
};

// The entries of one archive file, the first of each name. `cut_short`: a record was
// short or pointed outside the file, so a name not among `entries` ends the lookup.
struct ArchiveDirectory {
  std::unordered_map<std::string, IndexedEntry> entries;
  bool cut_short = false;
};

// Names longer than this are read over and never match.
constexpr size_t kMaxEntryName = 255;

// Reads the directory of a TAV archive of `file_size` bytes from its start. A header
// cut short gives an empty directory, which the lookup passes over.
ArchiveDirectory read_archive_directory(ByteSource& source, uint64_t file_size, int lead_bytes);

// The simple archive: header without lead bytes, records of name, offset and size.
struct SimpleEntry {
  uint64_t position = 0;  // data_start + offset
  uint32_t size = 0;
};
enum class SimpleLookup { Found, NotFound, CutShort };
SimpleLookup find_simple_entry(ByteSource& source, const std::string& normalised_name, SimpleEntry& entry);

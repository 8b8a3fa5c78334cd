// Fuzzes the archive directory readers: the TAV directory and the simple archive.
#include <cstddef>
#include <cstdint>

#include "resource/archive_directory.h"

namespace tavorin {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The low two bits give a lead of 0 to 3; the archive is the remaining size - 1 bytes.
  int lead = data[0] & 3;
  ByteSource source = memory_source(data + 1, size - 1);
  ArchiveDirectory directory = read_archive_directory(source, size - 1, lead);
  // The flag must match the arithmetic exactly: lead 2, position 10 and packed size 5 end at 17,
  // outside a 16-byte archive.
  for (const auto& [name, entry] : directory.entries)
    if (name.size() > kMaxEntryName ||
        entry.data_outside_file != (lead + entry.position + entry.packed_size > size - 1))
      __builtin_trap();
  ByteSource simple = memory_source(data + 1, size - 1);
  SimpleEntry entry;
  find_simple_entry(simple, "bg\\a.bmp", entry);
  return 0;
}

}  // namespace tavorin

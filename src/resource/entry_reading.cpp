// Reading the data of archive entries.
#include "resource/entry_reading.h"

#include <algorithm>

#include "platform/files.h"
#include "resource/dib.h"
#include "resource/lzss.h"
#include "resource/spb.h"

namespace tavorin {

namespace {

constexpr size_t kOutputChunk = 64 * 1024;

// The bytes of the archive from the entry's data to the end of the file.
uint64_t bytes_left(const TavEntry& entry) {
  int64_t length = platform::file_length(entry.archive_path);
  uint64_t start = entry.position + entry.lead_bytes;
  return length < 0 || uint64_t(length) < start ? 0 : uint64_t(length) - start;
}

bool open_entry(const TavEntry& entry, ByteSource& source, uint64_t budget) {
  return open_file_source(source, entry.archive_path, entry.position + entry.lead_bytes, budget);
}

// Calls `sink(bytes, count)` with the decoded entry, a chunk at a time; never more
// than `size` bytes, and a short archive ends the data early.
template <typename Sink>
bool decode_entry(const TavEntry& entry, Sink sink) {
  uint64_t left = bytes_left(entry);
  ByteSource source;
  if (entry.method == TAV_STORED) {
    if (!open_entry(entry, source, std::min<uint64_t>(entry.size, left))) return false;
    while (refill(source)) sink(source.next, size_t(source.end - source.next));
    return true;
  }
  if (entry.method != TAV_LZSS ||
      !open_entry(entry, source, std::min<uint64_t>(entry.packed_size, left)))
    return false;
  LzssDecoder decoder(source);
  std::vector<uint8_t> chunk(kOutputChunk);
  uint64_t wanted = entry.size;
  while (wanted > 0 && !decoder.input_ended) {
    size_t got =
        lzss_decode(decoder, chunk.data(), size_t(std::min<uint64_t>(wanted, chunk.size())));
    sink(chunk.data(), got);
    wanted -= got;
  }
  return true;
}

}  // namespace

bool read_tav_entry(const TavEntry& entry, std::vector<uint8_t>& bytes) {
  bytes.clear();
  return decode_entry(
      entry, [&](const uint8_t* data, size_t n) { bytes.insert(bytes.end(), data, data + n); });
}

bool write_tav_entry(const TavEntry& entry, platform::OpenFile& out) {
  bool written = true;
  bool read = decode_entry(
      entry, [&](const uint8_t* data, size_t n) { written = written && out.write(data, n); });
  return read && written;
}

bool spb_decode_entry(const TavEntry& entry, Dib& out, std::string& error) {
  ByteSource source;
  // The stream may read on into the next entry, up to the end of the archive.
  if (!open_entry(entry, source, UINT64_MAX)) {
    error = "cannot read " + entry.archive_path;
    return false;
  }
  return spb_decode(source, entry.packed_size, out, error);
}

bool spb_decode_file(const std::string& path, Dib& out, std::string& error) {
  int64_t length = platform::file_length(path);
  ByteSource source;
  if (length < 0 || !open_file_source(source, path, 0, uint64_t(length))) {
    error = "cannot read " + path;
    return false;
  }
  return spb_decode(source, uint64_t(length), out, error);
}

}  // namespace tavorin

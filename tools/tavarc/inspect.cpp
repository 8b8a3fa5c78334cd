// tavarc list, extract and verify: the directory read as the engine reads it, every
// entry decoded with the engine's decoders.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bmp.h"
#include "graphics/surface.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "resource/archive_directory.h"
#include "resource/resource.h"
#include "tavarc.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Lists, extracts or verifies the entries of an archive. The three commands start with
// read_directory, which fills a vector of names and entries; extract and verify then pass each
// entry through decode. A damaged directory does not stop them: they work on the records read so
// far and return 1 at the end. Names stay in Shift-JIS inside and are turned into UTF-8 for
// messages and output paths.
struct Listed {
  std::string name;
  TavEntry entry;
};

// An entry to extract, and where it goes.
struct Target {
  // Points into the vector filled by read_directory, which must not grow or go away while targets
  // are in use.
  const Listed* listed;
  fs::path path;
};

// Every record in order; false (after a message) when the directory is cut short.
bool read_directory(const Options& options, std::vector<Listed>& out) {
  int64_t length = platform::file_length(options.archive);
  ByteSource source;
  // The negative length is tested first, so it never reaches the cast to an unsigned number.
  if (length < 0 || !open_file_source(source, options.archive, 0, uint64_t(length))) {
    std::fprintf(stderr, "tavarc: %s: cannot read\n", options.archive.c_str());
    return false;
  }
  bool outside = false;
  // The walk has to be the left operand: it sets outside as it runs, and && evaluates its right
  // side only afterwards.
  bool complete =
      for_each_archive_record(source, uint64_t(length), options.lead_bytes,
                              [&](const std::string& name, const IndexedEntry& e) {
                                // The entry carries the archive's path, offset and lead bytes, so
                                // decode can read its data later without this source.
                                TavEntry entry{options.archive, e.position,    options.lead_bytes,
                                               e.method,        e.packed_size, e.size};
                                out.push_back({name, entry});
                                // One record that points outside the file marks the whole
                                // directory as damaged, but the record is kept and the walk goes
                                // on.
                                outside = outside || e.data_outside_file;
                              }) &&
      !outside;
  if (!complete)
    std::fprintf(
        stderr,
        "tavarc: %s: the directory is cut short or points outside the file after %zu entries\n",
        options.archive.c_str(), out.size());
  return complete;
}

// The number comes from the archive, so one that matches no known method must still give printable
// text.
const char* method_name(int method) {
  switch (method) {
    case TAV_STORED:
      return "stored";
    case TAV_SPB:
      return "spb";
    case TAV_LZSS:
      return "lzss";
    default:
      return "unknown";
  }
}

std::string shown(const std::string& sjis_name) { return platform::sjis_to_utf8(sjis_name); }

// The decoded bytes of an entry; SPB pictures become BMP files.
bool decode(const Listed& listed, std::vector<uint8_t>& bytes, std::string& error) {
  if (listed.entry.method != TAV_SPB) {
    if (read_tav_entry(listed.entry, bytes)) return true;
    // read_tav_entry returns only success or failure, so the message is made here; the SPB decoder
    // fills in its own.
    error = std::string("cannot decode method ") + method_name(listed.entry.method);
    return false;
  }
  Dib dib;
  if (!spb_decode_entry(listed.entry, dib, error)) return false;
  // The result is a whole BMP file with its header, which is the form whose size pack_with records
  // for SPB entries.
  bytes = write_bmp24(
      Picture24{dib.width, dib.height, dib.stride, {dib.pixels.begin(), dib.pixels.end()}});
  return true;
}

// The entry's name as a path under the output folder, or nullopt when a part of it
// would lead elsewhere.
std::optional<fs::path> safe_output_path(const fs::path& folder, const std::string& sjis_name) {
  // The name is cut at both kinds of slash and added part by part: "bmp\a.bmp" under "out" becomes
  // out/bmp/a.bmp.
  fs::path path = folder;
  std::string part;
  auto add_part = [&]() {
    // An empty part comes from a leading, trailing or doubled slash, or from an empty name; such
    // names are refused along with those that hold "." or "..".
    if (part.empty() || part == "." || part == "..") return false;
    path /= shown(part);
    part.clear();
    return true;
  };
  for (size_t i = 0; i < sjis_name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(sjis_name[i]);
    // The second byte of a Shift-JIS character can be 0x5C, the code of the backslash, as in 95
    // 5C. Taking both bytes together keeps such a character from being cut in two as if it held a
    // separator.
    if (platform::is_sjis_lead(c) && i + 1 < sjis_name.size()) {
      part += sjis_name.substr(i++, 2);
    } else if (c == '\\' || c == '/') {
      if (!add_part()) return std::nullopt;
    } else if (c == ':') {
      // On Windows a colon can name a drive, so a name with one is refused whole.
      return std::nullopt;
    } else {
      part += char(c);
    }
  }
  // No separator follows the last part, so it is added here.
  if (!add_part()) return std::nullopt;
  return path;
}

// False, after naming each of them, when a file to be written is there already.
bool none_exists(const std::vector<Target>& targets) {
  bool none = true;
  for (const auto& target : targets) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is missing still counts as an
    // existing file.
    if (!fs::exists(fs::symlink_status(target.path, ignored))) continue;
    std::fprintf(stderr, "tavarc: %s exists\n", target.path.c_str());
    none = false;
  }
  if (!none) std::fprintf(stderr, "tavarc: nothing extracted; give --force to overwrite\n");
  return none;
}

}  // namespace

int list_archive(const Options& options) {
  std::vector<Listed> entries;
  bool complete = read_directory(options, entries);
  // The entry sizes are 32-bit; their sums are kept in 64 bits because many entries together can
  // exceed that.
  uint64_t packed = 0, unpacked = 0;
  std::printf("%-7s %10s %10s %10s  %s\n", "method", "packed", "size", "offset", "name");
  for (const auto& l : entries) {
    std::printf("%-7s %10u %10u %10llu  %s\n", method_name(l.entry.method), l.entry.packed_size,
                l.entry.size, static_cast<unsigned long long>(l.entry.position),
                shown(l.name).c_str());
    packed += l.entry.packed_size;
    unpacked += l.entry.size;
  }
  std::printf("%zu entries, %llu bytes packed, %llu bytes unpacked\n", entries.size(),
              static_cast<unsigned long long>(packed), static_cast<unsigned long long>(unpacked));
  return complete ? 0 : 1;
}

// Nothing is written when a file to be written exists already, unless forced.
int extract_archive(const Options& options) {
  std::vector<Listed> entries;
  // From here on the status only changes from 0 to 1, so one problem is remembered while the other
  // entries are still extracted.
  int status = read_directory(options, entries) ? 0 : 1;
  std::vector<Target> targets;
  for (const auto& l : entries) {
    if (auto path = safe_output_path(options.output_folder, l.name)) {
      targets.push_back({&l, *path});
    } else {
      std::fprintf(stderr, "tavarc: %s: skipped, the name leads outside the output folder\n",
                   shown(l.name).c_str());
      status = 1;
    }
  }
  // All targets are checked before the first write, so a refusal leaves the output folder
  // untouched instead of half filled.
  if (!options.force && !none_exists(targets)) return 1;
  size_t extracted = 0;
  uint64_t bytes_written = 0;
  for (const auto& [listed, path] : targets) {
    std::vector<uint8_t> bytes;
    std::string error;
    // Decoding comes before the file is opened, because opening truncates: with --force, an entry
    // that fails to decode leaves the older file intact.
    if (!decode(*listed, bytes, error)) {
      std::fprintf(stderr, "tavarc: %s: %s\n", shown(listed->name).c_str(), error.c_str());
      status = 1;
      continue;
    }
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // As in create_archive, this catches a folder that could not be made, a failed open and a
    // failed write.
    if (!out.flush()) {
      std::fprintf(stderr, "tavarc: %s: cannot write\n", path.c_str());
      status = 1;
      continue;
    }
    ++extracted;
    bytes_written += bytes.size();
  }
  std::printf("tavarc: extracted %zu of %zu entries, %llu bytes, into %s\n", extracted,
              entries.size(), static_cast<unsigned long long>(bytes_written),
              options.output_folder.c_str());
  return status;
}

// Decodes each entry in memory and writes no files. An entry passes when it decodes and its length
// equals the size in the directory, which for SPB means the length of the rebuilt BMP.
int verify_archive(const Options& options) {
  std::vector<Listed> entries;
  bool complete = read_directory(options, entries);
  size_t failed = 0;
  for (const auto& l : entries) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!decode(l, bytes, error)) {
      std::printf("FAIL %s: %s\n", shown(l.name).c_str(), error.c_str());
      ++failed;
    } else if (bytes.size() != l.entry.size) {
      std::printf("FAIL %s: decodes to %zu bytes, the directory says %u\n", shown(l.name).c_str(),
                  bytes.size(), l.entry.size);
      ++failed;
    }
  }
  if (failed == 0)
    std::printf("%zu entries decode to their sizes\n", entries.size());
  else
    std::printf("%zu of %zu entries fail\n", failed, entries.size());
  // Both conditions count: the entries of a cut directory may all decode, but the records after
  // the cut were not checked.
  return complete && failed == 0 ? 0 : 1;
}

}  // namespace tavorin

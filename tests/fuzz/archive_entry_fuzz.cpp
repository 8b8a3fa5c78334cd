// Fuzzes the extraction of archive entries: the input is an archive on disk, looked up by
// the names its directory holds (tav_find with its lead bytes and archive folders), read
// stored or LZSS-coded (read_tav_entry), SPB-decoded, and expanded into the temporary
// folder (expand_resource, also through the simple archive of tavunarc.dll). Every result
// is compared with a plain reading of the same bytes in memory: the first record of the
// name, and the entry's data as far as the file holds it, never more than its size.
//
// The first byte chooses: bits 0–1 the lead bytes (tv2, tv3), bits 2–3 where the archive
// lies, bit 4 names asked in upper case with '/', bit 5 the simple archive as well.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "fuzz_game.h"
#include "platform/platform.h"
#include "resource/archive_index.h"
#include "resource/archive_names.h"
#include "resource/dib.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "resource/resource_layer.h"

namespace tavorin {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kNamesTried = 8;
constexpr size_t kMaxName = 255;
constexpr uint32_t kMaxSpbPixels = 1 << 16;  // larger pictures are spb_fuzz's to try

// A directory record as the file's bytes give it.
struct Record {
  std::string name;
  bool name_too_long = false;
  int method = 0;
  uint64_t position = 0;  // data_start + offset
  uint32_t packed_size = 0;
  uint32_t size = 0;
};

struct Reader {
  const Bytes& bytes;
  size_t at;
  bool number(int count, uint32_t& value) {
    if (bytes.size() - at < size_t(count)) return false;
    value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at++];
    return true;
  }
};

// The records of a TAV archive (with_method) or of the simple archive, in order, up to
// the first one the file ends in.
std::vector<Record> plain_directory(const Bytes& file, size_t lead, bool with_method) {
  std::vector<Record> records;
  if (file.size() < lead) return records;
  Reader r{file, lead};
  uint32_t count, data_start;
  if (!r.number(2, count) || !r.number(4, data_start)) return records;
  for (uint32_t i = 0; i < count; ++i) {
    Record rec;
    while (r.at < file.size() && file[r.at] != 0) rec.name += char(file[r.at++]);
    if (r.at == file.size()) break;  // the name runs to the end
    ++r.at;
    uint32_t method = 0, offset;
    if ((with_method && !r.number(1, method)) || !r.number(4, offset) ||
        (with_method && !r.number(4, rec.packed_size)) || !r.number(4, rec.size))
      break;
    rec.name_too_long = rec.name.size() > kMaxName;
    rec.method = int(method);
    rec.position = uint64_t(data_start) + offset;
    records.push_back(rec);
  }
  return records;
}

// The first record that the archive lookup would take for `wanted` (a stored name).
const Record* first_record(const std::vector<Record>& d, const std::string& wanted) {
  for (const Record& rec : d)
    if (!rec.name_too_long && rec.name == wanted) return &rec;
  return nullptr;
}

// The file's bytes from `start`, at most `limit` of them.
Bytes file_part(const Bytes& file, uint64_t start, uint64_t limit) {
  if (start >= file.size()) return {};
  return Bytes(file.begin() + start, file.begin() + start + std::min(limit, file.size() - start));
}

// LZSS as the coding describes it, a bit at a time: window bytes 0–238 spaces and the
// rest 0, writing from 239; a symbol cut by the end of the stream is dropped.
Bytes plain_lzss(const Bytes& packed, uint64_t limit) {
  uint8_t window[256] = {};
  for (int i = 0; i < 239; ++i) window[i] = 0x20;
  uint8_t r = 239;
  uint64_t bit = 0, bits = uint64_t(packed.size()) * 8;
  auto take = [&](int n, uint32_t& value) {
    if (bit + n > bits) return false;
    value = 0;
    for (int i = 0; i < n; ++i, ++bit)
      value = value << 1 | ((packed[bit / 8] >> (7 - bit % 8)) & 1);
    return true;
  };
  Bytes out;
  uint32_t flag, c, p, n;
  while (out.size() < limit && take(1, flag)) {
    if (flag) {
      if (!take(8, c)) break;
      out.push_back(uint8_t(c));
      window[r++] = uint8_t(c);
      continue;
    }
    if (!take(8, p) || !take(4, n)) break;
    for (uint32_t i = 0; i < n + 2 && out.size() < limit; ++i) {
      c = window[(p + i) & 255];
      out.push_back(uint8_t(c));
      window[r++] = uint8_t(c);
    }
  }
  return out;
}

// What reading the entry gives: the stored bytes or the decoded stream, as far as the
// archive holds them.
Bytes expected_data(const Bytes& file, const Record& rec, size_t lead) {
  uint64_t start = rec.position + lead;
  if (rec.method == TAV_STORED) return file_part(file, start, rec.size);
  return plain_lzss(file_part(file, start, rec.packed_size), rec.size);
}

std::string read_file(const std::string& path) {
  std::string bytes;
  platform::read_whole_file(path, bytes);
  return bytes;
}

bool same_bytes(const std::string& a, const Bytes& b) {
  return a == std::string(b.begin(), b.end());
}

// An extracted file lies directly in the temporary folder.
bool in_temp_folder(const std::string& path) {
  std::error_code ignored;
  auto folder = std::filesystem::canonical(std::filesystem::path(path).parent_path(), ignored);
  return folder.string() + "/" == platform::temp_folder();
}

// The resource chain on one name: the outcome it gives (nullopt: a script error).
std::optional<std::pair<bool, std::string>> expand(const std::string& name) {
  std::string path;
  try {
    bool found = expand_resource(name, path);
    return std::make_pair(found, path);
  } catch (const ProgramExit&) {
    return std::nullopt;
  }
}

std::string asked_form(const std::string& stored, bool upper) {
  if (!upper) return stored;
  std::string name = stored;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c == '\\') c = '/';
  }
  return name;
}

void check_spb(const TavEntry& entry, const Bytes& file) {
  Bytes head = file_part(file, entry.position + entry.lead_bytes, 4);
  head.resize(4, 0xFF);  // the coding reads 1 bits past the end
  uint32_t w = uint32_t(head[0]) << 8 | head[1], h = uint32_t(head[2]) << 8 | head[3];
  if (w * h > kMaxSpbPixels) return;
  Dib dib;
  std::string error;
  if (spb_decode_entry(entry, dib, error) &&
      (uint32_t(dib.width) != w || uint32_t(dib.height) != h || dib.bit_count != 24 ||
       dib.pixels.size() != size_t(dib.stride) * dib.height))
    __builtin_trap();
}

// One name through the lookup, the reading and the expansion of the TAV archives.
void check_tav_name(const std::string& asked, const std::vector<Record>& d, const Bytes& file,
                    size_t lead, bool reachable) {
  const Record* rec = reachable ? first_record(d, normalise_archive_name(asked)) : nullptr;
  TavEntry entry;
  int64_t position = tav_find(asked, entry);
  if (!rec) {
    if (position != -1) __builtin_trap();
    return;
  }
  if (position < 0 || uint64_t(position) != rec->position || entry.position != rec->position ||
      entry.method != rec->method || entry.packed_size != rec->packed_size ||
      entry.size != rec->size || entry.lead_bytes != int(lead))
    __builtin_trap();
  if (rec->method == TAV_SPB) check_spb(entry, file);
  Bytes data;
  bool readable = rec->method == TAV_STORED || rec->method == TAV_LZSS;
  if (read_tav_entry(entry, data) != readable) __builtin_trap();
  if (!readable) return;
  if (data.size() > rec->size || data != expected_data(file, *rec, lead)) __builtin_trap();

  auto outcome = expand(asked);
  if (find_plain_file(asked)) return;  // a plain file of that name wins
  if (!outcome) {
    // Only a name with no file name of its own cannot be expanded.
    if (is_usable_base_name(base_name(slashes_to_backslashes(asked)))) __builtin_trap();
    return;
  }
  const std::string& path = outcome->second;
  if (!outcome->first || !in_temp_folder(path) || !same_bytes(read_file(path), data))
    __builtin_trap();
  platform::remove_file(path);
}

// One name through the simple archive of the tavunarc.dll setting.
void check_simple_name(const std::string& asked, const std::vector<Record>& d, const Bytes& file) {
  // Records after a cut are never reached, and a name not found before it is missing.
  const Record* rec = first_record(d, normalise_archive_name(asked));
  auto outcome = expand(asked);
  if (find_plain_file(asked)) return;
  if (!rec) {
    if (!outcome || outcome->first) __builtin_trap();
    return;
  }
  if (rec->position > file.size() ||
      !is_usable_base_name(base_name(normalise_archive_name(asked)))) {
    if (outcome) __builtin_trap();
    return;
  }
  if (!outcome || !outcome->first || !in_temp_folder(outcome->second) ||
      !same_bytes(read_file(outcome->second), file_part(file, rec->position, rec->size)))
    __builtin_trap();
  platform::remove_file(outcome->second);
}

// The distinct names of the directory, the first few (no script asks for an empty one).
std::vector<std::string> names_of(const std::vector<Record>& d) {
  std::vector<std::string> names;
  for (const Record& rec : d) {
    if (names.size() == kNamesTried) break;
    if (!rec.name.empty() && std::find(names.begin(), names.end(), rec.name) == names.end())
      names.push_back(rec.name);
  }
  return names;
}

// Where the archive goes: the game folder, an archive folder named in another case, the
// second folder after an empty first one, or arc1.tav alone (never read: arc.tav is missing).
const char* place_archive(int where) {
  ResourceSettings& s = resource_settings;
  switch (where) {
    case 0:
      return "arc.tav";
    case 1:
      s.ArchiveFolder = "Data";
      return "data/arc.tav";
    case 2:
      s.ArchiveFolder = "empty";
      s.ArchiveFolder2 = "DATA\\";
      FuzzGame::get().write("empty/readme.txt", "");
      return "data/ARC.TAV";
    default:
      return "arc1.tav";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGame::get();
    platform::init_for_tests();
    std::string error;
    return platform::make_temp_folder(error);
  }();
  if (!ready) __builtin_trap();
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const Bytes file(data + 1, data + size);
  const std::string archive(file.begin(), file.end());
  FuzzGame& game = FuzzGame::get();
  game.clear();
  resource_pass_defaults();
  resource_settings.archive_mode = true;
  resource_settings.tv2_mode = choice & 1;
  resource_settings.tv3_mode = choice & 2;
  const size_t lead = size_t(archive_lead_bytes());
  const int where = (choice >> 2) & 3;
  game.write(place_archive(where), archive);
  recheck_archive_indexes();

  const std::vector<Record> tav = plain_directory(file, lead, true);
  for (const std::string& name : names_of(tav))
    check_tav_name(asked_form(name, choice & 16), tav, file, lead, where != 3);

  if (choice & 32) {
    resource_pass_defaults();
    resource_settings.ArchivePlugins = {"pack.dat|plugins\\tavunarc.dll"};
    game.write("pack.dat", archive);
    const std::vector<Record> simple = plain_directory(file, 0, false);
    for (const std::string& name : names_of(simple))
      check_simple_name(asked_form(name, choice & 16), simple, file);
  }
  if (!FuzzGame::temp_folder_empty()) __builtin_trap();
  return 0;
}

}  // namespace tavorin

// tavarc create: packs files under the names the engine looks up.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "bmp.h"
#include "platform/text_encoding.h"
#include "progress.h"
#include "resource/archive_directory.h"
#include "resource/archive_names.h"
#include "resource/pack/encoders.h"
#include "resource/resource.h"
#include "tavarc.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Packs files from a base folder into one archive that is built whole in memory. create_archive
// drives the steps in order: collect the files with their stored names, add up their sizes, read
// and pack each one, check the totals against the format, then write. The output file is opened
// only after all of that, so an earlier failure leaves an archive already on disk as it was. Each
// failure prints its message where it is found and ends the command with status 1.
struct InputFile {
  fs::path disk_path;
  std::string name;  // as stored
};

bool read_file(const fs::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The relative path as the engine names it: Shift-JIS when the name on disk is UTF-8.
std::string stored_name(const fs::path& relative) {
  std::string utf8 = relative.generic_string(), sjis;
  // When the conversion fails, the bytes of the name on disk are used unchanged; either form is
  // then normalised.
  return normalise_archive_name(platform::utf8_to_sjis(utf8, sjis) ? sjis : utf8);
}

// Expects a path already put through lexically_normal. There "a/../b" has become "b" and passes,
// while "../b" keeps its leading ".." and is refused. A path of "." also passes and means the
// whole base folder.
bool is_safe_relative(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute()) return false;
  return std::none_of(relative.begin(), relative.end(),
                      [](const fs::path& part) { return part == ".."; });
}

bool collect(const Options& options, std::vector<InputFile>& files) {
  fs::path base = options.base_folder;
  for (const auto& given : options.paths) {
    fs::path relative = fs::path(given).lexically_normal();
    if (!is_safe_relative(relative)) {
      std::fprintf(stderr, "tavarc: %s: give paths inside the folder being packed\n",
                   given.c_str());
      return false;
    }
    std::error_code error;
    if (fs::is_directory(base / relative, error)) {
      std::vector<fs::path> found;
      for (auto it = fs::recursive_directory_iterator(base / relative, error);
           !error && it != fs::end(it); it.increment(error))
        if (it->is_regular_file()) found.push_back(fs::relative(it->path(), base));
      // A directory is walked in no set order; sorting gives the same entry order for the same
      // files.
      std::sort(found.begin(), found.end());
      for (auto& f : found) files.push_back({base / f, stored_name(f)});
    } else if (fs::is_regular_file(base / relative, error)) {
      files.push_back({base / relative, stored_name(relative)});
    } else {
      std::fprintf(stderr, "tavarc: %s: no such file or folder\n", (base / relative).c_str());
      return false;
    }
  }
  return true;
}

// Looks at the stored name, after normalising, and matches lower-case letters only.
bool ends_with_bmp(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".bmp") == 0;
}

// The picture may be null except for TAV_SPB, which reads its size and pixels through it.
PackedEntry pack_with(int method, const std::string& name, const Bytes& data,
                      const Picture24* picture) {
  PackedEntry entry{name, method, {}, uint32_t(data.size())};
  if (method == TAV_LZSS)
    entry.data = lzss_encode(data.data(), data.size());
  else if (method == TAV_SPB) {
    entry.data =
        spb_encode(picture->width, picture->height, picture->pixels.data(), picture->stride);
    // An SPB entry unpacks to a BMP rebuilt with a 54-byte header, so its size is that file's and
    // not the input's. A 2 × 2 picture has rows of 8 bytes and gives 54 + 16 = 70, even if the
    // input had a longer header. verify compares the decoded length with this number.
    entry.size = uint32_t(bmp24_file_size(picture->width, picture->height));
  } else
    entry.data = data;
  return entry;
}

// The entry for one file, or nullopt with a message.
std::optional<PackedEntry> pack_file(const Options& options, const std::string& name,
                                     const Bytes& data) {
  // The contents decide whether there is a picture, the name whether the entry counts as a BMP.
  // The forced SPB method asks only for the picture; the automatic choice wants both.
  std::optional<Picture24> picture = read_bmp24(data);
  bool bmp = ends_with_bmp(name);
  switch (options.method) {
    case MethodChoice::Stored:
      if (bmp)
        std::fprintf(stderr, "tavarc: warning: %s: the engine loads no stored BMP entry\n",
                     name.c_str());
      return pack_with(TAV_STORED, name, data, nullptr);
    case MethodChoice::Lzss:
      return pack_with(TAV_LZSS, name, data, nullptr);
    case MethodChoice::Spb:
      if (!picture) {
        std::fprintf(stderr, "tavarc: %s: SPB packs uncompressed bottom-up 24-bit BMPs only\n",
                     name.c_str());
        return std::nullopt;
      }
      return pack_with(TAV_SPB, name, data, &*picture);
    case MethodChoice::Auto:
      break;
  }
  PackedEntry lzss = pack_with(TAV_LZSS, name, data, nullptr);
  if (bmp && picture) {
    PackedEntry spb = pack_with(TAV_SPB, name, data, &*picture);
    // Both codings are tried and the smaller is kept; a tie goes to SPB.
    return spb.data.size() <= lzss.data.size() ? spb : lzss;
  }
  // A .bmp that SPB cannot take gets LZSS even if that makes it larger, because the engine loads
  // no stored BMP. Other files get LZSS only when it saves something: 100 bytes that pack to 100
  // are stored.
  if (bmp || lzss.data.size() < data.size()) return lzss;
  return pack_with(TAV_STORED, name, data, nullptr);
}

bool fits_the_format(const std::vector<PackedEntry>& entries) {
  if (entries.size() > 0xFFFF) {
    std::fprintf(stderr, "tavarc: an archive holds at most 65535 entries\n");
    return false;
  }
  // The directory takes 6 bytes plus 14 and the name's length for each entry, so one entry named
  // "a.bmp" makes 6 + 19 = 25. The sums are 64-bit, so that a total past the 32-bit limit is seen
  // and does not wrap.
  uint64_t directory = 6, data = 0;
  for (const auto& e : entries) {
    directory += e.name.size() + 14;
    data += e.data.size();
  }
  if (directory + data > 0xFFFFFFFFull) {
    std::fprintf(stderr, "tavarc: an archive holds at most 4 GiB\n");
    return false;
  }
  return true;
}

// One line for the whole archive: how much went in and came out, and by which method.
void print_summary(const std::string& archive, const std::vector<PackedEntry>& entries,
                   uint64_t input_bytes, size_t archive_bytes) {
  // The method numbers serve as indexes here, so a method numbered 3 or more would need a larger
  // array.
  size_t by_method[3] = {};
  for (const auto& e : entries)
    if (e.method >= 0 && e.method < 3) ++by_method[e.method];
  std::printf(
      "tavarc: packed %zu files, %llu bytes, into %s, %zu bytes (%zu stored, %zu spb, %zu lzss)\n",
      entries.size(), static_cast<unsigned long long>(input_bytes), archive.c_str(), archive_bytes,
      by_method[TAV_STORED], by_method[TAV_SPB], by_method[TAV_LZSS]);
}

}  // namespace

int create_archive(const Options& options) {
  std::vector<InputFile> files;
  if (!collect(options, files)) return 1;
  uint64_t total = 0;
  // The sizes are added up before any file is read, because the progress bar needs its total at
  // the start. The summary reports the same total as input bytes.
  for (const auto& f : files) total += fs::file_size(f.disk_path);
  std::vector<PackedEntry> entries;
  std::set<std::string> names;
  {
    // The enclosing block ends the bar's life before the size check and the summary print
    // anything.
    ProgressBar progress(total, options.progress);
    for (const auto& f : files) {
      Bytes data;
      if (!read_file(f.disk_path, data)) {
        std::fprintf(stderr, "tavarc: %s: cannot read\n", f.disk_path.c_str());
        return 1;
      }
      // The limit applies to the stored name in bytes, so a two-byte Shift-JIS character counts as
      // two.
      if (f.name.size() > kMaxEntryName) {
        std::fprintf(stderr, "tavarc: %s: names are at most %zu bytes\n", f.disk_path.c_str(),
                     kMaxEntryName);
        return 1;
      }
      // Names clash when a file is given twice, say by itself and through its folder, or when two
      // names on disk normalise to the same one.
      if (!names.insert(f.name).second) {
        std::fprintf(stderr, "tavarc: %s: the name %s is packed already\n", f.disk_path.c_str(),
                     f.name.c_str());
        return 1;
      }
      auto entry = pack_file(options, f.name, data);
      if (!entry) return 1;
      entries.push_back(std::move(*entry));
      progress.advance(data.size(), f.name);
    }
  }
  if (!fits_the_format(entries)) return 1;
  Bytes archive = write_tav_archive(entries, options.lead_bytes);
  // The result is not looked at: if the folder could not be made, opening the file fails and the
  // check after the write reports it.
  std::error_code ignored;
  if (fs::path(options.archive).has_parent_path())
    fs::create_directories(fs::path(options.archive).parent_path(), ignored);
  std::ofstream out(options.archive, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  // Flushing pushes out buffered bytes, so a full disk shows up here and not in the destructor,
  // where it would go unseen. A failed open is caught here as well, since the stream stays in its
  // failed state.
  if (!out.flush()) {
    std::fprintf(stderr, "tavarc: %s: cannot write\n", options.archive.c_str());
    return 1;
  }
  print_summary(options.archive, entries, total, archive.size());
  return 0;
}

}  // namespace tavorin

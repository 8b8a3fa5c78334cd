// The resource open chain: a plain file, else the TAV archives, else the plug-in
// archives, the found entry extracted into the private temporary folder.
#include <algorithm>

#include "engine/errors.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "resource/archive_directory.h"
#include "resource/archive_names.h"
#include "resource/entry_reading.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "tavorin/plugin_archive.h"

namespace tavorin {

using platform::sjis;

namespace {

[[noreturn]] void cannot_open(const std::string& name) {
  report_error(sjis("エラー"),
               format_message(sjis("%sが開けませんでした。").c_str(), name.c_str()));
}

// The temporary file for a resource: the temporary folder + the name's last part only,
// so that no entry name can place a file anywhere else.
std::string temp_path_for(const std::string& name) {
  std::string base = base_name(name);
  if (!is_usable_base_name(base) || platform::temp_folder().empty()) cannot_open(name);
  return platform::temp_folder() + base;
}

// A player may still be reading the old file of that name: it is removed, not
// rewritten, so the reader keeps its data. False when a new file cannot be made.
bool create_temp_file(const std::string& path, platform::OpenFile& out) {
  platform::remove_file(path);
  return out.create_new(path);
}

bool expand_from_tav(const std::string& name, std::string& path) {
  TavEntry entry;
  if (!resource_settings.archive_mode || tav_find(name, entry) < 0) return false;
  std::string out_path = temp_path_for(name);
  platform::OpenFile out;
  // Method 1 pictures are decoded by the image loader straight from the archive.
  if (!create_temp_file(out_path, out) || !write_tav_entry(entry, out)) cannot_open(name);
  if (!out.close()) cannot_open(name);
  path = out_path;
  return true;
}

bool copy_simple_entry(const std::string& archive, const SimpleEntry& entry,
                       const std::string& out_path) {
  int64_t length = platform::file_length(archive);
  if (length < 0 || entry.position > uint64_t(length)) return false;
  ByteSource source;
  platform::OpenFile out;
  if (!open_file_source(source, archive, entry.position,
                        std::min<uint64_t>(entry.size, uint64_t(length) - entry.position)) ||
      !create_temp_file(out_path, out))
    return false;
  bool written = true;
  while (refill(source))
    written = written && out.write(source.next, size_t(source.end - source.next));
  return out.close() && written;
}

// The engine's own reader for archives whose plug-in is named tavunarc.dll. A directory
// cut short counts as not found: nothing would have been written.
bool expand_from_simple_archive(const std::string& archive, const std::string& name,
                                std::string& path) {
  auto disk_path = find_plain_file(archive);
  if (!disk_path) return false;
  std::string wanted = normalise_archive_name(name);
  ByteSource source;
  SimpleEntry entry;
  if (!open_file_source(source, *disk_path, 0, UINT64_MAX) ||
      find_simple_entry(source, wanted, entry) != SimpleLookup::Found)
    return false;
  std::string out_path = temp_path_for(wanted);
  if (!copy_simple_entry(*disk_path, entry, out_path)) cannot_open(name);
  path = out_path;
  return true;
}

bool expand_from_plugin(const std::string& archive, const std::string& plugin,
                        const std::string& name, std::string& path) {
  auto get_file_info = reinterpret_cast<TavGetFileInfoProc>(get_plugin_proc(plugin, "GetFileInfo"));
  auto disk_path = find_plain_file(archive);
  // The plug-in opens the archive itself, and would wait forever on a FIFO.
  if (!get_file_info || !disk_path || !platform::regular_file_facts(*disk_path)) return false;
  TavArchiveEntryInfo info{};
  info.record_size = sizeof info;
  if (get_file_info(disk_path->c_str(), 0, name.c_str(), TAV_ARCHIVE_ANY_CASE, &info) !=
          TAV_ARCHIVE_OK ||
      info.position == 0)
    return false;
  auto get_file = reinterpret_cast<TavGetFileProc>(get_plugin_proc(plugin, "GetFile"));
  if (!get_file) return false;
  // The plug-in writes the entry under its own file name, which may differ from the
  // requested one in case; only that name finds the file on a case-sensitive disk.
  info.name[sizeof info.name - 1] = 0;
  std::string out_path = temp_path_for(info.name[0] ? std::string(info.name) : name);
  if (get_file(disk_path->c_str(), info.position, platform::temp_folder().c_str(), 0, nullptr, 0) !=
      TAV_ARCHIVE_OK)
    return false;
  path = out_path;
  return true;
}

bool expand_from_plugin_archives(const std::string& name, std::string& path) {
  for (const auto& setting : resource_settings.ArchivePlugins) {
    size_t bar = setting.find('|');
    std::string archive = setting.substr(0, bar);
    std::string plugin = bar == std::string::npos ? std::string() : setting.substr(bar + 1);
    bool found = base_name(plugin) == "tavunarc.dll"
                     ? expand_from_simple_archive(archive, name, path)
                     : expand_from_plugin(archive, plugin, name, path);
    if (found) return true;
  }
  return false;
}

}  // namespace

bool expand_resource(const std::string& name, std::string& path) {
  if (auto plain = find_plain_file(name)) {
    path = *plain;
    return true;
  }
  return expand_from_archives(name, path);
}

bool expand_from_archives(const std::string& name, std::string& path) {
  std::string backslashed = slashes_to_backslashes(name);
  return expand_from_tav(backslashed, path) || expand_from_plugin_archives(backslashed, path);
}

}  // namespace tavorin

// The archive index cache.
#include "resource/archive_index.h"

#include <chrono>
#include <filesystem>
#include <unordered_map>

#include "platform/files.h"

namespace tavorin {

namespace {

using Clock = std::chrono::steady_clock;
// Long enough that a burst of lookups costs no system call, short enough that an
// archive rewritten while the game runs is seen at the next picture.
constexpr auto kRecheckAfter = std::chrono::milliseconds(100);

struct CachedIndex {
  ArchiveIndex index;
  uint64_t size = 0;
  std::filesystem::file_time_type modified{};
  Clock::time_point checked{};
  bool valid = false;
};

struct ArchiveIndexCache {
  std::unordered_map<std::string, CachedIndex> by_path;  // key: lead bytes + script path
};
ArchiveIndexCache cache;

void rebuild(CachedIndex& cached, const std::string& disk_path, uint64_t size, int lead_bytes) {
  cached.index = ArchiveIndex{};
  ByteSource source;
  if (!open_file_source(source, disk_path, 0, size)) return;
  cached.index.present = true;
  cached.index.disk_path = disk_path;
  cached.index.directory = read_archive_directory(source, size, lead_bytes);
}

void look_again(CachedIndex& cached, const std::string& script_path, int lead_bytes) {
  auto disk_path = platform::resolve_path(script_path);
  std::error_code failed;
  uint64_t size = 0;
  std::filesystem::file_time_type modified{};
  if (disk_path) {
    size = std::filesystem::file_size(*disk_path, failed);
    if (!failed) modified = std::filesystem::last_write_time(*disk_path, failed);
  }
  if (!disk_path || failed) {
    cached.index = ArchiveIndex{};
  } else if (!cached.valid || !cached.index.present || cached.index.disk_path != *disk_path ||
             cached.size != size || cached.modified != modified) {
    rebuild(cached, *disk_path, size, lead_bytes);
  }
  cached.size = size;
  cached.modified = modified;
  cached.valid = true;
}

}  // namespace

const ArchiveIndex& archive_index(const std::string& script_path, int lead_bytes) {
  CachedIndex& cached = cache.by_path[char('0' + lead_bytes) + script_path];
  Clock::time_point now = Clock::now();
  if (!cached.valid || now - cached.checked >= kRecheckAfter) {
    look_again(cached, script_path, lead_bytes);
    cached.checked = now;
  }
  return cached.index;
}

void recheck_archive_indexes() {
  for (auto& [key, cached] : cache.by_path) cached.checked = Clock::time_point{};
}

}  // namespace tavorin

// The archive index cache.
#include "resource/archive_index.h"

#include <chrono>
#include <unordered_map>

#include "platform/files.h"
#include "resource/game_files.h"

namespace tavorin {

namespace {

using Clock = std::chrono::steady_clock;
// Long enough that a burst of lookups costs no system call, short enough that an
// archive rewritten while the game runs is seen at the next picture.
constexpr auto kRecheckAfter = std::chrono::milliseconds(100);

struct CachedIndex {
  ArchiveIndex index;
  uint64_t size = 0;
  int64_t modified_ns = 0;
  Clock::time_point checked{};
  bool valid = false;
  bool refused = false;  // the name leads out of the game: traced once, not at every look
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
  bool refused = false;
  auto disk_path = platform::resolve_path(script_path, &refused);
  if (refused && !cached.refused) trace_refused_read(script_path);
  cached.refused = refused;
  std::optional<platform::FileFacts> facts;
  if (disk_path) facts = platform::regular_file_facts(*disk_path);
  platform::FileFacts seen = facts.value_or(platform::FileFacts{});
  if (!facts) {
    cached.index = ArchiveIndex{};
  } else if (!cached.valid || !cached.index.present || cached.index.disk_path != *disk_path ||
             cached.size != seen.size || cached.modified_ns != seen.modified_ns) {
    rebuild(cached, *disk_path, seen.size, lead_bytes);
  }
  cached.size = seen.size;
  cached.modified_ns = seen.modified_ns;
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

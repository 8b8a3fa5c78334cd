// TAVGetFile: the archive lookup as plug-ins call it.
#include <climits>
#include <cstring>

#include "resource/resource.h"
#include "tavorin/plugin_archive.h"

namespace {
constexpr size_t kArchivePathBuffer = 256;
}

extern "C" TAV_ENGINE_EXPORT int TAVGetFile(const char* name, char* archive_path, int* position,
                                            int* size) {
  tavorin::TavEntry entry;
  if (!name || tavorin::tav_find(name, entry) < 0) return 0;
  // The plug-in's int fields cannot carry what does not fit.
  if (entry.position > uint64_t(INT_MAX) || entry.size > uint32_t(INT_MAX)) return 0;
  if (archive_path) {
    size_t n = std::min(entry.archive_path.size(), kArchivePathBuffer - 1);
    std::memcpy(archive_path, entry.archive_path.data(), n);
    archive_path[n] = 0;
  }
  if (position) *position = int(entry.position);
  if (size) *size = int(entry.size);
  return 1;
}

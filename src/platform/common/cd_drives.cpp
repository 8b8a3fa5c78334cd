// The CD drives of the system.
#include "platform/common/cd_drives.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio.h"

namespace tavorin {

namespace platform {

// Filters a folder's entries by the start of their names and sorts the paths, since a directory
// listing has no set order.
std::vector<std::string> cd_drives_in(const std::string& device_folder) {
  std::vector<std::string> found;
  std::error_code ec;
  // With `ec`, a folder that cannot be opened gives an empty range instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(device_folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("sr", 0) == 0 || name.rfind("cdrom", 0) == 0)
      found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> list_cd_drives() { return cd_drives_in("/dev"); }

}  // namespace platform

}  // namespace tavorin

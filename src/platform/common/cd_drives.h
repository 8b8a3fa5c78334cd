// The CD drives among the device files of a folder.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

namespace platform {

// The entries of `device_folder` named sr… or cdrom… (the names Linux gives CD and DVD
// drives and their links), as paths in that folder, sorted; empty when the folder
// cannot be read. list_cd_drives() is this for /dev.
std::vector<std::string> cd_drives_in(const std::string& device_folder);

}  // namespace platform

}  // namespace tavorin

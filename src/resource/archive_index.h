// The directory of each archive file, read once and read again when the file changes.
#pragma once

#include <string>

#include "resource/archive_directory.h"

namespace tavorin {

struct ArchiveIndex {
  bool present = false;   // the archive file exists
  std::string disk_path;  // where it was found
  ArchiveDirectory directory;
};

// The index of the archive that `script_path` names, read with `lead_bytes` skipped.
// A file is looked at again (found, size, modification time) when the last look is
// more than a moment old, so that lookups cost no system call.
const ArchiveIndex& archive_index(const std::string& script_path, int lead_bytes);

// The next archive_index call looks at every file again (start of an engine pass).
void recheck_archive_indexes();

}  // namespace tavorin

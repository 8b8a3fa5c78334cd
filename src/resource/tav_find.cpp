// The lookup of a name across the archive set arc.tav, arc1.tav … arc9.tav of the
// archive folder and then of the second folder.
#include "resource/archive_index.h"
#include "resource/archive_names.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

// Searches the numbered archives of one folder after another until an entry matches, a directory
// proves cut short or the folders run out. tav_find normalises the name once and fixes the
// lead-byte count, then find_in_folder asks the archive index for each file and fills the caller's
// entry. Its three-way result tells tav_find whether the next folder may still be tried.
std::string archive_path(const std::string& folder, int number) {
  std::string file = number == 0 ? "arc.tav" : "arc" + std::to_string(number) + ".tav";
  return folder.empty() ? file : folder + "\\" + file;
}

enum class FolderResult { Found, NotHere, Stop };

FolderResult find_in_folder(const std::string& folder, const std::string& name, int lead,
                            TavEntry& out) {
  for (int number = 0; number <= 9; ++number) {
    const ArchiveIndex& index = archive_index(archive_path(folder, number), lead);
    // A missing archive ends the numbering in this folder.
    if (!index.present) return FolderResult::NotHere;
    auto found = index.directory.entries.find(name);
    if (found != index.directory.entries.end()) {
      const IndexedEntry& e = found->second;
      out.archive_path = index.disk_path;
      out.position = e.position;
      out.lead_bytes = lead;
      out.method = e.method;
      out.packed_size = e.packed_size;
      out.size = e.size;
      return FolderResult::Found;
    }
    // Tested only after the lookup, so an entry read before the cut is still found. A miss here
    // ends the whole search, second folder included, since the name could have stood in the lost
    // part.
    if (index.directory.cut_short) return FolderResult::Stop;
  }
  return FolderResult::NotHere;
}

}  // namespace

int archive_lead_bytes() {
  // tv2 alone gives 1, tv3 alone 2, both 3.
  return (resource_settings.tv2_mode ? 1 : 0) + (resource_settings.tv3_mode ? 2 : 0);
}

// `entry` is filled only on a match; a result of -1 leaves it as it was.
int64_t tav_find(const std::string& name, TavEntry& entry) {
  std::string wanted = normalise_archive_name(name);
  int lead = archive_lead_bytes();
  std::vector<std::string> folders{resource_settings.ArchiveFolder};
  if (!resource_settings.ArchiveFolder2.empty())
    folders.push_back(without_trailing_backslash(resource_settings.ArchiveFolder2));
  for (const auto& folder : folders) {
    switch (find_in_folder(folder, wanted, lead, entry)) {
      case FolderResult::Found:
        return int64_t(entry.position);
      case FolderResult::Stop:
        return -1;
      case FolderResult::NotHere:
        break;
    }
  }
  return -1;
}

bool archives_contain(const std::string& name) {
  TavEntry entry;
  // With archive mode off, the && skips the search altogether.
  return resource_settings.archive_mode && tav_find(name, entry) >= 0;
}

}  // namespace tavorin

// Per-game ids and the XDG folders.
#include "platform/common/game_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tavorin {

namespace platform {

// The hash covers the whole path, so folders of the same name in different places get different
// ids. Changing any step here would point data_folder_for away from settings already saved.
std::string game_id_for(const std::string& canonical_folder) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : canonical_folder) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Without a '/', npos + 1 wraps to 0 and the whole string is taken; "/" leaves the name empty.
  std::string name = canonical_folder.substr(canonical_folder.find_last_of('/') + 1);
  std::string id;
  // The cut counts bytes, so a three-byte UTF-8 character becomes three '_'.
  for (unsigned char c : name.substr(0, 40)) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.';
    id += plain ? static_cast<char>(c) : '_';
  }
  if (id.empty()) id = "root";
  char digits[20];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return id + "-" + digits;
}

std::string data_folder_for(const std::string& canonical_folder) {
  return xdg_folder("XDG_DATA_HOME", ".local/share") + "/tavorin/" + game_id_for(canonical_folder);
}

std::string xdg_folder(const char* name, const char* home_fallback) {
  const char* value = std::getenv(name);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : "/tmp") + "/" + home_fallback;
}

bool make_folders(const std::string& path, unsigned mode) {
  // "/a/b" makes "/a", then "/a/b": the search from 1 skips the root, and npos takes the whole
  // path last.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir gives EEXIST for a plain file too, so the type is checked here.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform

}  // namespace tavorin

/*
 * Creates a uniquely named directory under the system temp folder, deletes it with its contents on
 * destruction, and reads single fields from flat JSON lines by searching for the quoted key.
 */
#include "scratch_game.h"

#include <stdlib.h>

#include <filesystem>

namespace tavorin {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  path_ = mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Steps out before deleting, since a test may have made this folder the current directory. The
  // error_code overloads keep the destructor from throwing.
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(path_, ignored);
}

std::string json_field(const std::string& line, const std::string& key) {
  std::string marker = "\"" + key + "\":";
  size_t at = line.find(marker);
  if (at == std::string::npos) return {};
  at += marker.size();
  // An unquoted value runs to the next comma or brace, so "line":12} gives 12.
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string out;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      out += line[at];
      continue;
    }
    char c = line[++at];
    if (c == 'n') {
      out += '\n';
    } else if (c == 'u') {
      out += static_cast<char>(std::stoi(line.substr(at + 1, 4), nullptr, 16));
      at += 4;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tavorin

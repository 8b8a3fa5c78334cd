// Tavorin's own settings for a game: key=value lines in the game's data folder.
#include <string>
#include <string_view>

#include "platform/common/game_identity.h"
#include "platform/files.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

constexpr const char* kSettingsFile = "tavorin-settings.ini";
constexpr int64_t kSettingsMaxBytes = 4096;
constexpr std::string_view kHeading = "# Tavorin's own settings for this game\n";

std::string settings_path() {
  if (game_folder().empty()) return "";
  return data_folder_for(game_folder()) + "/" + kSettingsFile;
}

// The file is outside input: one that is too long to be ours counts as empty.
std::string settings_text() {
  std::string path = settings_path();
  std::string text;
  int64_t length = path.empty() ? -1 : file_length(path);
  if (length < 0 || length > kSettingsMaxBytes || !read_whole_file(path, text)) return "";
  return text;
}

// Calls `visit` with every line, without its line end; stops when it returns true.
template <typename Visit>
void for_each_line(std::string_view text, Visit visit) {
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(line.size() < text.size() ? line.size() + 1 : text.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (visit(line)) return;
  }
}

bool is_line_of(std::string_view line, const std::string& key) {
  return line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=';
}

}  // namespace

std::string game_setting(const std::string& key) {
  std::string value;
  for_each_line(settings_text(), [&](std::string_view line) {
    if (!is_line_of(line, key)) return false;
    value = line.substr(key.size() + 1);
    return true;
  });
  return value;
}

// The other lines stay as they were; the key's own line goes to the end.
void remember_game_setting(const std::string& key, const std::string& value) {
  std::string path = settings_path();
  if (path.empty() || !make_folders(data_folder_for(game_folder()), 0700)) return;
  std::string kept;
  for_each_line(settings_text(), [&](std::string_view line) {
    if (!is_line_of(line, key)) kept.append(line).append("\n");
    return false;
  });
  if (kept.empty()) kept = kHeading;
  write_file_atomic(path, kept + key + "=" + value + "\n");
}

}  // namespace platform

}  // namespace tavorin

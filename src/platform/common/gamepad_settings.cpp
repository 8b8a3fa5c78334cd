// gamepad.ini: the player's own button mapping, in the game's data folder.
#include <cstdio>

#include "platform/common/game_identity.h"
#include "platform/common/gamepad_map.h"
#include "platform/files.h"

namespace tavorin {

namespace platform {

namespace {

constexpr const char* kMappingFile = "gamepad.ini";
// A button list is a few hundred bytes: anything far larger is not ours.
constexpr int64_t kMappingMaxBytes = 16384;

}  // namespace

void load_pad_mapping() {
  if (game_folder().empty()) {
    set_pad_mapping(default_pad_mapping());
    return;
  }
  std::string path = data_folder_for(game_folder()) + "/" + kMappingFile;
  std::string text;
  int64_t length = file_length(path);
  if (length < 0) {
    set_pad_mapping(default_pad_mapping());
    return;
  }
  if (length > kMappingMaxBytes || !read_whole_file(path, text)) {
    std::fprintf(stderr,
                 "tavorin: %s cannot be read as a button list; the default mapping is used\n",
                 path.c_str());
    set_pad_mapping(default_pad_mapping());
    return;
  }
  std::vector<std::string> warnings;
  PadMapping mapping = read_pad_mapping(text, path, warnings);
  for (const auto& warning : warnings) std::fprintf(stderr, "tavorin: %s\n", warning.c_str());
  set_pad_mapping(mapping);
}

}  // namespace platform

}  // namespace tavorin

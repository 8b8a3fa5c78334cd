// A scratch world for the fuzz targets that read a game from disk: a game folder made the
// current one, with private TMPDIR, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR
// folders beside it, all under one root that goes at exit.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tavorin {

class FuzzGame {
 public:
  // Made at the first call, before any other use of the platform's files.
  static FuzzGame& get() {
    static FuzzGame game;
    return game;
  }

  const std::string& root() const { return root_; }
  const std::string& game() const { return game_; }
  std::string path(std::string_view name) const { return game_ + "/" + std::string(name); }

  // Writes a file of the game folder (making its folders); `name` is taken as raw bytes.
  void write(std::string_view name, std::string_view bytes) const {
    std::filesystem::path file = path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Empties the game folder, as a fresh input expects it.
  void clear() const { empty_folder(game_); }

  // The engine's temporary folder holds nothing (it need not exist).
  static bool temp_folder_empty() {
    const std::string& temp = platform::temp_folder();
    std::error_code ignored;
    return temp.empty() || std::filesystem::is_empty(temp, ignored) ||
           !std::filesystem::exists(temp);
  }
  static void empty_temp_folder() {
    if (!platform::temp_folder().empty()) empty_folder(platform::temp_folder());
  }

  // Nothing was written beside the game's own folders.
  bool only_own_folders() const {
    std::error_code ignored;
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ignored)) {
      std::string name = entry.path().filename().string();
      if (name != "game" && name != "tmp" && name != "data" && name != "config" &&
          name != "runtime")
        return false;
      ++entries;
    }
    return entries == 5;
  }
  // Every temporary folder a run made was removed with it.
  bool tmpdir_empty() const {
    std::error_code ignored;
    return std::filesystem::is_empty(root_ + "/tmp", ignored);
  }

 private:
  FuzzGame() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/tavorin-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("tavorin fuzz: cannot make the scratch folder");
      std::abort();
    }
    root_ = std::filesystem::canonical(pattern).string();
    for (const char* folder : {"game", "tmp", "data", "config", "runtime"})
      std::filesystem::create_directory(root_ + "/" + folder);
    setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
    game_ = root_ + "/game";
    std::string error;
    if (!platform::enter_game_folder(game_, error)) {
      std::fprintf(stderr, "tavorin fuzz: %s\n", error.c_str());
      std::abort();
    }
  }
  ~FuzzGame() {
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  static void empty_folder(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }

  std::string root_;
  std::string game_;
};

}  // namespace tavorin

// tavscript new: writes the starter game into a folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "starter_game.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// Fills a new or empty folder with the starter script, pictures and sounds. new_game refuses a
// folder with content before it writes anything, then calls write_file once per file, which makes
// the parent folder and reports its own failure.
bool write_file(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes the buffer, so a full disk shows in the stream state.
  out.close();
  if (!out) std::fprintf(stderr, "tavscript: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int new_game(const std::string& folder) {
  fs::path root(folder);
  std::error_code ec;
  if (fs::exists(root, ec) && !fs::is_empty(root, ec)) {
    std::fprintf(stderr, "tavscript: %s is not empty; the starter game goes into a new folder\n",
                 folder.c_str());
    return 1;
  }
  // The && chain stops at the first failure; files written before it stay in the folder.
  bool ok =
      write_file(root / "0.txt", kStarterScript) &&
      write_file(root / "title.bmp", gradient_bmp(640, 480, {40, 60, 120}, {200, 120, 160})) &&
      write_file(root / "bg" / "room.bmp",
                 gradient_bmp(640, 480, {230, 210, 170}, {120, 90, 60})) &&
      write_file(root / "bg" / "street.bmp",
                 gradient_bmp(640, 480, {120, 180, 240}, {70, 130, 70})) &&
      write_file(root / "bgm" / "theme.wav", theme_wav()) &&
      write_file(root / "se" / "chime.wav", chime_wav());
  if (!ok) return 1;
  std::printf("The starter game is in %s: play it with  tavorin %s\n", folder.c_str(),
              folder.c_str());
  return 0;
}

}  // namespace tavorin

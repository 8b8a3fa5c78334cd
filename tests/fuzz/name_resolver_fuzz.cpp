// Fuzzes the resolution of script-given names in a game folder full of traps: folders
// that differ only in case, Shift-JIS and UTF-8 names, links that stay inside, lead out,
// point at the temporary folder or at the save folder, loop or lead nowhere. Whatever
// the name, a path found for reading lies, once every link is followed, inside the game
// folder, the save folder or the temporary folder (compared component by component); a
// listing batch finds the same; and a name that passes the inside-the-folder test is
// written inside the game folder or the save folder: what it names, where that can be
// followed, and the folder a new file of that name goes into.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_game.h"
#include "platform/common/game_identity.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path game, saves, temp;
};

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// The game of the traps, made once.
Folders make_folders() {
  FuzzGame& world = FuzzGame::get();
  const fs::path root = world.root(), game = world.game();
  std::string error;
  if (!platform::make_temp_folder(error)) __builtin_trap();
  const fs::path temp = fs::canonical(platform::temp_folder());
  const fs::path saves = platform::data_folder_for(game.string());
  touch(root / "outside/secret.txt");
  touch(root / "outside/Inner/x.txt");
  touch(temp / "Tavotmp.wav");
  touch(saves / "save1.dat");
  touch(game / "BG/Title.BMP");
  touch(game / "Bg/other.bmp");
  touch(game / "sub/deeper/leaf.txt");
  touch(game /
        "\xe7\x94\xbb\xe5\x83\x8f/\x83\x74\x83\x40\x83\x43\x83\x8b.bmp");  // 画像/ファイル.bmp
  touch(game / "\x95\x5c.txt");                                            // 表.txt, Shift-JIS
  touch(game / "\xef\xbc\xa1\xef\xbc\xa2.txt");                            // ＡＢ.txt
  fs::create_directory_symlink("../..", game / "sub/back");
  fs::create_directory_symlink("../BG", game / "sub/ok");
  fs::create_directory_symlink("sub", game / "in_link");
  fs::create_directory_symlink("in_link", game / "chain");
  fs::create_directory_symlink("../outside", game / "out_link");
  fs::create_directory_symlink(root / "outside", game / "abs_out");
  fs::create_directory_symlink(game / "sub", game / "abs_in");
  fs::create_directory_symlink(temp, game / "tmp_link");
  fs::create_directory_symlink(saves, game / "saves");
  fs::create_directory_symlink(root / "data", game / "data_root");
  fs::create_directory_symlink("..", game / "up");
  fs::create_directory_symlink(root / "outside/Inner", game / "deep\x8f");  // a lone lead byte
  fs::create_symlink("self", game / "self");
  fs::create_symlink("nowhere", game / "dangling");
  fs::create_symlink(root / "outside/missing.txt", game / "dangling_out");
  fs::create_symlink("../outside/secret.txt", game / "secret.txt");
  fs::create_symlink("BG/Title.BMP", game / "title_link.bmp");
  return {fs::canonical(game), fs::canonical(saves), temp};
}

// Whether `path` is `folder` or lies below it, component by component.
bool lies_within(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
    if (p == path.end() || *p != *f) return false;
  return true;
}

// Where `path` leads once every link is followed; nullopt where it leads nowhere.
std::optional<fs::path> real_place(const fs::path& path) {
  std::error_code error;
  fs::path real = fs::canonical(path, error);
  if (error) return std::nullopt;
  return real;
}

bool readable_place(const fs::path& found, const Folders& folders) {
  auto real = real_place(found);
  return real && (lies_within(*real, folders.game) || lies_within(*real, folders.saves) ||
                  lies_within(*real, folders.temp));
}

// A write replaces what the name holds (a link itself, not where it leads) by a new file
// made in its folder, and fails where that folder is not there.
bool writable_place(const fs::path& written, const Folders& folders) {
  auto inside = [&](const std::optional<fs::path>& real) {
    return !real || lies_within(*real, folders.game) || lies_within(*real, folders.saves);
  };
  return inside(real_place(written)) && inside(real_place(written.parent_path()));
}

struct Resolved {
  std::optional<std::string> path;
  bool refused = false;
  bool operator==(const Resolved&) const = default;
};

Resolved resolve(std::string_view name) {
  Resolved r;
  r.path = platform::resolve_path(name, &r.refused);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folders folders = (platform::init_for_tests(), make_folders());
  const std::string_view name(reinterpret_cast<const char*>(data), size);

  const Resolved alone = resolve(name);
  if (alone.refused && alone.path) __builtin_trap();
  if (alone.path && !readable_place(*alone.path, folders)) __builtin_trap();
  if (platform::file_exists(name) != alone.path.has_value()) __builtin_trap();
  {
    platform::ListingBatch batch;
    if (!(resolve(name) == alone)) __builtin_trap();
  }

  if (platform::is_inside_game_folder(name) &&
      !writable_place(platform::path_for_writing(name), folders))
    __builtin_trap();
  return 0;
}

}  // namespace tavorin

// The cost of a name lookup in an archive of 10,000 entries, after the first lookup
// has read its directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "resource/pack/encoders.h"
#include "resource/resource.h"

namespace tavorin {

namespace {

// Packs one temporary archive per process, then times tav_find over a rotating sample of its
// names, asked for in another case and with the other slash than they were packed with.
constexpr int kEntries = 10000;

std::string entry_name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "bg\\picture%05d.bmp", i);
  return name;
}

std::string game_folder_made;

void remove_game() { std::filesystem::remove_all(game_folder_made); }

// A game folder holding arc.tav with kEntries small entries, made current.
void make_game() {
  // The library may call the benchmark function several times while it settles the iteration
  // count; later calls reuse the first folder.
  if (!game_folder_made.empty()) return;
  std::string folder = (std::filesystem::temp_directory_path() / "tavorin-lookup-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  game_folder_made = folder;
  // Registered after game_folder_made was constructed, so the handler runs before that string is
  // destroyed.
  std::atexit(remove_game);
  std::vector<PackedEntry> entries;
  for (int i = 0; i < kEntries; ++i) entries.push_back({entry_name(i), 0, Bytes(4, uint8_t(i)), 4});
  Bytes archive = write_tav_archive(entries, 0);
  // The temporary stream closes at the end of this statement, so the archive is complete before
  // the folder is entered.
  std::ofstream(folder + "/arc.tav", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  std::string error;
  if (!platform::enter_game_folder(folder, error)) std::abort();
}

void BM_TavFindIn10000Entries(benchmark::State& state) {
  make_game();
  std::vector<std::string> names;
  // "bg\picture" is 10 characters, so entry 97 becomes "BG/Picture00097.bmp"; steps of 97 give 104
  // names.
  for (int i = 0; i < kEntries; i += 97) names.push_back("BG/Picture" + entry_name(i).substr(10));
  TavEntry entry;
  // This untimed lookup takes the cost of reading the directory.
  if (tav_find(names[0], entry) < 0) state.SkipWithError("not found");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tav_find(names[i], entry));
    if (++i == names.size()) i = 0;
  }
}

}  // namespace

BENCHMARK(BM_TavFindIn10000Entries);

}  // namespace tavorin

// Loading and label indexing of a generated 20 MB script with 10,000 labels, beside
// `grep -c '^\*'` over the same file.
// Run: build/bench/script_load_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/script_image.h"
#include "platform/platform.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

// The machine is shared: with --benchmark_repetitions, the least time of the runs is the
// one least disturbed.
double least(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

constexpr size_t kScriptBytes = 20u << 20;
constexpr int kLabels = 10000;

// A folder with one 0.txt: a label every ~2 KB between lines of commands, text and
// comments, one of every six lines naming a label.
class GeneratedGame {
 public:
  explicit GeneratedGame(const std::string& body) {
    std::string pattern = (fs::temp_directory_path() / "tavorin-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::string text = "*define\ngame\n*start\n";
    size_t per_label = kScriptBytes / kLabels;
    for (int i = 2; i < kLabels; ++i) {
      text += "*label_" + std::to_string(i) + "\n";
      size_t target = text.size() + per_label;
      while (text.size() < target) text += body;
    }
    std::ofstream(folder + "/0.txt", std::ios::binary) << text;
  }
  ~GeneratedGame() { fs::remove_all(folder); }
  std::string folder;
};

// The game of Japanese text in Shift-JIS, made the current game folder.
GeneratedGame& game() {
  static GeneratedGame generated(platform::utf8_to_sjis(
      "mov %0,%1+2:add %2,3\n  これは本文の一行です。\\\nbg \"bg\\room.bmp\",2\n"
      "if %0>3 gosub *label_2\n「台詞の行です」@\n; comment\n"));
  std::string reason;
  platform::enter_game_folder(generated.folder, reason);
  return generated;
}

// The same lines in English: a file of ASCII alone, in which the loader looks for text
// beyond ASCII.
GeneratedGame& ascii_game() {
  static GeneratedGame generated(
      "mov %0,%1+2:add %2,3\n  This is a line of the story.\\\nbg \"bg\\room.bmp\",2\n"
      "if %0>3 gosub *label_2\n\"A line of dialogue.\"@\n; comment\n");
  std::string reason;
  platform::enter_game_folder(generated.folder, reason);
  return generated;
}

// Loads and indexes the current game folder's script again and again.
void load_and_index(benchmark::State& state) {
  for (auto _ : state) {
    load_script();
    script.LabelTable.clear();
    build_label_table();
    benchmark::DoNotOptimize(script.LabelTable.size());
  }
  if (script.LabelTable.size() != kLabels) state.SkipWithError("wrong label count");
  state.SetBytesProcessed(state.iterations() * script.ScriptLength);
}

void BM_LoadScriptAndIndexLabels(benchmark::State& state) {
  game();
  load_and_index(state);
}
BENCHMARK(BM_LoadScriptAndIndexLabels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

// A game's first load, in a fresh process whose storage was never used, is measured by
// bench/run-all with bench/first_load.cpp: within one process the allocator hands the
// freed image back, so a load here never pays for fresh memory.

void BM_LoadAsciiScriptAndIndexLabels(benchmark::State& state) {
  ascii_game();
  load_and_index(state);
}
BENCHMARK(BM_LoadAsciiScriptAndIndexLabels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

// The label indexing alone, over the loaded image.
void BM_IndexLabels(benchmark::State& state) {
  game();
  load_script();
  for (auto _ : state) {
    script.LabelTable.clear();
    build_label_table();
    benchmark::DoNotOptimize(script.LabelTable.size());
  }
  if (script.LabelTable.size() != kLabels) state.SkipWithError("wrong label count");
}
BENCHMARK(BM_IndexLabels)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

// What reading the file and copying it into memory costs alone, for comparison.
void BM_ReadIntoMemory(benchmark::State& state) {
  std::string path = game().folder + "/0.txt";
  std::string bytes;
  for (auto _ : state) {
    platform::read_whole_file(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadIntoMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

// grep's count goes into a pipe: with its output on /dev/null GNU grep stops at the first
// match and reads almost nothing.
void BM_GrepCountLabelLines(benchmark::State& state) {
  std::string command = "grep -c '^\\*' '" + game().folder + "/0.txt'";
  char count[32];
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe || !std::fgets(count, sizeof count, pipe) || pclose(pipe) != 0 ||
        std::atoi(count) != kLabels)
      state.SkipWithError("grep failed");
  }
}
BENCHMARK(BM_GrepCountLabelLines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

}  // namespace

}  // namespace tavorin

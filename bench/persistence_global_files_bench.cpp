// The files kept across runs, written after every wait longer than a second: 4096
// global variables set (a short string each), the read flags of a 20 MB script and
// 10 000 logged file names and as many labels. Target: write_global_files ≤ 2 ms.
// "Changed" changes a read flag, a variable and both logs before each write, so every
// file is written (temporary file, flush, rename, on the writer thread); "unchanged" is
// a wait after which nothing changed, the usual case; "plain" writes every file each
// time on the game thread, as the plain path does. The bytes of each file are measured
// alone too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "engine/speed_paths.h"
#include "engine/variables.h"
#include "persistence/global_files.h"
#include "persistence/persistence.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

namespace fs = std::filesystem;

struct Fixture {
  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "tavorin-global-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::string error;
    if (!platform::enter_game_folder(folder, error)) std::abort();
    script.GlobalBorder = 0;
    for (int i = 0; i < kVariableCount; ++i) {
      vars.NumVars[i] = i * 7919;
      vars.StrVars[i] = "global string " + std::to_string(i);
    }
    global_files.global_save_on = true;
    interp.file_log_on = interp.label_log_on = true;
    interp.read_flags.assign(20u * 1024 * 1024 / 8, 0x5A);
    for (int i = 0; i < 10000; ++i) {
      record_file("picture\\scene" + std::to_string(i) + ".bmp");
      record_label("label_" + std::to_string(i));
    }
  }
  ~Fixture() {
    fs::current_path("/");
    fs::remove_all(folder);
  }
  std::string folder;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

int changes = 0;

void change_something() {
  ++changes;
  interp.read_flags[static_cast<size_t>(changes) % interp.read_flags.size()] ^= 1;
  vars.NumVars[4000] = changes;
  record_file("new" + std::to_string(changes));
  record_label("new" + std::to_string(changes));
}

// The game thread's part: the bytes of every file made and handed to the writer thread.
// The writes of the last round are finished first, as a wait of a second lets them be.
void BM_WriteGlobalFilesChanged(benchmark::State& state) {
  fixture();
  plain_paths = false;
  for (auto _ : state) {
    state.PauseTiming();
    platform::finish_file_writes();
    change_something();
    state.ResumeTiming();
    write_global_files();
  }
  platform::finish_file_writes();
}
BENCHMARK(BM_WriteGlobalFilesChanged)->Unit(benchmark::kMillisecond);

// The same until every file is on disk: the writer thread's time with it.
void BM_WriteGlobalFilesChangedUntilOnDisk(benchmark::State& state) {
  fixture();
  plain_paths = false;
  for (auto _ : state) {
    state.PauseTiming();
    change_something();
    state.ResumeTiming();
    write_global_files();
    platform::finish_file_writes();
  }
}
BENCHMARK(BM_WriteGlobalFilesChangedUntilOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteGlobalFilesUnchanged(benchmark::State& state) {
  fixture();
  plain_paths = false;
  write_global_files();
  platform::finish_file_writes();
  for (auto _ : state) write_global_files();
}
BENCHMARK(BM_WriteGlobalFilesUnchanged)->Unit(benchmark::kMillisecond);

void BM_WriteGlobalFilesPlain(benchmark::State& state) {
  fixture();
  plain_paths = true;
  for (auto _ : state) write_global_files();
  plain_paths = false;
}
BENCHMARK(BM_WriteGlobalFilesPlain)->Unit(benchmark::kMillisecond);

void BM_GlobalVariableBytes(benchmark::State& state) {
  fixture();
  for (auto _ : state) benchmark::DoNotOptimize(global_variables_bytes());
}
BENCHMARK(BM_GlobalVariableBytes)->Unit(benchmark::kMicrosecond);

void BM_NameLogBytes(benchmark::State& state) {
  fixture();
  for (auto _ : state) benchmark::DoNotOptimize(global_files.FileLog.bytes());
}
BENCHMARK(BM_NameLogBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tavorin

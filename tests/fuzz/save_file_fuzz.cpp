// Fuzzes reading save files: the input is save1.dat of a small game, which loads it at
// once and plays on from wherever the file says, headless, every wait clicked, within a
// budget of interpreter passes and virtual time. Whatever the bytes, the run ends with a
// status a run can have, its temporary folder gone, and nothing written outside the
// game's folders.
//
// Before the run the bytes are read as the loader reads them and written back: writing
// what was read and reading it again gives the same fields, so the two directions of the
// format agree on every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_hooks.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "fuzz_game.h"
#include "persistence/save_reading.h"
#include "persistence/serialize_state.h"
#include "platform/bmp_file.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/exit_status.h"
#include "shell/lifecycle.h"
#include "shell/window_proc.h"

namespace tavorin {

namespace {

constexpr long long kVirtualMs = 2000;
constexpr int kMaxPasses = 2000;

// Every line is one a loaded game may resume at; a second load ends the run (the
// position it resumes at may be the line that loads).
const char* const kScript =
    "*define\n"
    "dim ?0[3]\n"
    "loadgosub *loaded\n"
    "game\n"
    "*start\n"
    "loadgame 1\n"
    "end\n"
    "mov %1,%1+1:mov $2,\"x\":lsp 3,\"a.bmp\",1,2:print 1\n"
    "\x82\xa0@\n"
    "end\n"
    "*loaded\n"
    "inc %250\n"
    "if %250>1 end\n"
    "return\n";

int passes = 0;
bool (*real_traps_armed)() = nullptr;
void (*real_check_traps)() = nullptr;
bool armed_now = false;

[[noreturn]] void budget_spent() { destroy_main_window(kTimeLimitReached); }

bool counting_traps_armed() {
  if (++passes > kMaxPasses) budget_spent();
  armed_now = real_traps_armed();
  return true;
}

void check_armed_traps() {
  if (armed_now) real_check_traps();
}

std::string written(SaveState& state) {
  std::string bytes;
  SaveStream io = SaveStream::writer(bytes);
  serialize_state(io, state);
  serialize_final_fields(io, state);
  return bytes;
}

// The read of the bytes, written, read and written again, gives the same bytes.
void check_both_directions(std::string_view bytes) {
  const std::vector<size_t> arrays = {4};
  SaveReading first = read_save_bytes(bytes, 200, arrays, 1000);
  std::string once = written(first.state);
  SaveReading second = read_save_bytes(once, 200, arrays, 1000);
  if (written(second.state) != once) __builtin_trap();
  if (second.cut) __builtin_trap();
}

void start_fresh() {
  platform::HeadlessOptions options;
  options.auto_play = true;
  options.max_ms = kVirtualMs;
  std::string error;
  if (!platform::start_backend(platform::BackendKind::Headless, options, error) ||
      !platform::enter_game_folder(FuzzGame::get().game(), error) ||
      !platform::make_temp_folder(error))
    __builtin_trap();
  platform::set_time_limit_handler(budget_spent);
  program.ScreenWidth = 320;
  program.ScreenHeight = 240;
  program.restart_requested = program.reset_requested = false;
  program.closing = false;
  program.debug_mode = false;
  program.engine_pass = 0;
  shell = ShellState{};
  reset_script_image();
  reset_interpreter();
  reset_variables();  // the globals too: the count of loads is one
  passes = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGame::get();
    platform::init_for_tests();
    connect_layers();
    real_traps_armed = engine_hooks.traps_armed;
    real_check_traps = engine_hooks.check_traps;
    engine_hooks.traps_armed = counting_traps_armed;
    engine_hooks.check_traps = check_armed_traps;
    return true;
  }();
  (void)ready;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_both_directions(bytes);

  FuzzGame& game = FuzzGame::get();
  game.clear();
  game.write("0.txt", kScript);
  game.write("a.bmp", platform::bmp24_file(8, 6, [](int x, int y) { return x * 0x201000u + y; }));
  game.write("save1.dat", bytes);
  start_fresh();
  int status = run_to_exit([] {
    create_main_window();
    run_engine();
    return 0;
  });
  const bool temp_removed = game.tmpdir_empty();
  platform::remove_temp_folder();
  platform::stop_backend();
  if (status != 0 && status != 1 && status != kTimeLimitReached) __builtin_trap();
  if (!temp_removed || !game.only_own_folders()) __builtin_trap();
  return 0;
}

}  // namespace tavorin

// Fuzzes the whole interpreter: the input's bytes are a game's 0.txt, run headless from
// start-up to its end as the program runs it (every engine pass, the define run and
// the game from *start), with every wait for the player clicked at once. A run ends by
// `end`, by a script error or by its budget: a virtual time (the --max-ms limit) and a
// number of interpreter passes. Whatever the script, the run ends within that budget
// with one of the exit statuses a run can have, its temporary folder is gone with
// everything in it, and nothing was written outside the game's folders.
//
// The passes are counted through the interpreter's trap hooks, which it asks before
// every pass that it has not settled: they always answer "armed", so that no pass is
// settled and every one is counted, and check the real traps only where those are armed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/control_flow.h"
#include "engine/engine_hooks.h"
#include "engine/interpreter.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "fuzz_game.h"
#include "platform/bmp_file.h"
#include "platform/platform.h"
#include "resource/resource.h"
#include "shell/app.h"
#include "shell/exit_status.h"
#include "shell/lifecycle.h"
#include "shell/window_proc.h"

namespace tavorin {

namespace {

// Start-up alone takes 505 ms of virtual time (the pause before the first run).
constexpr long long kVirtualMs = 2000;
constexpr int kMaxPasses = 20000;

struct PassBudget {
  int passes = 0;
  bool (*traps_armed)() = nullptr;  // the interaction layer's own hooks
  void (*check_traps)() = nullptr;
  bool armed_now = false;
};
PassBudget budget;

[[noreturn]] void budget_spent() { destroy_main_window(kTimeLimitReached); }

bool counting_traps_armed() {
  if (++budget.passes > kMaxPasses) budget_spent();
  budget.armed_now = budget.traps_armed();
  return true;
}

void check_armed_traps() {
  if (budget.armed_now) budget.check_traps();
}

void install_pass_budget() {
  budget.traps_armed = engine_hooks.traps_armed;
  budget.check_traps = engine_hooks.check_traps;
  engine_hooks.traps_armed = counting_traps_armed;
  engine_hooks.check_traps = check_armed_traps;
}

// A few pictures for the script to show.
void write_pictures(const FuzzGame& game) {
  game.write("a.bmp", platform::bmp24_file(8, 6, [](int x, int y) { return x * 0x201000u + y; }));
  game.write("b.bmp", platform::bmp24_file(4, 4, [](int x, int) { return x ? 0xFFFFFFu : 0u; }));
}

// What the program's start-up leaves behind it for the next run: the process's state
// as it was before the first.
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
  // The screen keeps its size when the header names no mode: the smallest mode keeps
  // every run cheap.
  program.ScreenWidth = 320;
  program.ScreenHeight = 240;
  program.restart_requested = program.reset_requested = false;
  program.closing = false;
  program.debug_mode = false;
  program.engine_pass = 0;
  shell = ShellState{};
  reset_script_image();
  reset_call_stack();
  reset_interpreter();
  budget.passes = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGame::get();
    platform::init_for_tests();
    connect_layers();
    install_pass_budget();
    return true;
  }();
  (void)ready;
  FuzzGame& game = FuzzGame::get();
  game.clear();
  game.write("0.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  write_pictures(game);
  start_fresh();
  int status = run_to_exit([] {
    create_main_window();
    run_engine();
    return 0;
  });
  const bool temp_removed = game.tmpdir_empty();
  free_plugin_libraries();
  platform::remove_temp_folder();
  platform::stop_backend();
  if (status != 0 && status != 1 && status != kTimeLimitReached) __builtin_trap();
  if (budget.passes > kMaxPasses + 1 || !temp_removed || !game.only_own_folders()) __builtin_trap();
  return 0;
}

}  // namespace tavorin

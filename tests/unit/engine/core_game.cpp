/*
 * Runs a script through the real loader and interpreter on the headless backend and gathers what
 * it printed and how it ended. A run enters the scratch folder, resets the engine's global state,
 * opens a trace, and carries out the define run and then the game run. The outcome comes back in
 * two ways: the exit status through the ProgramExit exception, the texts and the error through the
 * trace file once it is closed. Because the engine state is global, a run has to begin with the
 * reset.
 */
#include "core_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/engine_layer.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/parts.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "persistence/persistence_layer.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/lifecycle.h"
#include "shell/window_proc.h"
#include "text/text_layer.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

class CommandsRegistered : public testing::Environment {
 public:
  void SetUp() override { connect_layers(); }
};
// Registered while statics are initialised, before main. GoogleTest takes ownership of the object
// and calls SetUp before the first test.
const testing::Environment* const kCommandsRegistered =
    testing::AddGlobalTestEnvironment(new CommandsRegistered);

void read_trace(const std::string& path, CoreRun& run) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::string kind = json_field(line, "ev");
    if (kind == "text") run.texts.push_back(json_field(line, "text"));
    // A box counts only after an error, and the first one is kept.
    if (kind == "msgbox" && !run.error.title.empty() && run.box.empty())
      run.box = json_field(line, "text");
    if (kind != "error") continue;
    run.error.title = json_field(line, "title");
    run.error.message = json_field(line, "message");
    run.error.file = json_field(line, "file");
    std::string number = json_field(line, "line");
    run.error.line = number.empty() ? 0 : std::stoi(number);
  }
}

void start_clean() {
  // Every wait for the player gets its click, as with --auto, so texts with `@` and `\`
  // run through.
  platform::HeadlessOptions clicking;
  clicking.auto_play = true;
  std::string ignored;
  platform::start_backend(platform::BackendKind::Headless, clicking, ignored);
  platform::set_window_proc(window_proc);
  engine_pass_defaults();
  text_pass_defaults();
  persistence_pass_defaults();
  interp.UserCommands.clear();
  reset_script_image();
  reset_call_stack();
  reset_interpreter();
  program.restart_requested = program.reset_requested = 0;
  program.closing = 0;
  program.ScreenWidth = 640;
  program.ScreenHeight = 480;
}

}  // namespace

// folder_ is built from scratch_, so scratch_ must stay declared before it.
CoreGame::CoreGame() : scratch_("tavorin-core"), folder_(scratch_.path()) {}
CoreGame::~CoreGame() = default;

void CoreGame::write(const std::string& name, const std::string& utf8) const {
  write_bytes(name, platform::utf8_to_sjis(utf8));
}

void CoreGame::write_bytes(const std::string& name, const std::string& bytes) const {
  std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
}

CoreRun CoreGame::run(const std::function<void()>& prepare) {
  std::string reason;
  platform::enter_game_folder(folder_, reason);
  start_clean();
  // Comes after the defaults, which would otherwise overwrite what it sets.
  if (prepare) prepare();
  std::string trace = folder_ + "/trace.jsonl";
  platform::open_trace(trace, reason);
  CoreRun result;
  try {
    load_script();
    build_label_table();
    run_script(1);
    if (interp.game_started) {
      // Drops frames the define run left behind, so that the game run starts with an empty stack.
      calls.depth = 0;
      jump_to_label("start");
      run_script(0);
    }
  } catch (const ProgramExit& exit) {
    // Without this exception the status stays -1, as when the define run returns without reaching
    // `game`.
    result.status = exit.status;
  }
  // Closed first so that the file is complete when it is read.
  platform::close_trace();
  read_trace(trace, result);
  program.restart_requested = 0;  // a script's definereset must not end the next test's runs
  return result;
}

CoreRun CoreGame::run_script_text(const std::string& utf8, const std::function<void()>& prepare) {
  write("0.txt", utf8);
  return run(prepare);
}

std::string game_with(const std::string& start_lines) {
  return "*define\ngame\n*start\n" + start_lines + "\nend\n";
}

}  // namespace tavorin

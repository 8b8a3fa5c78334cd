/*
 * Runs a few script lines through the real loader and interpreter and reports whether they
 * finished or which error stopped them. The lines are wrapped in a define block and written as the
 * game's only script; engine state is then reset, because it is shared by all games in the
 * process. Loading, building the label table and running follow in that order, with the trace open
 * throughout. A ProgramExit marks the run as failed, and the error is then recovered from the
 * trace.
 */
#include "lang_game.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/engine_layer.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/script_image.h"
#include "engine/variables.h"
#include "platform/platform.h"
#include "shell/lifecycle.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

ErrorReport read_error_from_trace(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  ErrorReport report;
  // Each error event overwrites the one before, so the last one is reported.
  while (std::getline(in, line)) {
    if (json_field(line, "ev") != "error") continue;
    report.title = json_field(line, "title");
    report.message = json_field(line, "message");
    std::string number = json_field(line, "line");
    // std::stoi throws on an empty string, so an event without a line number gives 0.
    report.line = number.empty() ? 0 : std::stoi(number);
  }
  return report;
}

}  // namespace

LangGame::LangGame() : scratch_("tavorin-lang"), folder_(scratch_.path()) {
  connect_layers();
}
LangGame::~LangGame() = default;

void LangGame::write_file(const std::string& name, const std::string& bytes) const {
  std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
}

bool LangGame::has_file(const std::string& name) const { return fs::exists(folder_ + "/" + name); }

bool LangGame::run(const std::string& utf8_lines) {
  write_file("0.txt", platform::utf8_to_sjis("*define\n" + utf8_lines + "\ngame\n*start\nend\n"));
  std::string reason;
  platform::enter_game_folder(folder_, reason);
  engine_pass_defaults();
  reset_script_image();
  reset_call_stack();
  reset_interpreter();
  std::string trace = folder_ + "/trace.jsonl";
  platform::open_trace(trace, reason);
  bool finished = true;
  try {
    load_script();
    build_label_table();
    run_script(1);
  } catch (const ProgramExit&) {
    finished = false;
  }
  platform::close_trace();
  error_ = finished ? ErrorReport{} : read_error_from_trace(trace);
  return finished;
}

std::string str_var_utf8(int n) { return platform::sjis_to_utf8(vars.StrVars[n]); }

}  // namespace tavorin

// The scratch game of the engine tests.
#include "test_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/commands.h"
#include "engine/control_flow.h"
#include "engine/engine_layer.h"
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

// GoogleTest calls SetUp before the first test runs, so the layers are connected by the time a
// TestGame plays a script.
class CommandsRegistered : public testing::Environment {
 public:
  void SetUp() override { connect_layers(); }
};
// The initialiser of this constant does the registering, before main reaches the tests. GoogleTest
// takes ownership of the environment and deletes it.
const testing::Environment* const kCommandsRegistered =
    testing::AddGlobalTestEnvironment(new CommandsRegistered);

// The value of "key":"…" (unescaped) or "key":123 in one flat JSON line of the trace.
std::string json_field(const std::string& line, const std::string& key) {
  std::string marker = "\"" + key + "\":";
  size_t at = line.find(marker);
  if (at == std::string::npos) return {};
  at += marker.size();
  // A number has no closing quote to look for, so it ends at the next comma or brace.
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string out;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      out += line[at];
      continue;
    }
    char c = line[++at];
    if (c == 'n') {
      out += '\n';
    } else if (c == 'u') {
      out += static_cast<char>(std::stoi(line.substr(at + 1, 4), nullptr, 16));
      at += 4;
    } else {
      out += c;
    }
  }
  return out;
}

// Goes through the trace in the order it was written. Texts pile up, while a later error line
// overwrites the fields of an earlier one.
void read_trace(const std::string& path, GameRun& run) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::string kind = json_field(line, "ev");
    if (kind == "text") run.texts.push_back(json_field(line, "text"));
    // A message box counts as the error box only once an error line has set the title, and the
    // first such box is kept. Boxes that a script opened before the error are passed over.
    if (kind == "msgbox" && !run.error.title.empty() && run.box.empty())
      run.box = json_field(line, "text");
    if (kind != "error") continue;
    run.error.title = json_field(line, "title");
    run.error.message = json_field(line, "message");
    run.error.file = json_field(line, "file");
    // std::stoi throws on an empty string, so an error line without a line number is given 0.
    std::string number = json_field(line, "line");
    run.error.line = number.empty() ? 0 : std::stoi(number);
  }
}

// The engine's state lives in globals that outlast a TestGame, so play calls this before each run
// to clear what the previous run left there. It comes before `prepare`, which can then override
// any of these defaults.
void start_clean() {
  // Every wait for the player gets its click, as with --auto, so texts with `@` and `\`
  // run through; the programs that scripts start run (whether a run lets them is the
  // platform's question, tested there).
  platform::HeadlessOptions clicking;
  clicking.auto_play = true;
  clicking.programs = platform::ProgramPermission::Always;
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

TestGame::TestGame() = default;

// The folder goes after this, and must not be the current directory then.
TestGame::~TestGame() {
  std::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
}

void TestGame::write(const std::string& name, const std::string& utf8) const {
  write_bytes(name, platform::utf8_to_sjis(utf8));
}

// Binary mode writes the bytes with no newline translation, which matters for Shift-JIS text and
// for files given as raw bytes.
void TestGame::write_bytes(const std::string& name, const std::string& bytes) const {
  std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

bool TestGame::has_file(const std::string& name) const { return fs::exists(folder_ / name); }

GameRun TestGame::run(const std::function<void()>& prepare) { return play(prepare, false); }

GameRun TestGame::run_script_text(const std::string& utf8, const std::function<void()>& prepare) {
  write("0.txt", utf8);
  return run(prepare);
}

bool TestGame::run_define(const std::string& utf8_lines, const std::function<void()>& prepare) {
  // The block after `game` gives the script a start label, but play is told to stop after the
  // define run, so these last lines are not executed.
  write("0.txt", "*define\n" + utf8_lines + "\ngame\n*start\nend\n");
  // A status of -1 means the lambda in play came to its end. An exit during the define run, by
  // error or otherwise, gives another status and so false.
  return play(prepare, true).status == -1;
}

// The order matters: the folder is entered and the globals reset before `prepare`, and the trace
// is opened before the script is loaded so that errors from loading are recorded too.
GameRun TestGame::play(const std::function<void()>& prepare, bool define_only) {
  std::string reason;
  platform::enter_game_folder(folder_.path(), reason);
  start_clean();
  if (prepare) prepare();
  std::string trace = folder_ / "trace.jsonl";
  platform::open_trace(trace, reason);
  // Clears the previous result, so that error() and the texts speak of this run alone.
  last_ = GameRun{};
  // Labels are built from the loaded script, so loading comes first. run_script(1) is the define
  // run and run_script(0) the game run.
  last_.status = run_to_exit([&] {
    load_script();
    build_label_table();
    run_script(1);
    if (interp.game_started && !define_only) {
      // Drops the calls still open from the define run, so the game run starts at *start with an
      // empty call stack.
      calls.depth = 0;
      jump_to_label("start");
      run_script(0);
    }
    return -1;
  });
  // The trace is closed before it is read back, so that its last lines are in the file.
  platform::close_trace();
  read_trace(trace, last_);
  program.restart_requested = 0;  // a script's definereset must not end the next test's runs
  return last_;
}

std::string game_with(const std::string& start_lines) {
  return "*define\ngame\n*start\n" + start_lines + "\nend\n";
}

// The engine keeps its string variables in Shift-JIS, while the tests compare UTF-8 literals.
std::string str_var_utf8(int n) { return platform::sjis_to_utf8(vars.StrVars[n]); }

}  // namespace tavorin

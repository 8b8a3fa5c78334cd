// The command line: options, the backend, and the game folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/speed_paths.h"
#include "platform/platform.h"
#include "shell/exit_status.h"
#include "shell/lifecycle.h"
#include "shell/options.h"
#include "shell/window_scale.h"

namespace tavorin {

namespace {

// Turns the command line into the global start_options, settles the language of the engine's own
// texts, and hands control to run_program, whose result becomes the process's exit status. Parsing
// goes in two steps: a loop takes the arguments from left to right, then checks on the finished
// options refuse combinations that do not fit together, so the order of the options does not
// matter to them. A refusal ends the process inside bad_command_line, so code after a check can
// rely on it.
void print_usage(FILE* out) {
  std::fputs(
      "usage: tavorin [OPTIONS] [GAME_DIR]        GAME_DIR defaults to the current directory\n"
      "  --headless            no window, no audio device, virtual clock\n"
      "  --events FILE         scripted input for headless runs\n"
      "  --auto                headless: click at every click wait, choose the first choice and\n"
      "                        button, answer every message box with its default\n"
      "  --dump DIR            write DIR/00001.png … at every wait for the player and at exit\n"
      "  --dump-format png|bmp default png\n"
      "  --trace FILE          write engine events as JSON lines (\"-\" = stdout)\n"
      "  --max-ms N            headless: stop after N ms of virtual time (exit status 3)\n"
      "  --audio-out FILE.wav  headless: write the mixed audio (44100 Hz, 16-bit stereo)\n"
      "  --record FILE         desktop: write the player's input as an events file that\n"
      "                        --headless --events FILE replays to the same waits and pictures\n"
      "  --author              desktop: F5 reloads the script and replays this session's input\n"
      "                        up to where it was (or to where the new script differs)\n"
      "  --allow-exec          headless: start the programs and documents the game asks for\n"
      "  --allow-exec=ask      headless: ask first, as the desktop does (answered by the events)\n"
      "  --fullscreen, --window   start mode (overrides the saved setting)\n"
      "  --scale 1|2|3|fit     the window shows the game at 1, 2 or 3 times its size (sharp),\n"
      "                        or fitted to the window (smooth); default: as last chosen in\n"
      "                        the menu, else the desktop's scale\n"
      "  --lang ja|en          the language of the engine's own menus, dialogs and boxes\n"
      "                        (default ja, or TAVORIN_LANG); a game's own texts stay as written\n"
      "  --text-out FILE       each finished page's text as a UTF-8 line, written at once (a "
      "file,\n"
      "                        or a named pipe that never holds up the game)\n"
      "  --help, --version\n"
      "exit status: 0 normal end, 1 script error, 2 bad command line, 3 --max-ms reached,\n"
      "  4 refused to start (a second copy of the game, no display, too few colours,\n"
      "  no temporary folder), 128 + N ended by signal N (SIGINT, SIGTERM, SIGHUP end the\n"
      "  run in order)\n",
      out);
}

// Does not return, which lets callers use a value right after testing it. The text goes to stderr
// and leaves stdout alone.
[[noreturn]] void bad_command_line(const std::string& why) {
  std::fprintf(stderr, "tavorin: %s\n", why.c_str());
  std::fputs("Try 'tavorin --help'.\n", stderr);
  std::exit(kBadCommandLine);
}

// Parses argv into the start options; exits with status 2 on a bad command line.
StartOptions parse_command_line(int argc, char** argv, std::string& language) {
  StartOptions o;
  bool have_dir = false;
  // Takes i by reference and moves it onto the value, so the loop's own ++i then steps to the next
  // option. With "--dump out game", i goes from 1 to 2 for "out", and the loop continues at 3 with
  // "game". The value is taken whatever it begins with, which is what lets "--trace -" through.
  auto value_of = [&](int& i, const char* option) -> std::string {
    if (i + 1 >= argc) bad_command_line(std::string("option ") + option + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Ends the run at once: arguments after --help are not looked at, while a mistake before it
    // has already been refused.
    if (a == "--help" || a == "-h") {
      print_usage(stdout);
      std::exit(0);
    } else if (a == "--version") {
      std::printf("tavorin %s\n", TAVORIN_VERSION);
      std::exit(0);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--events") {
      o.headless_options.events_file = value_of(i, "--events");
    } else if (a == "--auto") {
      o.headless_options.auto_play = true;
    } else if (a == "--dump") {
      o.headless_options.dump_dir = value_of(i, "--dump");
    } else if (a == "--dump-format") {
      o.headless_options.dump_format = value_of(i, "--dump-format");
      if (o.headless_options.dump_format != "png" && o.headless_options.dump_format != "bmp")
        bad_command_line("--dump-format must be png or bmp");
    } else if (a == "--trace") {
      o.trace_file = value_of(i, "--trace");
    } else if (a == "--max-ms") {
      std::string v = value_of(i, "--max-ms");
      char* end = nullptr;
      long long ms = std::strtoll(v.c_str(), &end, 10);
      // strtoll stops at the first character that is not part of the number, so "500ms" leaves end
      // at 'm' and is refused. An empty value needs its own test, because end then already points
      // at the terminator. 0 is accepted; a negative number is not, since the check after the loop
      // takes max_ms >= 0 to mean that the option was given.
      if (v.empty() || *end != '\0' || ms < 0)
        bad_command_line("--max-ms needs a number of milliseconds");
      o.headless_options.max_ms = ms;
    } else if (a == "--audio-out") {
      o.headless_options.audio_out = value_of(i, "--audio-out");
    } else if (a == "--allow-exec") {
      o.headless_options.programs = platform::ProgramPermission::Always;
    } else if (a == "--allow-exec=ask") {
      o.headless_options.programs = platform::ProgramPermission::Ask;
    } else if (a == "--record") {
      o.headless_options.record_file = value_of(i, "--record");
    } else if (a == "--author") {
      o.headless_options.author = true;
    } else if (a == "--fullscreen") {
      o.start_mode = StartMode::FullScreen;
    } else if (a == "--window") {
      o.start_mode = StartMode::Window;
    } else if (a == "--scale") {
      o.scale = parse_window_scale(value_of(i, "--scale"));
      // An empty result from the parser means the value was not recognised.
      if (!o.scale) bad_command_line("--scale must be 1, 2, 3 or fit");
    } else if (a == "--text-out") {
      o.text_out_file = value_of(i, "--text-out");
    } else if (a == "--lang") {
      language = value_of(i, "--lang");
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is too short to count as an option and falls through to the branches for the
      // game folder.
      bad_command_line("unknown option " + a);
    } else if (have_dir) {
      bad_command_line("more than one game folder given");
    } else {
      o.game_dir = a;
      // have_dir catches a second folder during parsing; game_dir_given stays in the options, so
      // that a folder named by the player can be told from the default one.
      o.game_dir_given = have_dir = true;
    }
  }
  // An option counts as given when its field has left its start value, so "--max-ms 0" counts too.
  // --dump, --dump-format and --trace are not in this test and are accepted on the desktop as
  // well.
  bool headless_only = !o.headless_options.events_file.empty() || o.headless_options.auto_play ||
                       o.headless_options.max_ms >= 0 || !o.headless_options.audio_out.empty() ||
                       o.headless_options.programs != platform::ProgramPermission::Never;
  // Tested after the loop because --headless may come later on the line than the options that need
  // it.
  if (headless_only && !o.headless)
    bad_command_line("--events, --auto, --max-ms, --audio-out and --allow-exec need --headless");
  if (o.headless && (!o.headless_options.record_file.empty() || o.headless_options.author))
    bad_command_line("--record and --author are for the desktop, not --headless");
  // The game folder becomes the current directory: names given relative to where the
  // program was started must keep pointing there.
  for (std::string* path :
       {&o.headless_options.events_file, &o.headless_options.dump_dir,
        &o.headless_options.audio_out, &o.trace_file, &o.headless_options.record_file}) {
    // An empty path means the option was not given and has to stay empty, or it would turn into a
    // real path. "-" is kept as it stands, since it is not the name of a file.
    if (!path->empty() && *path != "-") *path = platform::absolute_path(*path);
  }
  // Kept out of the loop above because "-" has no special meaning here: it is made absolute like
  // any other name.
  if (!o.text_out_file.empty()) o.text_out_file = platform::absolute_path(o.text_out_file);
  return o;
}

// --lang wins over TAVORIN_LANG. A language that cannot be shown is a bad command line
// when asked for there, and only a warning when it comes from the environment.
void choose_language(const std::string& from_command_line) {
  // getenv gives null when the variable is not set, so the pointer is tested below before a string
  // is made from it. With "--lang en" and TAVORIN_LANG=ja the code is "en".
  const char* from_environment = std::getenv("TAVORIN_LANG");
  std::string code = !from_command_line.empty() ? from_command_line
                     : from_environment         ? from_environment
                                                : "";
  std::string error;
  // An empty code keeps the default language without asking the platform.
  if (code.empty() || platform::choose_language(code, error)) return;
  if (!from_command_line.empty()) bad_command_line(error);
  // The run goes on after this warning, so a stale variable in the environment does not keep a
  // game from starting.
  std::fprintf(stderr, "tavorin: TAVORIN_LANG: %s; the texts stay Japanese\n", error.c_str());
}

}  // namespace

}  // namespace tavorin

int main(int argc, char** argv) {
  using namespace tavorin;
  std::string language;
  // The language comes back through the reference instead of in the options, because it is used up
  // here, before run_program.
  start_options = parse_command_line(argc, argv, language);
  choose_language(language);
  // With plain_paths set, the files that outlive a game are written directly, not compared with
  // their last bytes and queued for the writer thread.
  plain_paths = platform::plain_paths_requested();
  return run_program();
}

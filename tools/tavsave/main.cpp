// tavsave: the command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "tavsave.h"

namespace tavorin {

namespace {

// Reads a saved game and prints a report of it. The command line fills a `GameShape` and
// `ReportOptions`; the save's bytes are then read by `read_save_bytes` with the sizes in that
// shape, and `print_report` shows the result. With --game the shape comes from the game's script
// through `shape_of_game`, otherwise from the defaults or --border. Status 2 means a bad command
// line, 1 a failure or a broken save.
void usage(FILE* out) {
  std::fputs(
      "usage: tavsave [--game DIR] [--border N] [--all] FILE\n"
      "         Prints what the saved game FILE (save1.dat …) holds: the script position,\n"
      "         the text window, the scene, the variables that are not 0 or empty, the\n"
      "         call stack, the music and the lookback log; with --all every field.\n"
      "         A file cut short or damaged is read as far as it goes, and the field\n"
      "         where it breaks is named; the exit status is then 1.\n"
      "         How many variables and array elements a file holds is the script's:\n"
      "         --game DIR reads them from the game's script (its first line and the\n"
      "         `dim` statements of *define) and shows the saved statement; without it\n"
      "         200 variables (or --border N) and no arrays are assumed.\n"
      "       tavsave --help | --version\n",
      out);
}

int bad_command_line() {
  usage(stderr);
  return 2;
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

int main(int argc, char** argv) {
  std::string file, game;
  GameShape shape;
  ReportOptions options;
  bool border_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("tavsave %s\n", TAVORIN_VERSION);
      return 0;
    }
    if (a == "--all") {
      options.every_field = true;
    } else if (a == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (a == "--border" && i + 1 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || n < 0 || n > 4096) return bad_command_line();
      shape.local_variables = static_cast<int>(n);
      border_given = true;
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      file = a;
    } else {
      // Also reached by a second file name, and by --game or --border as the last word, since
      // their conditions ask for a following value.
      return bad_command_line();
    }
  }
  if (file.empty()) return bad_command_line();
  std::string path = platform::absolute_path(file);
  std::string bytes;
  // The save is read before any game is loaded, so an unreadable file ends the run without
  // touching the game's script.
  if (!platform::read_whole_file(path, bytes)) {
    std::fprintf(stderr, "tavsave: cannot read %s\n", file.c_str());
    return 1;
  }
  if (!game.empty()) {
    std::string error;
    platform::HeadlessOptions quiet;
    platform::start_backend(platform::BackendKind::Headless, quiet, error);
    if (!shape_of_game(game, shape, error)) {
      std::fprintf(stderr, "tavsave: %s: %s\n", game.c_str(), error.c_str());
      return 1;
    }
    // The script's own count has by now replaced the one from --border.
    if (border_given) std::fprintf(stderr, "tavsave: --border is ignored with --game\n");
  }
  SaveReading reading =
      read_save_bytes(bytes, shape.local_variables, shape.array_sizes, shape.script_length);
  print_report(file, bytes.size(), reading, shape, options);
  // The report is printed first in either case; a cut or damaged file then gives status 1.
  return reading.cut || reading.damaged ? 1 : 0;
}

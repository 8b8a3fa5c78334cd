// tavscript: the command line.
#include <cstdio>
#include <string>

#include "starter_game.h"
#include "tavscript.h"

namespace tavorin {

namespace {

// Turns the command line into a call of encode_script, decode_script or new_game, whose result
// becomes the exit status. Requests for help or the version are looked for among all arguments
// before anything else is parsed. The command new is then handled on its own, while encode and
// decode share one loop that fills Options. A command line that does not fit prints the usage to
// stderr and exits with 2.
void usage(FILE* out) {
  std::fputs(
      "usage: tavscript encode [--zat] [-o OUTPUT] [SOURCE]\n"
      "         SOURCE: a folder of numbered script files (0.txt … 99.txt, 00.txt … 09.txt;\n"
      "         default the current folder) or one text file. OUTPUT defaults to\n"
      "         tavotxt.dat (tavotxt.zat with --zat) in that folder, or beside that file.\n"
      "       tavscript decode [--force] [-o OUTPUT] FILE\n"
      "         FILE: tavotxt.dat or tavotxt.zat (the key follows the extension; a file\n"
      "         that decodes only with the other key is decoded with that one). OUTPUT\n"
      "         defaults to 0.txt; an existing OUTPUT is overwritten only with --force.\n"
      "       tavscript new DIR\n"
      "         DIR: a new or empty folder, where a small commented starter game is\n"
      "         written (a title, a text window, two scenes with a choice, music and a\n"
      "         sound, transitions).\n"
      "       tavscript --help | --version\n",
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
  // Scanning every argument first lets "tavscript encode --help" print the help instead of being
  // rejected by the option loop.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("tavscript %s\n", TAVORIN_VERSION);
      return 0;
    }
  }
  if (argc < 2) return bad_command_line();
  std::string command = argv[1];
  if (command == "new")
    return argc == 3 && argv[2][0] != '-' ? new_game(argv[2]) : bad_command_line();
  Options options;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // An option is tied to its command: --zat after decode matches no branch and ends as a bad
    // command line. So does -o as the last argument, since it needs a value after it.
    if (a == "--zat" && command == "encode") {
      options.zat = true;
    } else if (a == "--force" && command == "decode") {
      options.force = true;
    } else if (a == "-o" && i + 1 < argc) {
      options.output = argv[++i];
    } else if (!a.empty() && a[0] != '-' && options.operand.empty()) {
      options.operand = a;
    } else {
      return bad_command_line();
    }
  }
  if (command == "encode") return encode_script(options);
  if (command == "decode") return decode_script(options);
  // An unknown command gets this far because the loop above does not check the name.
  return bad_command_line();
}

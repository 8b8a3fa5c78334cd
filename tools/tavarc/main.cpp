// tavarc: the command line.
#include <cstdio>
#include <cstring>

#include "tavarc.h"

namespace tavorin {

namespace {

// Turns the command line into an Options value and hands it to one archive operation, whose result
// becomes the exit status. main answers help and version requests first, then parse fills Options
// from the words after the command, and main picks the operation by the command's name. A line
// that is turned down prints this text on standard error and returns 2.
const char kUsage[] =
    "usage: tavarc create [--tv2] [--tv3] [--method auto|stored|lzss|spb] [-C DIR] "
    "[--no-progress]\n"
    "                     ARCHIVE PATH...\n"
    "       tavarc list    [--tv2] [--tv3] ARCHIVE\n"
    "       tavarc extract [--tv2] [--tv3] [--force] [-o DIR] ARCHIVE\n"
    "       tavarc verify  [--tv2] [--tv3] ARCHIVE\n"
    "       tavarc --help | --version\n"
    "\n"
    "create packs files and folders (taken from DIR, default the current folder) under\n"
    "their relative names as the engine looks them up: `\\` between folders, A-Z in\n"
    "lower case, Shift-JIS. auto codes 24-bit BMP pictures with SPB or LZSS, whichever\n"
    "is smaller, other BMPs with LZSS, and every other file with LZSS when that is\n"
    "smaller than the file. --tv2 and --tv3 write (and read) the lead bytes of those\n"
    "modes. extract writes into DIR (default the current folder) and refuses to\n"
    "overwrite a file that exists unless given --force.\n";

bool parse_method(const char* text, MethodChoice& method) {
  const std::pair<const char*, MethodChoice> names[] = {{"auto", MethodChoice::Auto},
                                                        {"stored", MethodChoice::Stored},
                                                        {"lzss", MethodChoice::Lzss},
                                                        {"spb", MethodChoice::Spb}};
  // The comma expression stores the choice, then yields true; an unknown name leaves `method` as
  // it was.
  for (const auto& [name, choice] : names)
    if (std::strcmp(text, name) == 0) return method = choice, true;
  return false;
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 2; i < argc; ++i) {
    const char* a = argv[i];
    // An option that needs a value but stands last fails its own test and falls through to the '-'
    // test below, which rejects it.
    bool has_value = i + 1 < argc;
    if (std::strcmp(a, "--tv2") == 0)
      options.lead_bytes |= 1;
    else if (std::strcmp(a, "--tv3") == 0)
      options.lead_bytes |= 2;
    else if (std::strcmp(a, "--no-progress") == 0)
      options.progress = false;
    else if (std::strcmp(a, "--force") == 0)
      options.force = true;
    else if (std::strcmp(a, "--method") == 0 && has_value) {
      if (!parse_method(argv[++i], options.method)) return false;
    } else if (std::strcmp(a, "-C") == 0 && has_value)
      options.base_folder = argv[++i];
    else if (std::strcmp(a, "-o") == 0 && has_value)
      options.output_folder = argv[++i];
    else if (a[0] == '-' && a[1] != 0)
      return false;
    else if (options.archive.empty())
      options.archive = a;
    else
      options.paths.push_back(a);
  }
  // The first bare word is the archive and later ones are paths: `create a.tav x y` gives a.tav,
  // then x and y. A lone `-` counts as a bare word.
  return !options.archive.empty();
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

int main(int argc, char** argv) {
  // A pass of its own before parsing, so --help works without an archive.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("tavarc %s\n", TAVORIN_VERSION);
      return 0;
    }
  }
  Options options;
  if (argc < 2 || !parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string command = argv[1];
  // Only create takes paths; create without them, or another command with them, ends at the usage
  // text.
  if (command == "create" && !options.paths.empty()) return create_archive(options);
  if (options.paths.empty()) {
    if (command == "list") return list_archive(options);
    if (command == "extract") return extract_archive(options);
    if (command == "verify") return verify_archive(options);
  }
  std::fputs(kUsage, stderr);
  return 2;
}

// tavcheck: the command line and the report.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/script_image.h"
#include "platform/files.h"
#include "tavcheck.h"

namespace tavorin {

namespace {

// Checks one game folder and prints the findings as text lines or a JSON array. check_game works
// in a fixed order: enter the folder, load the script, walk its statements, check the folder's
// files, turn positions into file and line, sort, print. The walk precedes the folder check
// because it tells whether archives are in use. The exit status is 1 if a finding is an error, and
// 2 when bad arguments, an unusable folder or the lack of a script stop the check.
void usage(FILE* out) {
  std::fputs(
      "usage: tavcheck [--json] GAME_DIR\n"
      "         Reads the game in GAME_DIR as tavorin would (the numbered script files or\n"
      "         the encoded script, the archives) and reports the faults of its script,\n"
      "         one a line, as FILE:LINE: error: … or FILE:LINE: warning: …, without\n"
      "         running it. The exit status is 1 when there is an error, else 0.\n"
      "         --json: the findings as a JSON array instead.\n"
      "       tavcheck --help | --version\n",
      out);
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

const char* severity_name(Severity s) { return s == Severity::Error ? "error" : "warning"; }

void print_text(const Findings& findings) {
  for (const Finding& f : findings.list) {
    std::string where = f.file.empty() ? "tavcheck" : f.file;
    if (f.line > 0) where += ":" + std::to_string(f.line);
    std::printf("%s: %s: %s\n", where.c_str(), severity_name(f.severity), f.message.c_str());
  }
}

void print_json(const Findings& findings) {
  std::printf("[");
  bool first = true;
  for (const Finding& f : findings.list) {
    std::printf("%s\n  {\"file\": %s, \"line\": %d, \"severity\": \"%s\", \"message\": %s}",
                first ? "" : ",", json_string(f.file).c_str(), f.line, severity_name(f.severity),
                json_string(f.message).c_str());
    first = false;
  }
  // With no findings `first` is still true, so the output is `[]` on one line.
  std::printf("%s]\n", first ? "" : "\n");
}

int check_game(const std::string& folder, bool json) {
  std::string error;
  if (!platform::enter_game_folder(folder, error)) {
    std::fprintf(stderr, "tavcheck: %s: %s\n", folder.c_str(), error.c_str());
    return 2;
  }
  Findings findings;
  bool archive_mode = false;
  if (load_game_script(findings)) {
    // When loading returns false, an empty list means there is no script; a script that failed to
    // load has left a finding, so the run goes on to report it.
    archive_mode = check_statements(findings);
  } else if (findings.list.empty()) {
    std::fprintf(stderr, "tavcheck: %s holds no script (0.txt, 00.txt, tavotxt.dat)\n",
                 folder.c_str());
    return 2;
  }
  check_folder(findings, archive_mode);
  for (Finding& f : findings.list) {
    // A negative position marks a finding not tied to the script image; its file and line stay as
    // set.
    if (f.position < 0) continue;
    ScriptLocation where = locate_position(f.position);
    f.file = where.file;
    f.line = where.line;
  }
  // Missing labels are reported after the walk, so findings arrive out of order. Those without a
  // position go first and ties keep their order: 50, -1, 10 becomes -1, 10, 50.
  std::stable_sort(findings.list.begin(), findings.list.end(),
                   [](const Finding& a, const Finding& b) {
                     if (a.position < 0 || b.position < 0) return a.position < 0 && b.position >= 0;
                     return a.position < b.position;
                   });
  if (json)
    print_json(findings);
  else
    print_text(findings);
  bool errors = std::any_of(findings.list.begin(), findings.list.end(),
                            [](const Finding& f) { return f.severity == Severity::Error; });
  return errors ? 1 : 0;
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

int main(int argc, char** argv) {
  bool json = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("tavcheck %s\n", TAVORIN_VERSION);
      return 0;
    }
    if (a == "--json") {
      json = true;
    } else if (!a.empty() && a[0] != '-' && folder.empty()) {
      folder = a;
    } else {
      // A second folder name ends here too.
      usage(stderr);
      return 2;
    }
  }
  if (folder.empty()) {
    usage(stderr);
    return 2;
  }
  return check_game(folder, json);
}

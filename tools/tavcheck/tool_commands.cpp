// The commands whose operands name files, and the commands that end the flow.
#include "tool_commands.h"

namespace tavorin {

namespace {

// Answers questions about a command from its name alone, by comparing it with fixed lists, and
// turns a resource literal into the file it names. The table pairs a command with the position of
// an operand that holds a file, counted from 0, so a command with two such operands has two rows,
// as `loopbgm` does. Nothing here keeps state, and an unknown command gets false.
struct ResourceOperand {
  const char* command;
  int index;
};
const ResourceOperand kResourceOperands[] = {
    {"bg", 0},      {"ld", 1},          {"lsp", 1},        {"lsph", 1},      {"bgm", 0},
    {"mp3", 0},     {"mp3loop", 0},     {"play", 0},       {"wave", 0},      {"waveloop", 0},
    {"dwave", 1},   {"dwaveloop", 1},   {"dwaveload", 1},  {"bgmonce", 0},   {"playonce", 0},
    {"loopbgm", 0}, {"loopbgm", 1},     {"setwindow2", 0}, {"setcursor", 1}, {"abssetcursor", 1},
    {"btndef", 0},  {"mousecursor", 0}, {"mpegplay", 0},   {"avi", 0},       {"mpegplay2", 1},
    {"movie", 0},
};

}  // namespace

std::string describe_count(int min, int max) {
  auto operands = [](int n) { return std::to_string(n) + (n == 1 ? " operand" : " operands"); };
  if (max < 0) return "at least " + operands(min);
  if (min == max) return operands(min);
  return operands(min) + " to " + std::to_string(max);
}

bool ends_the_flow(const std::string& command) {
  return command == "goto" || command == "return" || command == "end" || command == "reset";
}

bool names_resource(const std::string& command, int index) {
  for (const ResourceOperand& r : kResourceOperands)
    if (command == r.command && index == r.index) return true;
  return false;
}

bool names_picture(const std::string& command) {
  for (const char* picture :
       {"bg", "ld", "lsp", "lsph", "setwindow2", "setcursor", "abssetcursor", "btndef"})
    if (command == picture) return true;
  return false;
}

std::string resource_file_of(const std::string& literal) {
  std::string name = literal;
  // A leading ':' opens a tag that runs to the first ';', so `:a;x.bmp` gives `x.bmp`, while a tag
  // with no ';' gives an empty name.
  if (!name.empty() && name[0] == ':') {
    if (name.size() > 1 && (name[1] == 's' || name[1] == 'S')) return "";  // a text sprite
    size_t semicolon = name.find(';');
    if (semicolon == std::string::npos) return "";
    name = name.substr(semicolon + 1);
  }
  // Tested after the tag is removed, so `:a;#ffffff` is no file either.
  if (name.empty() || name[0] == '*' || name[0] == '#' || name[0] == '$') return "";
  return name;
}

}  // namespace tavorin

// The table of the commands whose operands the checker judges by count and kind.
#include "tool_commands.h"

#include <cstring>

namespace tavorin {

namespace {

const OperandShape kShapes[] = {
    {"goto", 1, 1, "L"},
    {"gosub", 1, 1, "L"},
    {"return", 0, 1, "L"},
    {"select", 2, -1, "", "SL", true},
    {"selgosub", 2, -1, "", "SL", true},
    {"selnum", 2, -1, "V", "S"},
    {"btnwait", 1, 1, "V"},
    {"btnwait2", 1, 1, "V"},
    {"mov", 2, 2, "AA"},
    {"add", 2, 2, "AA"},
    {"sub", 2, 2, "VN"},
    {"mul", 2, 2, "VN"},
    {"div", 2, 2, "VN"},
    {"mod", 2, 2, "VN"},
    {"inc", 1, 1, "V"},
    {"dec", 1, 1, "V"},
    {"rnd", 2, 2, "VN"},
    {"itoa", 2, 2, "WN"},
    {"atoi", 2, 2, "VS"},
    {"len", 2, 2, "VS"},
    {"wait", 1, 1, "N"},
    {"delay", 1, 1, "N"},
    {"click", 0, 0, ""},
    {"textclear", 0, 0, ""},
    {"end", 0, 0, ""},
    {"game", 0, 0, ""},
    {"bg", 1, -1, "SNNS"},
    {"ld", 2, -1, "ASNNS"},
    {"lsp", 2, -1, "NSNNN"},
    {"lsph", 2, -1, "NSNNN"},
    {"csp", 1, 1, "N"},
    {"print", 1, -1, "NNS"},
    {"bgm", 1, 1, "S"},
    {"mp3", 1, 1, "S"},
    {"mp3loop", 1, 1, "S"},
    {"play", 1, 1, "S"},
    {"wave", 1, 1, "S"},
    {"waveloop", 1, 1, "S"},
    {"dwave", 2, 2, "NS"},
    {"dwaveloop", 2, 2, "NS"},
    {"dwaveload", 2, 2, "NS"},
    {"caption", 1, 1, "S"},
    {"effect", 2, -1, "NNNS"},
    {"numalias", 2, 2, "AN"},
    {"bgmonce", 1, 1, "S"},
    {"playonce", 1, 1, "S"},
    {"loopbgm", 2, 2, "SS"},
    {"setwindow2", 1, 1, "S"},
    {"setcursor", 4, 4, "NSNN"},
    {"abssetcursor", 4, 4, "NSNN"},
    {"btndef", 1, 1, "S"},
    {"mousecursor", 1, 1, "S"},
    {"mpegplay", 2, 2, "SN"},
    {"avi", 2, 2, "SN"},
    {"mpegplay2", 3, 3, "VSN"},
    {"movie", 1, -1, "S"},
    {"stralias", 2, 2, "AS"},
};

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

const OperandShape* operand_shape(const std::string& command) {
  for (const OperandShape& shape : kShapes)
    if (command == shape.name) return &shape;
  return nullptr;
}

char operand_kind(const OperandShape& shape, int index) {
  int fixed = static_cast<int>(std::strlen(shape.kinds));
  if (index < fixed) return shape.kinds[index];
  int repeat = static_cast<int>(std::strlen(shape.repeat));
  return repeat ? shape.repeat[(index - fixed) % repeat] : 'A';
}

std::string describe_count(const OperandShape& shape) {
  auto operands = [](int n) { return std::to_string(n) + (n == 1 ? " operand" : " operands"); };
  if (shape.max < 0) return "at least " + operands(shape.min);
  if (shape.min == shape.max) return operands(shape.min);
  return operands(shape.min) + " to " + std::to_string(shape.max);
}

bool ends_the_flow(const std::string& command) {
  return command == "goto" || command == "return" || command == "end" || command == "reset";
}

bool names_resource(const std::string& command, int index) {
  for (const ResourceOperand& r : kResourceOperands)
    if (command == r.command && index == r.index) return true;
  return false;
}

std::string resource_file_of(const std::string& literal) {
  std::string name = literal;
  if (!name.empty() && name[0] == ':') {
    if (name.size() > 1 && (name[1] == 's' || name[1] == 'S')) return "";  // a text sprite
    size_t semicolon = name.find(';');
    if (semicolon == std::string::npos) return "";
    name = name.substr(semicolon + 1);
  }
  if (name.empty() || name[0] == '*' || name[0] == '#' || name[0] == '$') return "";
  return name;
}

}  // namespace tavorin

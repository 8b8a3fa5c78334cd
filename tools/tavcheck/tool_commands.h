// What the checker knows of particular commands: the operands they take, whether they
// end the flow of the script, which operand names a file to load.
#pragma once

#include <string>

namespace tavorin {

// Operand kinds: L label, S string, N number, V numeric variable, W string variable,
// A anything. `kinds` gives the first operands; `repeat` the kinds that follow, in turn.
struct OperandShape {
  const char* name;
  int min;
  int max;  // -1: no upper bound
  const char* kinds;
  const char* repeat = "";
  bool pairs = false;  // the operands after `kinds` come in whole groups of `repeat`
};

const OperandShape* operand_shape(const std::string& command);
char operand_kind(const OperandShape& shape, int index);
std::string describe_count(const OperandShape& shape);
// After it the script does not go on with the next line.
bool ends_the_flow(const std::string& command);
// Whether operand `index` (from 0) of the command names a picture, sound or movie.
bool names_resource(const std::string& command, int index);
// The file name in a resource literal (after a picture's tag), or "" for what names
// no file (a text sprite, a colour, a CD track).
std::string resource_file_of(const std::string& literal);

}  // namespace tavorin

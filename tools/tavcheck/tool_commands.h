// What the checker knows of particular commands besides their operand forms: whether
// they end the flow of the script, which operand names a file to load.
#pragma once

#include <string>

namespace tavorin {

// "2 operands", "1 operand to 3", "at least 2 operands" (max −1: no bound).
std::string describe_count(int min, int max);
// After it the script does not go on with the next line.
bool ends_the_flow(const std::string& command);
// Whether operand `index` (from 0) of the command names a picture, sound or movie.
bool names_resource(const std::string& command, int index);
// The command loads its file as a picture (a picture found nowhere is left empty, with no
// error, after `noloaderror` or `jpegmode`).
bool names_picture(const std::string& command);
// The file name in a resource literal (after a picture's tag), or "" for what names
// no file (a text sprite, a colour, a CD track).
std::string resource_file_of(const std::string& literal);

}  // namespace tavorin

// tavscript: encodes numbered script files into tavotxt.dat / tavotxt.zat, and decodes
// them again, with the engine's own keys.
#pragma once

#include <string>

namespace tavorin {

struct Options {
  bool zat = false;    // encode: write tavotxt.zat with its key
  bool force = false;  // decode: overwrite an existing output file
  std::string output;  // -o
  std::string operand;
};

int encode_script(const Options& options);
int decode_script(const Options& options);

}  // namespace tavorin

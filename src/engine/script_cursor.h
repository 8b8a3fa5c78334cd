// A local read position in the script image for the hot readers: bytes are read through
// a pointer held in a register, and ScriptPos is written back once.
#pragma once

#include "engine/script_image.h"

namespace tavorin {

struct ScriptCursor {
  const unsigned char* bytes;
  int pos;

  // The image always ends with a NUL, so reading up to and including it is safe; a
  // position outside the image reads that NUL.
  ScriptCursor()
      : bytes(reinterpret_cast<const unsigned char*>(script.ScriptImage.c_str())),
        pos(script.ScriptPos) {
    if (pos < 0 || pos > static_cast<int>(script.ScriptImage.size()))
      pos = static_cast<int>(script.ScriptImage.size());
  }
  unsigned char at(int offset = 0) const { return bytes[pos + offset]; }
  void skip_blanks() {
    while (bytes[pos] == ' ' || bytes[pos] == '\t') ++pos;
  }
  void commit() const { script.ScriptPos = pos; }
};

}  // namespace tavorin

// Face names to installed font files through fontconfig (shared by the glyph service).
#pragma once

#include <string>

namespace tavorin {

namespace platform {

struct FontFile {
  std::string path;  // empty when nothing suitable is installed
  int index = 0;     // face index inside a collection
};

// The installed Japanese font that stands for a Shift-JIS face name: the face itself
// when installed, else one of the same kind (Mincho-like names to a serif font,
// everything else to a sans-serif one).
FontFile find_font_file(const std::string& sjis_face, bool bold);

}  // namespace platform

}  // namespace tavorin

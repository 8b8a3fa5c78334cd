// A file's bytes as a text-mode read delivers them, taken a piece at a time: CR LF
// arrives as LF, a lone CR stays, and a 0x1A byte ends the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavorin {

class TextModeReader {
 public:
  // The most a piece can give: its bytes and a CR held back from the piece before.
  static size_t most_given(std::string_view piece) { return piece.size() + 1; }
  // Writes to `out` what this piece of the file gives and returns how many bytes that
  // is; `out` has room for `most_given(piece)` bytes.
  size_t add(std::string_view piece, char* out);
  // Writes what the end of the file gives, a CR that ended the last piece, to `out`
  // (room for one byte); returns how many bytes that is.
  size_t finish(char* out);
  // Whether the next bytes, up to a CR or a 0x1A, arrive as they are.
  bool plain() const { return !ended_ && !held_cr_; }

 private:
  bool ended_ = false;    // a 0x1A byte was met
  bool held_cr_ = false;  // the last piece ended in a CR, whose LF may start this one
};

}  // namespace tavorin

// A file's bytes as a text-mode read delivers them, taken a piece at a time: CR LF
// arrives as LF, a lone CR stays, and a 0x1A byte ends the text.
#pragma once

#include <string>
#include <string_view>

class TextModeReader {
 public:
  // Appends to `out` what this piece of the file gives.
  void add(std::string_view piece, std::string& out);
  // Appends what the end of the file gives: a CR that ended the last piece.
  void finish(std::string& out);
  // Whether the next bytes, up to a CR or a 0x1A, arrive as they are.
  bool plain() const { return !ended_ && !held_cr_; }

 private:
  bool ended_ = false;    // a 0x1A byte was met
  bool held_cr_ = false;  // the last piece ended in a CR, whose LF may start this one
};

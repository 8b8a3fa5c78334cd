// One pass over a piece of a script file while it is still in the cache: where the bytes
// that a text-mode read changes begin, and, before them, the stars that begin a line
// (only blanks before them on their line) and the first NUL. The scan can copy the
// piece into the image as it goes: for a plain file that is all the loader does with its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavorin {

struct PieceScan {
  size_t plain;  // bytes before the first CR or 0x1A, or the whole piece
  // Offsets of the stars that begin a line, in order, up to `plain` and the first NUL;
  // valid until the next scan.
  std::span<const uint32_t> line_stars;
  int64_t first_nul;  // offset of the first NUL before `plain`, or -1
};
enum class PieceKind {
  TextFile,  // as read from a text file: the scan ends at a CR or 0x1A
  Image,     // already in the image: CR and 0x1A are bytes like others
};
// `at_line_start`: whether only blanks stand between the piece and the start of its
// line (or of the image). With `copy_to`, the first `plain` bytes are also copied there
// in the same pass; the scan may write up to the whole piece's size there.
PieceScan scan_script_piece(std::string_view piece, bool at_line_start,
                            PieceKind kind = PieceKind::TextFile, char* copy_to = nullptr);

}  // namespace tavorin

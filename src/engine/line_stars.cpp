/*
 * Collects the offsets of line-leading stars and the first NUL in the shared `script` state,
 * tagged with the image generation they belong to. Notes are only appended, so pieces must come in
 * image order, after a clear when the image starts again. A refresh rebuilds them from offset 0 if
 * the generation has moved on.
 */
#include "engine/line_stars.h"

#include "engine/script_image.h"

namespace tavorin {

namespace {

bool begins_line(const char* image, const char* star) {
  const char* p = star;
  while (p > image && (p[-1] == ' ' || p[-1] == '\t')) --p;
  return p == image || p[-1] == '\n';
}

}  // namespace

// The image is scanned a window at a time, so that the scan's notes stay small.
void note_line_stars(int from, int to) {
  constexpr size_t kWindow = 64 * 1024;
  script.line_stars_generation = script.generation;
  std::string_view image = script.ScriptImage;
  if (to >= 0) image = image.substr(0, static_cast<size_t>(to));
  for (size_t at = static_cast<size_t>(from); at < image.size() && script.first_nul < 0;
       at += kWindow) {
    int position = static_cast<int>(at);
    note_scanned_line_stars(
        position,
        scan_script_piece(image.substr(at, kWindow), begins_line_at(position), PieceKind::Image));
  }
}

void note_scanned_line_stars(int at, const PieceScan& scan) {
  script.line_stars_generation = script.generation;
  if (script.first_nul >= 0) return;
  // Offsets in a scan count from its piece: star 10 of a piece at 65536 is noted as 65546.
  for (uint32_t star : scan.line_stars) script.line_stars.push_back(at + static_cast<int>(star));
  if (scan.first_nul >= 0) script.first_nul = at + static_cast<int>(scan.first_nul);
}

bool begins_line_at(int position) {
  const char* image = script.ScriptImage.data();
  return begins_line(image, image + position);
}

void clear_line_stars() {
  script.line_stars.clear();
  script.first_nul = -1;
  script.line_stars_generation = 0;
}

void refresh_line_stars() {
  // Generation 0 marks cleared notes, so it never counts as current.
  if (script.line_stars_generation == script.generation && script.generation != 0) return;
  clear_line_stars();
  note_line_stars(0);
}

}  // namespace tavorin

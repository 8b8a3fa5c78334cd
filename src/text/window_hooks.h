// What the scene needs from the text window: drawing it into a picture and taking it off
// the screen before a scene change.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

struct Surface;
struct InclusiveRect;

// Puts the window frame and the page text into `destination` over `area` (inclusive).
// Into SceneSurface (the scene composition) nothing is drawn while textmode is 0, and
// only the frame while the text is hidden; any other destination (drawtext) gets both.
void compose_text_window(Surface& destination, const InclusiveRect& area);
// Takes the window off the screen with the window effect when it is shown and erasing
// is on (`force_erase` turns erasing on for this call).
void hide_window_for_change(bool force_erase = false);

// The text of a `:s` sprite tag, as the image loader parsed it.
struct StringImageRequest {
  std::string text;          // Shift-JIS
  std::vector<int> colours;  // 0xRRGGBB each, at most 11
  bool explicit_metrics = false;
  int cell_width = 0, cell_height = 0, spacing = 0;
  int style = 0;  // 0 antialiased, 1 plain, 2 outlined
  // The spfont settings when spfont has been used: face and metrics of text sprites.
  bool spfont_set = false;
  std::string spfont_face;
  int spfont_width = 0, spfont_height = 0, spfont_pitch = 0;
  int spfont_bold = 0, spfont_shadow = 0;
};
// Builds the picture of a `:s` tag into `target`: per colour, the text on black and its
// mask side by side.
void render_string_image(Surface& target, const StringImageRequest& request);

}  // namespace tavorin

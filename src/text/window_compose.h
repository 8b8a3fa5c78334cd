// The text window in the scene: drawn into a picture, and taken off the screen before a
// scene change.
#pragma once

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

}  // namespace tavorin

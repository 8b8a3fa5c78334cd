// What the scene needs from the text window: drawing it into a picture, and taking it
// off the screen before a scene change.
#pragma once

struct Surface;
struct InclusiveRect;

// Puts the window frame and the page text into `destination` over `area` (inclusive).
void compose_text_window(Surface& destination, const InclusiveRect& area);
// Takes the window off the screen with the window effect when it is shown and erasing
// is on (`force_erase` turns erasing on for this call).
void hide_window_for_change(bool force_erase = false);

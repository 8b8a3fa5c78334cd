// The animated cursor of the click waits at '@' and '\': the screen area under it is
// kept, so the cursor can be drawn cell by cell and taken away again.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"
#include "interaction/input.h"

namespace tavorin {

struct CursorArea {
  std::vector<uint8_t> pixels;  // what DisplaySurface held under the cursor, row by row
  platform::Rect area;          // clipped to the screen
  bool saved = false;
};

// The cursor picture for a click kind (1 '@', 2 '\').
ClickCursor& cursor_for_kind(int click_kind);
// Keeps the screen area under the cursor at (x, y): one pixel more than a cell each way.
void save_cursor_area(CursorArea& saved, const Surface& cursor, int x, int y);
// Puts the kept area back into DisplaySurface and on the screen.
void restore_cursor_area(CursorArea& saved);
// One step of the cursor animation: when the next cell is due it is drawn over the
// restored area at (x, y) and shown. A cursor with a single cell is never drawn.
void animate_click_cursor(Surface& cursor, CursorArea& saved, int x, int y);
// Advances `cell` by the animation end rules once its time has come; false when the
// picture does not move (one cell, not due yet, or held on its last cell).
bool advance_cell(Surface& picture);
// Milliseconds until advance_cell would move the picture to its next cell (0 when it is
// due now), or -1 when it never will.
int32_t ms_until_next_cell(const Surface& picture);

}  // namespace tavorin

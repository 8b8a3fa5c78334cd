// The click-wait cursor: loading, the saved area under it, and its cell animation.
#include "interaction/click_cursor.h"

#include "engine/program.h"
#include "graphics/image_loader.h"

#include <algorithm>

#include "interaction/input.h"
#include "platform/platform.h"

namespace tavorin {

namespace {

// The cursor may sit anywhere (absolute positions, offsets near an edge): keep only
// what lies on the screen.
platform::Rect clip_to_screen(const Surface& display, int left, int top, int right, int bottom) {
  // Right and bottom are exclusive. A rectangle wholly off the screen comes out inverted, not
  // clamped to nothing: left 700, right 733 on a 640-wide screen gives 700 to 640, which is_empty
  // then catches.
  return {std::max(left, 0), std::max(top, 0),
          std::min({right, program.ScreenWidth, display.dib.width}),
          std::min({bottom, program.ScreenHeight, display.dib.height})};
}

bool is_empty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The cells lie side by side in one picture, so a 96-pixel picture of 3 cells gives 32.
int cursor_cell_width(const Surface& cursor) {
  return cursor.cell_count > 1 ? cursor.dib.width / cursor.cell_count : cursor.dib.width;
}

// Copies the rectangle between the 24-bit display and the kept bytes, either way.
void transfer(CursorArea& saved, bool to_display) {
  // The three bytes per pixel hold only for a 24-bit display. save_cursor_area checks that and
  // sizes the kept bytes before it sets the flag that the later copies depend on.
  platform::PixelView view = screen.DisplaySurface.view();
  const platform::Rect& r = saved.area;
  const size_t row_bytes = static_cast<size_t>(r.right - r.left) * 3;
  if (to_display) screen.DisplayDrawn.add(r.left, r.top, r.right - 1, r.bottom - 1);
  uint8_t* kept = saved.pixels.data();
  for (int y = r.top; y < r.bottom; ++y, kept += row_bytes) {
    uint8_t* shown = view.row(y) + static_cast<size_t>(r.left) * 3;
    if (to_display)
      std::copy(kept, kept + row_bytes, shown);
    else
      std::copy(shown, shown + row_bytes, kept);
  }
}

// A cell_time of -1 means that each cell has its own time; another value serves for all the cells.
// A cell outside the list is due at once, with time 0.
int due_time(const Surface& picture) {
  if (picture.cell_time == -1) {
    if (picture.cell < 0 || picture.cell >= static_cast<int>(picture.cell_times.size())) return 0;
    return picture.cell_times[picture.cell];
  }
  return picture.cell_time;
}

}  // namespace

ClickCursor& cursor_for_kind(int click_kind) { return ClickCursors[click_kind == 2 ? 1 : 0]; }

void load_click_cursor(int n, const std::string& image, bool relative, int x, int y) {
  ClickCursor& cursor = ClickCursors[n];
  cursor.image = image.substr(0, 255);
  cursor.relative = relative;
  cursor.x = x;
  cursor.y = y;
  cursor.picture = Surface{};
  load_image_into(cursor.picture, cursor.image, true);
}

void save_cursor_area(CursorArea& saved, const Surface& cursor, int x, int y) {
  // Cleared first, so that each early return below leaves restore_cursor_area and
  // animate_click_cursor with nothing to put back.
  saved.saved = false;
  const Surface& display = screen.DisplaySurface;
  if (!display.has_picture() || display.dib.bit_count != 24 || !cursor.has_picture()) return;
  saved.area =
      clip_to_screen(display, x, y, x + cursor_cell_width(cursor) + 1, y + cursor.dib.height + 1);
  if (is_empty(saved.area)) return;
  saved.pixels.resize(static_cast<size_t>(saved.area.right - saved.area.left) * 3 *
                      (saved.area.bottom - saved.area.top));
  transfer(saved, false);
  saved.saved = true;
}

void restore_cursor_area(CursorArea& saved) {
  // The flag stays set after a restore, so a second call puts the same bytes back again. The click
  // wait can do this, once before the menu and once when it closes.
  if (!saved.saved) return;
  transfer(saved, true);
  platform::repaint_from(screen.DisplaySurface.view(), saved.area);
}

int32_t ms_until_next_cell(const Surface& picture) {
  if (picture.cell_count <= 1) return -1;
  // A run that stops on its last cell moves no more once there.
  if (picture.anim_mode == 1 && picture.cell == picture.cell_count - 1) return -1;
  // The extra millisecond matches advance_cell, which moves only when the elapsed time is greater
  // than the due time: a 100 ms cell started 40 ms ago gives 61.
  int32_t left = due_time(picture) + 1 - platform::elapsed_ms(picture.anim_start);
  return std::max<int32_t>(left, 0);
}

bool advance_cell(Surface& picture) {
  if (picture.cell_count <= 1) return false;
  // The start time is not touched here. A caller that gets true must set anim_start itself, or the
  // next cell is timed from the old start.
  if (platform::elapsed_ms(picture.anim_start) <= due_time(picture)) return false;
  picture.cell += picture.cell_step;
  if (picture.cell >= picture.cell_count || picture.cell < 0) {
    switch (picture.anim_mode) {
      case 0:
        picture.cell = 0;
        break;
      case 1:
        picture.cell = picture.cell_count - 1;
        return false;
      case 2:
        // The run turns back without showing the end cell twice: with 4 cells, stepping from 3 to
        // 4 turns the step to -1 and gives 4 - 2 = 2; stepping from 0 to -1 gives 1.
        picture.cell_step = -picture.cell_step;
        picture.cell += 2 * picture.cell_step;
        break;
      default:
        break;  // left out of range: drawing clamps it
    }
  }
  return true;
}

void animate_click_cursor(Surface& cursor, CursorArea& saved, int x, int y) {
  if (!advance_cell(cursor)) return;
  Surface& display = screen.DisplaySurface;
  // The kept background goes back first, so that the previous cell does not show through the new
  // one. The repaint comes after the drawing, so the screen gets the finished result in one go.
  if (saved.saved) transfer(saved, true);
  draw_surface_on_display_uncounted(cursor, x, y);
  if (saved.saved) platform::repaint_from(display.view(), saved.area);
  cursor.anim_start = platform::now_ms();
}

}  // namespace tavorin

// The text-link wait: the link under the pointer is underlined in the link colour, and a
// click chooses it.
#include <algorithm>

#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/scene.h"
#include "interaction/buttons.h"
#include "interaction/input.h"
#include "platform/platform.h"
#include "text/printer.h"
#include "text/text_window.h"

namespace tavorin {

namespace {

// Lets the player pick a text link with the mouse, and returns its id, 0 for a click outside the
// links, a reset or a missing window, or -1 for a right click. The run method first copies the
// screen into the button sheet, then pumps messages until a click or reset. Mouse moves go through
// hovered_link to hover, which repairs the old link from that copy and underlines the new one. The
// copy must precede the first underline, and hovered_ links the moves to the final click.
class TextLinkWait {
 public:
  int run();

 private:
  int hovered_link(int x, int y) const;
  void hover(int link);
  void restore(const TextLinkEntry& link);
  void underline(const TextLinkEntry& link);
  void present(int left, int top, int right, int bottom);

  int hovered_ = -1;
};

int TextLinkWait::hovered_link(int x, int y) const {
  const int pitch_y = text_window.pitch_y;
  // Searched from the last link down, so the later one wins where two overlap; the count is capped
  // at the array's size.
  for (int i = std::min(printer.link_count, kMaxTextLinks) - 1; i >= 0; --i) {
    const TextLinkEntry& link = printer.TextLinks[i];
    // The right edge is exclusive: left 100 and right 150 cover x 100 to 149.
    if (link.left <= x && x <= link.right - 1 && link.top <= y && y <= link.top + pitch_y - 1)
      return i;
  }
  return -1;
}

void TextLinkWait::present(int left, int top, int right, int bottom) {
  Surface& display = screen.DisplaySurface;
  // Clipped to both the screen and the surface; an empty result is not repainted.
  platform::Rect r{std::max(0, left), std::max(0, top),
                   std::min({right, ScreenWidth(), display.dib.width}),
                   std::min({bottom, ScreenHeight(), display.dib.height})};
  if (r.right > r.left && r.bottom > r.top) platform::repaint_from(display.view(), r);
}

// The link's area as the wait found it: the copy the wait took of the screen.
void TextLinkWait::restore(const TextLinkEntry& link) {
  const int height = text_window.pitch_y;
  surface_copy(screen.DisplaySurface, link.left, link.top, link.right - link.left, height,
               buttons.button_sheet, link.left, link.top);
  present(link.left, link.top, link.right, link.top + height);
}

void TextLinkWait::underline(const TextLinkEntry& link) {
  note_screen_drawn();
  Dib& dib = screen.DisplaySurface.dib;
  // One row above the link's last: top 60 and pitch 30 give 88, inside the area that restore
  // repairs.
  const int y = link.top + text_window.pitch_y - 2;
  // The loop below writes three bytes per pixel, which fits only a 24-bit surface.
  if (y < 0 || y >= std::min(dib.height, ScreenHeight()) || dib.bit_count != 24) return;
  const int* rgb = printer.link_color;
  uint8_t* row = dib.pixels.data() + row_offset(dib, y);
  const int last = std::min({link.right - 2, dib.width - 1, ScreenWidth() - 1});
  for (int x = std::max(0, link.left); x <= last; ++x) {
    uint8_t* p = row + 3 * x;
    // Pixels are stored blue first, while link_color holds red first.
    p[0] = static_cast<uint8_t>(rgb[2]);
    p[1] = static_cast<uint8_t>(rgb[1]);
    p[2] = static_cast<uint8_t>(rgb[0]);
  }
  present(link.left, y, link.right - 1, y + 1);
}

void TextLinkWait::hover(int link) {
  if (link == hovered_) return;
  // Repair before underlining: where two links overlap, the reverse order would wipe the new line.
  if (hovered_ >= 0) restore(printer.TextLinks[hovered_]);
  hovered_ = link;
  if (link >= 0) underline(printer.TextLinks[link]);
}

int TextLinkWait::run() {
  input.skip_mode = false;
  discard_click_messages();
  input.left_click = input.right_click = false;
  // The copy of the screen takes the button sheet's place.
  Surface& saved = buttons.button_sheet;
  // The previous button sheet is lost, and the sheet is empty again once the wait ends.
  surface_free(saved);
  const Dib& shown = screen.DisplaySurface.dib;
  if (surface_create(saved, shown.width, shown.height, 24))
    surface_copy(saved, 0, 0, shown.width, shown.height, screen.DisplaySurface, 0, 0);
  if (!platform::window_exists()) {
    surface_free(saved);
    return 0;
  }
  int x = -1, y = -1;
  if (printer.link_count > 0) {
    x = printer.TextLinks[0].left;
    y = printer.TextLinks[0].top;
  }
  platform::player_wait_begins(platform::PlayerWait::Button, x, y);
  // Runs the mouse-move path once without waiting for the player to move.
  if (!interp.no_hover_refresh) platform::post_message(platform::WM_MOUSEMOVE);
  int result = 0;
  for (;;) {
    if (program.reset_requested) break;
    platform::Message m;
    if (pump_and_keep_message(m) && m.id == platform::WM_MOUSEMOVE) hover(hovered_link(m.x, m.y));
    animate_pictures();
    // Tested before the right click, so the left one wins when both flags are set.
    if (input.left_click) {
      input.left_click = false;
      result = hovered_ >= 0 ? printer.TextLinks[hovered_].id : 0;
      break;
    }
    if (input.right_click) {
      input.right_click = false;
      result = -1;
      break;
    }
  }
  platform::player_wait_ends();
  surface_free(saved);
  return result;
}

}  // namespace

int text_link_wait() { return TextLinkWait().run(); }

}  // namespace tavorin

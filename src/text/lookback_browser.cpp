// The lookback browser: one stored page at a time in the text window, with the arrows
// that say whether an older or a newer page is there, turned by the wheel, the keys
// and clicks on the arrows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/interpreter.h"
#include "engine/program.h"
#include "graphics/effects.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "platform/platform.h"
#include "text/glyph_render.h"
#include "text/lookback.h"
#include "text/page_replay.h"
#include "text/ruby.h"
#include "text/text_window.h"
#include "text/window_compose.h"

namespace tavorin {

namespace {

// Runs a modal loop that shows stored pages over the scene until the player closes it or a reset
// is requested. Browser::run calls show_page, then polls messages and keys through turn_from,
// which yields a Turn; the loop ends the page's wait, moves page_ and shows the next page. Text
// and arrow pictures are drawn straight onto DisplaySurface, so they have to follow the composing
// of the scene and its effect. Hover handling and clicks both rest on the two ArrowSpot areas,
// which are set anew for each page.
constexpr uint32_t kKeyRepeatMs = 125;
constexpr int kUpLit = 0, kUpNormal = 1, kDownLit = 2, kDownNormal = 3;

enum class Hover { None, Up, Down };
enum class Turn { None, Older, Newer, Close };

// An arrow picture drawn straight onto DisplaySurface, with what it covered kept so
// that the other picture of the pair can take its place.
struct ArrowSpot {
  // While this is false, contains() rejects every point, so an arrow that is not offered can't be
  // hovered or clicked.
  bool shown = false;
  int x = 0, y = 0, w = 0, h = 0;
  platform::Rect kept_area{};
  std::vector<uint8_t> kept;

  // Both edges are excluded: with x = 100 and w = 20 the columns 101 to 119 count as hits.
  bool contains(int px, int py) const {
    return shown && x < px && px < x + w && y < py && py < y + h;
  }
};

// Saves an area of DisplaySurface into `kept`, or puts it back. Rows are packed in `kept` at three
// bytes per pixel without padding, so a restore needs the same rectangle as the save. The
// rectangle must already be clipped and not empty, since the sizes are computed from it unchecked.
void copy_area(platform::Rect r, std::vector<uint8_t>& kept, bool to_display) {
  Surface& display = screen.DisplaySurface;
  if (to_display) note_screen_drawn();
  const size_t row_bytes = static_cast<size_t>(r.right - r.left) * 3;
  if (!to_display) kept.resize(row_bytes * static_cast<size_t>(r.bottom - r.top));
  uint8_t* k = kept.data();
  for (int y = r.top; y < r.bottom; ++y, k += row_bytes) {
    uint8_t* shown = display.dib.pixels.data() + row_offset(display.dib, y) + 3 * r.left;
    if (to_display)
      std::copy(k, k + row_bytes, shown);
    else
      std::copy(shown, shown + row_bytes, k);
  }
}

// Clips to both the logical screen and the display picture. An area wholly outside comes back with
// its right edge at or before its left (or bottom and top likewise), which is_empty detects, so
// callers test that before copying.
platform::Rect on_screen(int x, int y, int w, int h) {
  const Surface& display = screen.DisplaySurface;
  return {std::max(0, x), std::max(0, y), std::min({x + w, ScreenWidth(), display.dib.width}),
          std::min({y + h, ScreenHeight(), display.dib.height})};
}

bool is_empty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void show_area(const platform::Rect& r) {
  if (!is_empty(r) && screen.DisplaySurface.has_picture())
    platform::repaint_from(screen.DisplaySurface.view(), r);
}

// A quick tap can be over before the key state is polled; the key message just taken from the
// queue still reports it. The message counts only for this key and while the window is in the
// foreground.
bool pressed(int vk, const platform::Message* handled) {
  if (platform::key_down(vk)) return true;
  return handled &&
         (handled->id == platform::WM_KEYDOWN || handled->id == platform::WM_SYSKEYDOWN) &&
         static_cast<int>(handled->wparam) == vk && platform::window_is_foreground();
}

class Browser {
 public:
  int run();

 private:
  bool older_exists() const { return page_ < lookback.page_count(); }
  bool newer_exists() const { return page_ > 1; }
  void show_page(bool first);
  void draw_page_text(const std::string& text);
  void draw_character(int x, int y, const char* bytes, int length);
  void place_arrows();
  void place_arrow_sprites();
  void draw_arrow(ArrowSpot& spot, Surface& picture);
  void release_arrow(ArrowSpot& spot);
  void set_hover(Hover hover);
  Hover hover_at(int x, int y) const;
  Turn turn_from(const platform::Message* handled);
  Turn key_turn(const platform::Message* handled);
  void end_page(const char* result);
  void close();
  void give_up();

  // Numbered as in read_page: 1 is the newest committed page and page_count() the oldest, so
  // "older" counts up.
  int page_ = 1;
  Hover hover_ = Hover::None;
  ArrowSpot up_, down_;
  GlyphFont font_;
  // Until the first key turn last_key_move_ holds no real time, so the repeat limit is skipped.
  bool key_moved_ = false;
  uint32_t last_key_move_ = 0;
  // True between the start of a page's wait and its end; it keeps the two calls paired.
  bool waiting_ = false;
};

// A character that does not fit whole is dropped, not cut. The right and bottom tests use >=, so
// with win_x2 = 600 and a font 26 wide, x = 573 is drawn and x = 574 is not, provided the screen
// is wider.
void Browser::draw_character(int x, int y, const char* bytes, int length) {
  const TextWindow& w = text_window;
  if (x < 0 || y < 0 || x + w.font_w >= ScreenWidth() || y + w.font_h >= ScreenHeight() ||
      x < w.win_x1 || y < w.win_y1 || x + w.font_w >= w.win_x2 || y + w.font_h >= w.win_y2)
    return;
  const uint8_t* coverage = glyph_coverage(font_, bytes, length);
  if (!coverage) return;
  ShadowRule shadow{w.shadow != 0, w.shadow_offset_set, w.shadow_dx, w.shadow_dy};
  composite_on_picture(screen.DisplaySurface, coverage, w.font_w, w.font_h, x, y,
                       lookback.lookback_color, shadow);
}

void Browser::draw_page_text(const std::string& text) {
  const TextWindow& w = text_window;
  // The font must be open before replay_page runs, because the character callback reads font_. The
  // last argument is false whatever w.vertical says, unlike in the log pictures.
  font_ = open_glyph_font(w.face, w.font_w, w.font_h, w.bold != 0, w.bold != 0, false);
  PageReplay replay;
  replay.origin_x = w.text_x;
  replay.origin_y = w.text_y;
  replay.character = [this](int x, int y, const char* bytes, int length) {
    draw_character(x, y, bytes, length);
  };
  replay.ruby = [](int x, int y, const std::string& ruby, int span) {
    draw_ruby_on(RubyTarget::DisplayOnly, nullptr, x, y, ruby, span, lookback.lookback_color);
  };
  replay_page(text, replay);
  // Characters are drawn into DisplaySurface one by one; the window's area is presented once,
  // after the whole page.
  present_window_rect();
}

// The kept pixels belong to the page that was on screen. They are dropped, not restored, because
// the scene is composed anew and old pixels would otherwise be painted over it.
void Browser::release_arrow(ArrowSpot& spot) {
  spot.shown = false;
  spot.kept.clear();
}

void Browser::draw_arrow(ArrowSpot& spot, Surface& picture) {
  // On a hover change the covered pixels go back first, so that the second picture of the pair
  // lands on the page and not on top of the first.
  if (!spot.kept.empty()) copy_area(spot.kept_area, spot.kept, true);
  spot.w = cell_width(picture);
  spot.h = picture.dib.height;
  spot.kept_area = on_screen(spot.x, spot.y, spot.w, spot.h);
  if (is_empty(spot.kept_area) || !picture.has_picture()) {
    spot.kept.clear();
    return;
  }
  // Saved at the first draw on a page only. A later draw must not save again, or it would rely on
  // pixels that already went through an arrow.
  if (spot.kept.empty()) copy_area(spot.kept_area, spot.kept, false);
  draw_surface(picture, screen.DisplaySurface, nullptr, spot.x, spot.y);
  show_area(spot.kept_area);
}

// The arrow pictures sit in the window's top-right and bottom-right corners.
void Browser::place_arrows() {
  // With three pages stored, page 1 shows only the up arrow, page 2 both and page 3 only the down
  // arrow.
  const TextWindow& w = text_window;
  std::array<Surface, kLookbackArrowCount>& pictures = lookback.arrows;
  up_.shown = older_exists();
  down_.shown = newer_exists();
  if (up_.shown) {
    Surface& picture = pictures[hover_ == Hover::Up ? kUpLit : kUpNormal];
    up_.x = w.win_x2 - cell_width(picture);
    up_.y = w.win_y1;
    draw_arrow(up_, picture);
  }
  if (down_.shown) {
    Surface& picture = pictures[hover_ == Hover::Down ? kDownLit : kDownNormal];
    down_.x = w.win_x2 - cell_width(picture);
    down_.y = w.win_y2 - picture.dib.height;
    draw_arrow(down_, picture);
  }
}

// Two sprites can serve as the arrows: cell 1 lit, cell 0 normal.
void Browser::place_arrow_sprites() {
  struct Arrow {
    int sprite;
    bool shown;
    Hover lit_by;
    ArrowSpot& spot;
  };
  for (Arrow a : {Arrow{lookback.lookback_up_sprite, older_exists(), Hover::Up, up_},
                  Arrow{lookback.lookback_down_sprite, newer_exists(), Hover::Down, down_}}) {
    const SpriteSlot& s = scene.Sprites[a.sprite];
    set_sprite_visible(a.sprite, a.shown ? 1 : 0);
    if (a.shown) set_sprite_cell(a.sprite, hover_ == a.lit_by ? 1 : 0);
    // A sprite without a name gets no active area, even when a page lies in that direction.
    a.spot.shown = a.shown && !s.name.empty();
    a.spot.x = s.x;
    a.spot.y = s.y;
    a.spot.w = cell_width(s.surface);
    a.spot.h = s.surface.dib.height;
  }
  // An all-zero rectangle is taken as nothing to redraw, so the refresh is skipped.
  InclusiveRect dirty = screen.DirtyRect;
  if (dirty.left == 0 && dirty.top == 0 && dirty.right == 0 && dirty.bottom == 0) return;
  refresh_with_instant_effect(dirty);
}

void Browser::show_page(bool first) {
  TextWindow& w = text_window;
  std::string text;
  read_page(page_, text);
  // Both spots are released before composing, so place_arrows saves the new page's pixels and not
  // the old page's.
  release_arrow(up_);
  release_arrow(down_);
  if (first) hide_window_for_change(false);
  scene.WindowInScene = true;
  compose_scene(nullptr);
  // The opening page uses the window's own effect, limited to the window's area; later pages use
  // effect 1 with a duration of 0.
  if (first) {
    InclusiveRect area = window_rect(1);
    run_effect(w.effect_no, w.effect_ms, w.effect_mask, &area);
  } else {
    run_effect(1, 0, std::string(), nullptr);
  }
  draw_page_text(text);
  if (lookback.lookback_sprites)
    place_arrow_sprites();
  else
    place_arrows();
  // The arrows may have changed under a pointer that did not move. The posted message goes through
  // turn_from like a real one and brings hover_ up to date.
  if (!interp.no_hover_refresh) platform::post_message(platform::WM_MOUSEMOVE);
  platform::TraceEvent("wait").utf8("kind", "lookback").num("page", page_);
  platform::player_wait_begins(platform::PlayerWait::Lookback);
  waiting_ = true;
}

Hover Browser::hover_at(int x, int y) const {
  if (up_.contains(x, y)) return Hover::Up;
  if (down_.contains(x, y)) return Hover::Down;
  return Hover::None;
}

void Browser::set_hover(Hover hover) {
  // Mouse moves arrive in streams; redrawing only on a change avoids repainting the arrows for
  // each of them.
  if (hover == hover_) return;
  hover_ = hover;
  if (lookback.lookback_sprites)
    place_arrow_sprites();
  else
    place_arrows();
}

Turn Browser::key_turn(const platform::Message* handled) {
  bool newer = pressed(platform::VK_NEXT, handled) || pressed(platform::VK_DOWN, handled);
  bool older = pressed(platform::VK_PRIOR, handled) || pressed(platform::VK_UP, handled);
  if (!newer && !older) return Turn::None;
  // A key held down turns a page at most every 125 ms.
  if (key_moved_ && platform::elapsed_ms(last_key_move_) < static_cast<int32_t>(kKeyRepeatMs))
    return Turn::None;
  // The time is taken even when the key leads nowhere. After a key at 1000 ms, one at 1100 is
  // ignored and one at 1125 counts.
  key_moved_ = true;
  last_key_move_ = platform::now_ms();
  // The two ends differ: going newer from page 1 closes the browser, while going older from the
  // oldest page does nothing. If keys for both directions are down, newer wins.
  if (newer) return newer_exists() ? Turn::Newer : Turn::Close;
  return older_exists() ? Turn::Older : Turn::None;
}

// The browser takes the clicks, the wheel and typed characters itself: a click that
// closes it neither ends the wait under it nor chooses there.
Turn Browser::turn_from(const platform::Message* handled) {
  if (handled) {
    const platform::Message& m = *handled;
    switch (m.id) {
      case platform::WM_MOUSEMOVE:
        platform::handle_message(m);
        set_hover(hover_at(m.x, m.y));
        break;
      case platform::WM_MOUSEWHEEL:
        if (platform::wheel_delta(m) > 0) return Turn::Older;  // the oldest is shown again
        if (platform::wheel_delta(m) < 0) return newer_exists() ? Turn::Newer : Turn::Close;
        break;
      case platform::WM_LBUTTONUP:
        if (up_.contains(m.x, m.y)) return Turn::Older;
        if (down_.contains(m.x, m.y)) return Turn::Newer;
        return Turn::Close;
      case platform::WM_RBUTTONUP:
        return Turn::Close;
      case platform::WM_LBUTTONDOWN:
      case platform::WM_RBUTTONDOWN:
      case platform::WM_CHAR:
        break;
      default:
        platform::handle_message(m);
        break;
    }
  }
  // Waits for Escape to be released, so that the same key press is not still down for whatever
  // runs after the browser. A reset request breaks the wait.
  if (pressed(platform::VK_ESCAPE, handled)) {
    while (platform::key_down(platform::VK_ESCAPE) && !program.reset_requested)
      platform::pump_messages();
    return Turn::Close;
  }
  return key_turn(handled);
}

// Does nothing when no wait is open, so a second call for the same page can't end the wait twice.
void Browser::end_page(const char* result) {
  if (!waiting_) return;
  waiting_ = false;
  platform::player_wait_ends();
  platform::TraceEvent("waited").utf8("kind", "lookback").utf8("result", result);
}

// A reset ends the browser where it stands: the run starts again and redraws everything.
void Browser::give_up() {
  end_page("reset");
  release_arrow(up_);
  release_arrow(down_);
  text_window.text_suppressed = false;
  if (lookback.lookback_sprites) {
    set_sprite_visible(lookback.lookback_up_sprite, 0);
    set_sprite_visible(lookback.lookback_down_sprite, 0);
  }
}

void Browser::close() {
  TextWindow& w = text_window;
  end_page("closed");
  release_arrow(up_);
  release_arrow(down_);
  // Suppression is lifted before composing, so that the final scene is built with the window's
  // text allowed again.
  w.text_suppressed = false;
  hide_window_for_change(false);
  if (lookback.lookback_sprites) {
    set_sprite_visible(lookback.lookback_up_sprite, 0);
    set_sprite_visible(lookback.lookback_down_sprite, 0);
  }
  scene.WindowInScene = true;
  compose_scene(nullptr);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, nullptr);
}

int Browser::run() {
  TextWindow& w = text_window;
  // Each way out of run() must clear this again: the empty log below, close() and give_up().
  w.text_suppressed = true;
  if (lookback.page_count() == 0) {
    lookback_hooks.play_warning_sound();
    w.text_suppressed = false;
    return 0;
  }
  show_page(true);
  for (;;) {
    if (program.reset_requested) {
      give_up();
      return 0;
    }
    platform::sleep_ms(2);
    platform::Message m;
    // Without a message `handled` is null, but turn_from still polls the keys, which is how a held
    // key keeps turning pages.
    const platform::Message* handled = platform::peek_message(m, true) ? &m : nullptr;
    Turn turn = turn_from(handled);
    // The request can arrive while the message was handled or Escape was awaited. Going back to
    // the top lets give_up() take it, instead of close() running its effect.
    if (program.reset_requested) continue;
    if (turn == Turn::None) continue;
    if (turn == Turn::Close) {
      close();
      return 1;
    }
    end_page(turn == Turn::Older ? "older" : "newer");
    // At the oldest page the number stays, and the same page is shown again with its sound.
    if (turn == Turn::Older && older_exists()) ++page_;
    // Needs no check of its own: Newer comes only from paths that tested newer_exists() or from
    // the down arrow, which is active only when a newer page exists. So page_ stays at 1 or above.
    if (turn == Turn::Newer) --page_;
    if (!lookback.lookback_voice.empty()) lookback_hooks.play_sound(lookback.lookback_voice);
    show_page(false);
  }
}

}  // namespace

// A new Browser for each opening, so it starts at the newest page with no hover.
int open_lookback() { return Browser().run(); }

void load_lookback_buttons() {
  // lookbackbutton sets this flag too, so pictures chosen by the script are not loaded a second
  // time.
  if (lookback.arrows_loaded) return;
  for (int k = 0; k < kLookbackArrowCount; ++k)
    load_image_into(lookback.arrows[k], lookback.arrow_images[k], true);
  lookback.arrows_loaded = true;
}

}  // namespace tavorin

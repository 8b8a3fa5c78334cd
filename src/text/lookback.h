// The lookback log: the pages already read, kept as text, and the browser that shows
// them again in the text window; what the printer, the waits, the saves and start-up use.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "graphics/surface.h"

namespace tavorin {

constexpr int kLookbackArrowCount = 4;  // up highlighted, up normal, down highlighted, down normal

struct LookbackLog {
  // The engine's state, under its established names.
  std::deque<std::string> pages;  // committed pages, oldest first
  std::string current;            // the page being printed
  bool committed = false;         // committed, and nothing appended since
  int max_pages = 16;             // maxkaisoupage
  bool lookback_on = true;
  // Browser settings.
  int lookback_color[3] = {255, 255, 0};  // red, green, blue
  std::array<std::string, kLookbackArrowCount> arrow_images = {"uoncur.bmp", "uoffcur.bmp",
                                                               "doncur.bmp", "doffcur.bmp"};
  std::array<Surface, kLookbackArrowCount> arrows;
  bool arrows_loaded = false;
  bool lookback_sprites = false;
  int lookback_up_sprite = 0, lookback_down_sprite = 0;
  std::string lookback_voice;

  int page_count() const { return static_cast<int>(pages.size()); }
};
extern LookbackLog lookback;

// What the browser asks of the layers above it (filled in at start-up by connect_layers;
// until then it plays nothing).
struct LookbackHooks {
  void (*play_sound)(const std::string& file) = [](const std::string&) {};
  // The system menu's warning sound, played when there is nothing to look back on.
  void (*play_warning_sound)() = [] {};
};
extern LookbackHooks lookback_hooks;

// Page n as stored, with its line feeds and ruby marks: 0 is the page being printed,
// 1 the newest committed page, up to page_count(). False (and `out` empty) for any
// other n.
bool read_page(int n, std::string& out);
// Empties the log and the page being printed (a load then appends the saved pages).
void reset_log();
// Adds a page as the newest, as a load restores them (the oldest goes beyond max_pages).
void append_saved_page(const std::string& text);

// The browser: 1 when pages were shown, 0 when the log was empty or a reset ended it.
int open_lookback();
// Start-up: the four arrow pictures, unless they are loaded already.
void load_lookback_buttons();

// Start values (engine pass) and the run reset.
void lookback_pass_defaults();
void lookback_run_reset();
void register_lookback_commands();

}  // namespace tavorin

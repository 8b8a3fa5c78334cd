// Laying out a page of log text again: line feeds, ruby groups and characters, with the
// pen moving as the text window moves it. The lookback browser draws pages with it, and
// the log pictures of the logsp family.
#pragma once

#include <functional>
#include <string>

namespace tavorin {

struct PageReplay {
  int origin_x = 0, origin_y = 0;  // where the page's first cell stands (text_x, text_y)
  // Log pictures take every byte pair as a character and drop a byte left alone at the
  // end; the browser takes the cells as the printer printed them.
  bool byte_pairs = false;
  size_t ruby_limit = std::string::npos;  // bytes of a ruby text that are drawn
  // A '(' without its '/' and ')': false lets it through as a character; true asks
  // for the error of the printer (`missing_ruby_close`).
  bool ruby_must_close = false;
  std::function<void(int x, int y, const char* bytes, int length)> character;
  std::function<void(int x, int y, const std::string& ruby, int span)> ruby;
  std::function<void()> missing_ruby_close;
};

// Walks `text` (up to its end or a 0 byte) with the text window's metrics and
// direction and ruby settings, calling `character` and `ruby` at their pen positions.
void replay_page(const std::string& text, const PageReplay& replay);

}  // namespace tavorin

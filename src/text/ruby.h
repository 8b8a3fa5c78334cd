// Ruby: the reading text drawn over (or beside) a group of base characters.
#pragma once

#include <string>

namespace tavorin {

struct Surface;

// The pixel size of one ruby character: the set size, or half the text cell.
int ruby_char_width();
int ruby_char_height();

// Draws the ruby characters of a group that began at (x, y) and spans `span` pixels
// into the text layers and DisplaySurface, and shows the strip on the screen.
void draw_ruby(int x, int y, const std::string& ruby_text, int span, const int rgb[3]);
// The same onto DisplaySurface alone (and the screen), as the lookback shows its pages,
// or onto a picture alone, as log pictures are drawn.
enum class RubyTarget { ScreenLayers, DisplayOnly, Picture };
void draw_ruby_on(RubyTarget target, Surface* picture, int x, int y, const std::string& ruby_text,
                  int span, const int rgb[3]);

// The layout of the ruby line: slot pitch and first offset for `count` characters of
// `bytes` bytes over `span` (horizontal), or the same along the column (vertical).
struct RubySlots {
  int pitch = 0, offset = 0;
};
RubySlots ruby_slots(int span, int bytes, int count, bool vertical);

}  // namespace tavorin

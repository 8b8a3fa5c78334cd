// Log pictures: the picture of a logsp sprite.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

struct Surface;

// One cell of a log picture: the window's page, two pixels more each way, and the
// shadow's reach.
struct LogCellSize {
  long long width = 0, height = 0;
};
LogCellSize log_cell_size();

// `target` becomes 2·n cells side by side, n = colours (0xRRGGBB): for colour k the
// text in that colour on black, then the mask (the text in black on white). The text
// is laid out with the text window's metrics, line feeds honoured. A picture beyond the
// cap leaves `target` without one.
void build_log_picture(Surface& target, const std::string& text, const std::vector<int>& colours);

}  // namespace tavorin

// The picture tools: development aids that read pictures with the image loader and
// write BMP files with write_bmp (every name they write must lie inside the game folder).
#pragma once

#include <string>

namespace tavorin {

struct Surface;

// The picture an image string names, as a plain 24-bit picture of the whole loaded
// size (cells and masks included), and the loaded picture's cell width in `cell`; false
// when nothing was loaded.
bool load_tool_picture(const std::string& image, Surface& out, int* cell = nullptr);

// bw2a / bw2a2 / bw2a3: the colour-plus-mask picture made from a picture on black and
// the same on white (`white` null: a pure white picture). `trim` cuts the fully
// transparent columns and rows from the edges.
bool make_colour_and_mask(const Surface& on_black, const Surface* on_white, bool trim,
                          Surface& out);

void register_picture_tool_commands();
void register_text_picture_tool_commands();

}  // namespace tavorin

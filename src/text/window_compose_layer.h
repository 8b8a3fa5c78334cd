// The page text of the text window put onto a picture from the two text layers, with
// the shadow rules of the glyph renderer.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace tavorin {

struct TextLayerView {
  Dib& destination;
  const Dib& layer;         // the text colour times the coverage
  const uint8_t* coverage;  // one byte a screen pixel, rows bottom-up without padding
  int screen_width, screen_height;
};

// The first pass of an explicit shadow offset: every destination pixel (dx, dy) away from
// a covered pixel of `area` keeps 255 − c of itself.
void darken_behind_text(const TextLayerView& view, const InclusiveRect& area, int dx, int dy);

// The text of `area`: each covered pixel becomes min(255, keep + layer); with
// `right_shadow` the pixel to its right is darkened right after it.
void put_text_layer(const TextLayerView& view, const InclusiveRect& area, bool right_shadow);

}  // namespace tavorin

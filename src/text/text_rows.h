// The text rule over one row of a character cell, written for the vector units: the
// same bytes as the per-pixel rule with BlendTable, computed with the exact identity
// floor(v / 255) = (v + (v >> 8) + 1) >> 8 for v ≤ 255 × 255.
#pragma once

#include <cstdint>

namespace tavorin {

// `pixels` holds n 24-bit pixels (blue, green, red) and `coverage` their n coverages.
// Each byte d becomes min(255, d·(255 − c)/255 + colour·c/255). With `right_shadow`,
// each pixel is first darkened by the coverage of the pixel to its left (d·(255 − c)/255;
// the first pixel by nothing), and `after`, the pixel past the row when there is one,
// by the last pixel's coverage.
void text_row(uint8_t* pixels, const uint8_t* coverage, int n, const uint8_t bgr[3],
              bool right_shadow, uint8_t* after);

// The text layer's row: `layer_coverage` gets the coverages and `layer` colour·c/255.
void text_layer_row(uint8_t* layer, uint8_t* layer_coverage, const uint8_t* coverage, int n,
                    const uint8_t bgr[3]);

}  // namespace tavorin

// Drawing straight into DisplaySurface, leaving the scene alone: what the direct
// drawing commands and the matching plug-in exports share. Sprite numbers are checked
// by the callers.
#pragma once

namespace tavorin {

void display_fill(int red, int green, int blue);
// BackgroundSurface copied into DisplaySurface at (0, 0).
void display_draw_background();
// The background as TRANS_COPY, one cell, opacity 255 (kept), turned and scaled.
void display_draw_background_rotated(int cx, int cy, int xscale, int yscale, int angle);
// Sprite n's cell (clamped to 0 … cell_count) at opacity alpha (clamped to 0–255); both
// are kept in the sprite.
void display_draw_sprite(int n, int cell, int alpha, int x, int y);
// The same turned and scaled; `restore_opacity` puts the sprite's opacity back after.
void display_draw_sprite_rotated(int n, int cell, int alpha, int cx, int cy, int xscale, int yscale,
                                 int angle, bool restore_opacity);

}  // namespace tavorin

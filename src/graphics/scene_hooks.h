// What the scene composition calls in the screen effects and the layer plug-ins; each is
// one function that those parts fill in.
#pragma once

namespace tavorin {

struct InclusiveRect;

// The negative and monochrome filters on `area` of SceneSurface.
void apply_scene_filters(const InclusiveRect& area);
// The bar gauges and number displays over `area` of SceneSurface.
void draw_scene_overlays(const InclusiveRect& area);
// Layer k's drawing entry, given SceneSurface's pixels and `area`; a number outside the
// layer table draws nothing.
void draw_layer_sprite(int layer, const InclusiveRect& area);
// Layer k's timer entry when its interval has passed; true when the layer asks for the
// whole screen to be redrawn.
bool tick_layer_timer(int layer);

}  // namespace tavorin

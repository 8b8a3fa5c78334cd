// Until the screen effects and the layer plug-ins exist, the scene has no filters, no
// overlays and no layers.
#include "graphics/scene_hooks.h"

namespace tavorin {

void apply_scene_filters(const InclusiveRect&) {}
void draw_scene_overlays(const InclusiveRect&) {}
void draw_layer_sprite(int, const InclusiveRect&) {}
bool tick_layer_timer(int) { return false; }

}  // namespace tavorin

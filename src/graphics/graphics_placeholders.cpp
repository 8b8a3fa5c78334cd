// Until the screen effects and the plug-in host are built, no layer plug-in is ever
// loaded, and the scene has no filters, no overlays and no layers.
#include "graphics/plugin_host.h"
#include "graphics/scene_hooks.h"

namespace tavorin {

void initialize_layer_plugins() {}
void finalize_layer_plugins() {}

void apply_scene_filters(const InclusiveRect&) {}
void draw_scene_overlays(const InclusiveRect&) {}
void draw_layer_sprite(int, const InclusiveRect&) {}
bool tick_layer_timer(int) { return false; }

}  // namespace tavorin

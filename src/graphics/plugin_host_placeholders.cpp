// Until the plug-in host is built, no layer plug-in is ever loaded.
#include "graphics/plugin_host.h"

namespace tavorin {

void initialize_layer_plugins() {}
void finalize_layer_plugins() {}

}  // namespace tavorin

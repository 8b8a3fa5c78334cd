// Layer and procedure plug-ins: what start-up, shutdown and the scene call.
#pragma once

namespace tavorin {

void initialize_layer_plugins();
void finalize_layer_plugins();

}  // namespace tavorin

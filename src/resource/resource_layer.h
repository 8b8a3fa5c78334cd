// The resource layer as start-up sees it.
#pragma once

namespace tavorin {

// Registers the commands of archives, plug-in archives and resource files.
void connect_resource_layer();
// Back to the start values at every engine pass.
void resource_pass_defaults();

}  // namespace tavorin

// The plug-in boundary: what an export raised, and the handles plug-ins are given.
#include "graphics/plugin_boundary.h"

#include "graphics/surface.h"
#include "graphics/surface_handles.h"

namespace tavorin {

PluginBoundary plugin_boundary;

Surface* surface_of_handle(TavoSurface handle) {
  if (handle && handle == surface_handle(screen.DisplaySurface)) return &screen.DisplaySurface;
  if (handle && handle == surface_handle(screen.SceneSurface)) return &screen.SceneSurface;
  return nullptr;
}

bool is_window_handle(TavoSurface handle) { return handle && handle == window_handle(); }

namespace {
// Only its address matters.
char window_marker;
}  // namespace

TavoWindow plugin_window_handle() { return reinterpret_cast<TavoWindow>(&window_marker); }

}  // namespace tavorin

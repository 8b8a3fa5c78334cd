// The page clear: the text layers emptied and the bare window shown again, kept to the
// part the page's text changed when nothing else has changed the screen since the last
// page clear.
#pragma once

namespace tavorin {

// TextLayerSurface and TextCoverage become all zero.
void clear_text_layers();

// SceneSurface, DisplaySurface and the window picture over the window rectangle show the
// scene without the page's text, as a composition of that area and effect 1 on it show
// it.
void refresh_window_without_text();

}  // namespace tavorin

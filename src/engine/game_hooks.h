// What `game` needs from the text window and the menu bar at the end of the define run.
#pragma once

// The default face (`defaultfont`) becomes the chosen and the current face of the text
// window.
namespace tavorin {

void use_default_font_face();
// When the script built its own menu bar (`resetmenu`): attaches it and posts the
// commands that set its check marks from the current settings, then returns true.
// Returns false when the script kept the standard menu bar.
bool install_script_menu();

}  // namespace tavorin

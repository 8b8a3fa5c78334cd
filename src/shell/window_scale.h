// The window's scale: 1×, 2×, 3× or fitted, from the 画面 menu, --scale and the game's
// settings.
#pragma once

#include <optional>
#include <string>

namespace tavorin {

// "1", "2", "3" or "fit" as a scale of platform/display.h; nothing for another text.
std::optional<int> parse_window_scale(const std::string& text);
// At window creation: --scale, else the scale last chosen for the game, else the
// desktop's own scale (so a HiDPI desktop shows the game at its size elsewhere).
void apply_start_scale();
// A scale item of the menu: the window takes that scale, and the game keeps it.
void choose_window_scale(int command);

}  // namespace tavorin

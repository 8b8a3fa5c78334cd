// Text out's two items of the 表示形式 menu, kept in the game's settings.
#pragma once

namespace tavorin {

// At window creation: the settings last chosen for the game, and their check marks.
void apply_text_out_settings();
// CMD_TEXT_TO_CLIPBOARD or CMD_TEXT_OUT_READINGS: the item's setting turns over, and the
// game keeps it.
void toggle_text_out_item(int command);

}  // namespace tavorin

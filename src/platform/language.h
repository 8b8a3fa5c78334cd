// The engine's own texts in the player's language: the menu bar it starts with, its
// dialogs and boxes, and their buttons.
//
// The source writes each of these texts in Japanese, and that is what the program shows,
// byte for byte, unless the player chose another language (--lang en, TAVORIN_LANG=en):
// the texts then come from that language's gettext catalogue, tavorin.mo under
// share/locale/<language>/LC_MESSAGES/ beside the program. Whatever a game says itself
// (its menu items, its messages) and the script error messages never pass through here.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

// "ja" (the texts as written) or a language whose catalogue is installed. Chosen once,
// before the backend starts; false with the reason when the language cannot be shown
// (the choice then stays Japanese).
bool choose_language(const std::string& code, std::string& error);
const std::string& chosen_language();

// One of the engine's own texts, given in Japanese (UTF-8), in the chosen language:
// own_text as Shift-JIS, the form of every engine text; own_text_utf8 for the widgets
// of a backend. A text the catalogue lacks stays Japanese.
std::string own_text(const char* japanese);
std::string own_text_utf8(const char* japanese);
// Marks a text that is kept in a variable and given to own_text later, so that the
// catalogue's template (xgettext) finds it too.
constexpr const char* translatable(const char* japanese) { return japanese; }

}  // namespace platform

}  // namespace tavorin

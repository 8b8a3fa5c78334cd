// What the printer and the window commands hand to the lookback log.
#pragma once

#include <string_view>

namespace tavorin {

// Appends to the page being printed (the log itself decides whether it records).
void lookback_append(std::string_view bytes);
// Commits the page being printed to the log (once; an empty page is not stored).
void lookback_commit_page();
// Empties the whole log.
void lookback_clear();

}  // namespace tavorin

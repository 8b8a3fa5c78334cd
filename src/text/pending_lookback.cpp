// Stand-ins until the lookback log is built: nothing is recorded.
#include "text/lookback_hooks.h"

void lookback_append(std::string_view) {}
void lookback_commit_page() {}
void lookback_clear() {}

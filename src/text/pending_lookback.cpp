// Stand-ins until the lookback log is built: nothing is recorded.
#include "text/lookback_hooks.h"

namespace tavorin {

void lookback_append(std::string_view) {}
void lookback_commit_page() {}
void lookback_clear() {}

}  // namespace tavorin

// Until the lookback log is built, no page is kept and the wheel opens nothing.
#include "text/lookback.h"
#include "text/lookback_hooks.h"

namespace tavorin {

void open_lookback() {}
void load_lookback_buttons() {}
void lookback_append(std::string_view) {}
void lookback_commit_page() {}
void lookback_clear() {}

}  // namespace tavorin

// Until the lookback log is built, the wheel opens nothing and no page is kept.
#include "text/lookback.h"

namespace tavorin {

void open_lookback() {}
void load_lookback_buttons() {}

}  // namespace tavorin

// The lookback log: what the printer, the waits and start-up call.
#pragma once

namespace tavorin {

void open_lookback();
void load_lookback_buttons();

}  // namespace tavorin

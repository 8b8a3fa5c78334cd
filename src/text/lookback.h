// The lookback log: what the printer, the waits and start-up call.
#pragma once

void open_lookback();
void load_lookback_buttons();

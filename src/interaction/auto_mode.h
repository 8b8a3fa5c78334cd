// When auto mode ends a wait that started at t0: once the voice has finished, after a
// fixed time or a time per character of the last text.
#pragma once

#include <cstdint>

namespace tavorin {

bool automode_due(uint32_t t0);

}  // namespace tavorin

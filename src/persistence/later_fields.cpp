// The fields that wait for their part of the engine: written as their start values, and
// nothing applied when they are read back (see later_fields.h).
#include "persistence/later_fields.h"

namespace tavorin {

void capture_screen_effect_fields(ScreenEffectFields& fields) { fields = ScreenEffectFields{}; }
void restore_screen_effect_fields(const ScreenEffectFields&) {}

}  // namespace tavorin

// The effect table and the effect settings.
#include "graphics/effects.h"

namespace tavorin {

EffectSettings effects;

void reset_effect_settings() {
  for (auto& e : effects.EffectTable) e = EffectDefinition{};
  effects.EffectTable[0].kind = 0;
  effects.EffectTable[1].kind = 1;
  effects.EffectTable[1].duration = 0;
  effects.EffectSpeed = 0;
  effects.EffectBlank = 30;
  effects.EffectCut = false;
}

}  // namespace tavorin

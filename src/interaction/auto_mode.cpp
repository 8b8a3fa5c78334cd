// Auto mode's end of a wait: the voice first, then the time.
#include "interaction/auto_mode.h"

#include "interaction/input.h"
#include "platform/clock.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

bool voice_finished() {
  if (voice_played_through_bgm()) return bgm_voice_finished();
  return !wave_is_playing() && !channel_is_playing(0);
}

}  // namespace

bool automode_due(uint32_t t0) {
  if (!voice_finished()) return false;
  int waited = platform::elapsed_ms(t0);
  if (input.automode_time >= 0) return waited >= input.automode_time;
  return static_cast<long long>(waited) >=
         -static_cast<long long>(input.last_text_characters) * input.automode_time;
}

}  // namespace tavorin

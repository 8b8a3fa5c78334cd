// The fades, paced by the step timing, dispatching the window's messages as they go.
#include "sound/fades.h"

#include <algorithm>

#include "engine/program.h"
#include "platform/platform.h"
#include "sound/cd_mixer.h"
#include "sound/channels.h"
#include "sound/players.h"
#include "sound/sound.h"
#include "sound/volumes.h"

namespace tavorin {

namespace {

constexpr int kCdFadeSteps = 99;
constexpr uint32_t kCdRestoreAfterMs = 1000;
constexpr uint32_t kLoopBgmStepMs = 2;

bool skipping() { return sound_hooks.skip_mode() || sound_hooks.skip_key_down(); }

// `level` goes from `from` to `to` a step at a time, each level applied; one message is
// dispatched a step, and a confirmed close ends the fade at once.
void fade_levels(int from, int to, FadeStepping stepping, void (*apply)(int)) {
  for (int level = from; level != to && !program.closing;) {
    uint32_t start = platform::now_ms();
    level = to > level ? std::min(level + stepping.increment, to)
                       : std::max(level - stepping.increment, to);
    apply(level);
    platform::pump_messages_no_pause();
    platform::sleep_ms(after_fade_step(stepping, platform::elapsed_ms(start)));
  }
}

void give_loopbgm_channels(int attenuation) {
  for (int channel : {50, 51}) set_channel_attenuation(channel, attenuation);
}

// The window is kept drawn, but no message reaches the engine.
void keep_window_drawn() {
  platform::Message ignored;
  platform::peek_message(ignored, false);
}

}  // namespace

FadeStepping fade_stepping(int total_ms, int levels, bool skipping) {
  FadeStepping stepping;
  if (levels <= 0 || total_ms == 0) return stepping;
  stepping.step_ms = (skipping ? total_ms / 8 : total_ms) / levels;
  return stepping;
}

int after_fade_step(FadeStepping& stepping, int took_ms) {
  if (took_ms <= stepping.step_ms) return stepping.step_ms - took_ms;
  stepping.increment *= 2;
  stepping.step_ms *= 2;
  return 1;
}

void fade_out_bgm() {
  int start = volumes.bgm_attenuation;
  volumes.bgm_fading = true;
  fade_levels(start, 100, fade_stepping(fades.bgm_fadeout_ms, 100 - start, skipping()),
              apply_bgm_attenuation);
  // The old level comes back once nothing sounds any more.
  end_bgm_player();
  apply_bgm_attenuation(start);
  volumes.bgm_fading = false;
  audio_watch_changed();
}

void fade_in_bgm(int target, int total_ms) {
  fade_levels(100, target, fade_stepping(total_ms, 100 - target, skipping()),
              apply_bgm_attenuation);
  apply_bgm_attenuation(target);
}

// Both channels follow each level: the introduction may end during the fade, and the
// loop part must not start at the old level then.
void fade_out_loopbgm() {
  int start = volumes.bgm_attenuation;
  volumes.bgm_fading = true;
  for (int level = start; level < 100 && !program.closing;) {
    give_loopbgm_channels(++level);
    platform::sleep_ms(kLoopBgmStepMs);
    platform::pump_messages_no_pause();
  }
  release_loopbgm();
  give_loopbgm_channels(start);
  volumes.bgm_fading = false;
  audio_watch_changed();
}

void fade_out_cd(int total_ms) {
  music.current_cd_track = -1;
  if (!sound_settings.cdda_on) {
    halt_cd_track();
    return;
  }
  int full = get_cd_volume();
  for (int k = 0; k < kCdFadeSteps; ++k) {
    uint32_t start = platform::now_ms();
    set_cd_volume(full * (kCdFadeSteps - k) / 100);
    keep_window_drawn();
    platform::sleep_ms(std::max(1, total_ms / 100 - platform::elapsed_ms(start)));
  }
  halt_cd_track();
  platform::sleep_ms(kCdRestoreAfterMs);
  set_cd_volume(full);
}

}  // namespace tavorin

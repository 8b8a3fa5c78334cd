// The volume model, and the BGM level shared by the main thread and the audio pass.
#include "sound/volumes.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "sound/channels.h"
#include "sound/players.h"
#include "sound/sound.h"

namespace tavorin {

Volumes volumes;

namespace {

// Each thread stores the BGM level and gives it to the sources under this lock; a
// ducking step stands only when nothing was stored since the pass read the level. So
// the sources always end at the level stored last.
std::mutex bgm_gain_lock;

void give_bgm_sources(int attenuation) {
  for (int channel : {50, 51}) set_channel_attenuation(channel, attenuation);
  if (bgm_player.source != platform::kNoSource)
    platform::set_source_gain(bgm_player.source, bgm_gain(attenuation));
}

// −25 × attenuation, computed wide: an attenuation far outside 0–100 gives a gain the
// mixer refuses, never an overflow.
int gain_of(int attenuation) {
  return static_cast<int>(std::clamp<long long>(-25LL * attenuation, INT_MIN, INT_MAX));
}

}  // namespace

int channel_gain(int attenuation) { return attenuation == 100 ? -10000 : gain_of(attenuation); }

int bgm_gain(int attenuation) { return attenuation == 100 ? -9999 : gain_of(attenuation); }

int attenuation_of_volume(int volume) {
  return static_cast<int>(std::clamp<long long>(100LL - volume, INT_MIN, INT_MAX));
}

void apply_bgm_attenuation(int attenuation) {
  {
    std::lock_guard<std::mutex> lock(bgm_gain_lock);
    if (!bgm_player.holds_voice) volumes.bgm_attenuation = attenuation;
    give_bgm_sources(attenuation);
  }
  sound_hooks.set_movie_volume(bgm_gain(attenuation));
}

void apply_ducked_bgm_attenuation(int from, int to) {
  std::lock_guard<std::mutex> lock(bgm_gain_lock);
  if (!bgm_player.holds_voice && !volumes.bgm_attenuation.compare_exchange_strong(from, to)) return;
  give_bgm_sources(to);
}

void set_voice_attenuation(int attenuation) {
  volumes.voice_attenuation = attenuation;
  set_channel_attenuation(0, attenuation);
}

void set_se_attenuation(int attenuation) {
  volumes.se_attenuation = attenuation;
  for (int channel = 1; channel < 50; ++channel) set_channel_attenuation(channel, attenuation);
}

}  // namespace tavorin

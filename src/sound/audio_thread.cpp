// The audio pass: on a thread of its own in the desktop, on the virtual clock in
// headless. It reads what the main thread publishes atomically, and takes AudioLock
// only when it is free.
#include "sound/audio_thread.h"

#include <algorithm>

#include "engine/program.h"
#include "platform/platform.h"
#include "sound/audio_lock.h"
#include "sound/audio_trace.h"
#include "sound/channels.h"
#include "sound/players.h"
#include "sound/sound.h"
#include "sound/volumes.h"

namespace tavorin {

AudioThread audio_thread;

namespace {

constexpr int32_t kStepEveryMs = 8;  // a step needs more than this since the last

bool ducking_active() {
  return volumes.bgm_down_mode && !movie_audio.movie_playing && !program.closing &&
         !volumes.bgm_fading;
}

bool duck_bgm() {
  if (!ducking_active()) return false;
  uint32_t now = platform::now_ms();
  if (static_cast<int32_t>(now - audio_thread.last_volume_step) <= kStepEveryMs) return false;
  int current = volumes.bgm_attenuation;
  int next = ducked_level(current, volumes.bgm_base_attenuation, ChannelTable.playing[0]);
  if (next == current) return false;
  apply_ducked_bgm_attenuation(current, next);
  audio_thread.last_volume_step = now;
  return true;
}

// The mixer has already started the loop part on the sample after the introduction's
// last; here the channels are marked, and a join that was cancelled (the introduction
// stopped early) starts the loop part now.
void switch_to_loop_part() {
  if (loop_bgm.loopbgm_state != 1 || !AudioLock.try_lock_for_pass()) return;
  bool intro_marked = ChannelTable.playing[50] && !ChannelTable.looping[50];
  if (!intro_marked || !channel_sounding(50)) {
    if (intro_marked) release_channel(50);
    ChannelTable.looping[51] = true;
    ChannelTable.playing[51] = true;
    if (ChannelTable.loaded[51] && !channel_sounding(51))
      platform::play_source(ChannelTable.source[51], true);
    loop_bgm.loopbgm_state = 2;
  }
  AudioLock.unlock();
}

}  // namespace

int ducked_level(int current, int base, bool voice_playing) {
  int half = (100 - base) / 2;
  if (voice_playing) {
    if (100 - current <= half) return current;
    int next = current + 2;
    return 100 - next < (100 - base) / 4 ? 100 - half : next;
  }
  return current == base ? current : std::max(current - 2, base);
}

// The pass watches the voice while the BGM is lowered for voices, and the join of a
// two-part BGM; with neither it has nothing to do until one of them begins, and every
// place that begins one wakes it (audio_watch_changed).
bool audio_pass() {
  if (audio_thread.stop_requested) return false;
  if (!duck_bgm()) switch_to_loop_part();
  return ducking_active() || loop_bgm.loopbgm_state == 1;
}

void audio_watch_changed() { platform::wake_audio_pass(); }

void start_audio_thread() {
  if (audio_thread.running) return;
  audio_thread.running = true;
  audio_thread.stop_requested = false;
  platform::open_audio_output();
  platform::set_audio_pass(audio_pass);
}

// The pass has finished when set_audio_pass returns: only then is anything released.
void stop_audio() {
  audio_thread.stop_requested = true;
  platform::set_audio_pass(nullptr);
  audio_thread.running = false;
  audio_trace.stops_traced = false;
  if (!ChannelTable.started) return;
  for (int channel = 0; channel < kSoundChannels; ++channel) release_channel(channel);
  ChannelTable.started = false;
}

}  // namespace tavorin

// The two-part BGM: an introduction on channel 50 that plays once, and a loop part on
// channel 51 that follows it on the next sample and loops. The audio pass notes the
// switch (audio_thread.cpp).
#include "graphics/image_loader.h"
#include "sound/audio_lock.h"
#include "sound/audio_trace.h"
#include "sound/channels.h"
#include "sound/fades.h"
#include "sound/players.h"
#include "sound/sound.h"

namespace tavorin {

LoopBgm loop_bgm;

namespace {

constexpr int kIntroChannel = 50, kLoopChannel = 51;

// The part's file into its channel, where a file that is no sound leaves it empty.
// False when the file is missing and that is silent.
bool load_part(int channel, const std::string& name) {
  auto file = find_sound_file(name, pictures.NoLoadError);
  if (!file) return false;
  load_into_channel(channel, file->path, named_ogg(name), name);
  remove_temporary(*file);
  return true;
}

}  // namespace

void play_loopbgm(const std::string& intro, const std::string& loop_part) {
  stop_loopbgm();
  AudioLockHeld lock;
  if (intro.empty()) return;
  music.loopbgm_intro_name = intro;
  music.loopbgm_loop_name = loop_part;
  if (!load_part(kIntroChannel, intro) || !load_part(kLoopChannel, loop_part)) {
    release_loopbgm();
    return;
  }
  for (int channel : {kIntroChannel, kLoopChannel})
    set_channel_attenuation(channel, volumes.bgm_attenuation);
  start_channel(kIntroChannel, false);
  // An introduction that did not load counts as ended: the loop part starts now.
  platform::play_after(ChannelTable.source[kIntroChannel], ChannelTable.source[kLoopChannel], true);
  loop_bgm.loopbgm_state = 1;
  audio_watch_changed();
  if (ChannelTable.loaded[kIntroChannel] || ChannelTable.loaded[kLoopChannel])
    trace_sound_started(kLoopBgmPlayer, intro, true);
}

void stop_loopbgm() {
  if (music.loopbgm_intro_name.empty()) return;
  AudioLockHeld lock;
  if (fades.bgm_fadeout_ms > 0)
    fade_out_loopbgm();
  else
    release_loopbgm();
}

void release_loopbgm() {
  AudioLockHeld lock;
  bool sounding = channel_sounding(kIntroChannel) || channel_sounding(kLoopChannel);
  loop_bgm.loopbgm_state = 0;
  release_channel(kLoopChannel);
  release_channel(kIntroChannel);
  music.loopbgm_intro_name.clear();
  music.loopbgm_loop_name.clear();
  if (sounding) trace_sound_stopped(kLoopBgmPlayer);
}

}  // namespace tavorin

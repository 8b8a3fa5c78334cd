// The voice shortcuts: a command name v…, dv… or mv… plays voice\….wav through the wave
// player, voice\….wav on channel 0, or voice\….mp3 through the BGM player.
#include <string>

#include "sound/sound.h"

namespace tavorin {

VoiceState voices;

bool play_voice_shortcut(std::string_view name) {
  if (name.size() > 1 && name[0] == 'v') {
    play_voice_wave("voice\\" + std::string(name.substr(1)) + ".wav");
    return true;
  }
  if (name.size() > 2 && name[1] == 'v' && (name[0] == 'd' || name[0] == 'm')) {
    std::string rest(name.substr(2));
    if (name[0] == 'd')
      play_voice_channel0("voice\\" + rest + ".wav");
    else {
      play_voice_bgm("voice\\" + rest + ".mp3");
      voices.voice_through_bgm = true;
    }
    return true;
  }
  return false;
}

bool voice_played_through_bgm() { return voices.voice_through_bgm; }

void play_voice_channel0(const std::string& file) { play_channel_file(0, file, false); }

}  // namespace tavorin

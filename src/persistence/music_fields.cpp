// The music of a saved game.
#include "persistence/music_fields.h"

#include <string>

#include "persistence/save_state.h"
#include "sound/players.h"
#include "sound/sound.h"

namespace tavorin {

namespace {

// A voice sounding through the BGM player is no music to start again.
bool bgm_player_plays_a_voice() { return bgm_player.holds_voice; }

}  // namespace

void capture_music_fields(SaveState& s) {
  s.midi = music.midi_name;
  s.wave = music.wave_name;
  s.cd_track = music.current_cd_track;
  s.midi_loop = music.midi_loop ? 1 : 0;
  s.wave_loop = music.wave_loop ? 1 : 0;
  s.cd_loop = music.cd_loop ? 1 : 0;
  s.bgm_loop = music.bgm_loop ? 1 : 0;
  s.bgm_resume = music.bgm_resume ? 1 : 0;
  if (music.bgm_resume && !bgm_player_plays_a_voice())
    s.bgm = music.bgm_name;
  else
    s.bgm.clear();
  s.loopbgm_intro = music.loopbgm_intro_name;
  s.loopbgm_loop = music.loopbgm_loop_name;
}

void restart_saved_music(const SaveState& s) {
  music.bgm_resume = s.bgm_resume != 0;
  std::string bgm = s.bgm_resume != 0 && !bgm_player_plays_a_voice() ? s.bgm : std::string();
  if (s.cd_track != -1) play_cd_track(s.cd_track, s.cd_loop != 0, "*" + std::to_string(s.cd_track));
  if (!s.midi.empty()) play_midi(s.midi, s.midi_loop != 0);
  if (!s.wave.empty() && s.wave_loop != 0) {
    play_wave(s.wave, true);
  } else {
    music.wave_name = s.wave;  // a wave that played once is named still, and stays silent
    music.wave_loop = false;
  }
  if (!bgm.empty()) play_bgm(bgm, s.bgm_loop != 0);
  if (!s.loopbgm_intro.empty()) play_loopbgm(s.loopbgm_intro, s.loopbgm_loop);
}

}  // namespace tavorin

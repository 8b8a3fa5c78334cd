// The commands of the players: BGM, the two-part BGM, MIDI and CD-DA, the wave player.
#include "engine/commands.h"
#include "engine/expressions.h"
#include "engine/readers.h"
#include "sound/players.h"
#include "sound/sound_commands.h"

namespace tavorin {

namespace {

// An empty name stops the BGM and leaves bgm_resume as it was.
void play_bgm_command(bool loop, bool resume) {
  std::string name = read_string_operand();
  if (name.empty()) {
    stop_bgm();
    return;
  }
  play_bgm(name, loop);
  music.bgm_resume = resume;
}

void cmd_bgm() { play_bgm_command(true, true); }
void cmd_bgmonce() { play_bgm_command(false, false); }
void cmd_bgmsave() { play_bgm_command(false, true); }
void cmd_bgmstop() { stop_bgm(); }

void cmd_loopbgm() {
  std::string intro = read_string_operand();
  expect_comma();
  std::string loop_part = read_string_operand();
  if (intro.empty()) {
    stop_loopbgm();
    return;
  }
  play_loopbgm(intro, loop_part);
  music.bgm_resume = true;
}

void cmd_loopbgmstop() { stop_loopbgm(); }

// "*N" is CD track N, anything else a MIDI file.
void play_music(bool loop) {
  std::string name = read_string_operand();
  if (!name.empty() && name[0] == '*')
    play_cd_track(decimal_text_value(std::string_view(name).substr(1)), loop, name);
  else
    play_midi(name, loop);
}

void cmd_play() { play_music(true); }
void cmd_playonce() { play_music(false); }

void cmd_playstop() {
  stop_cd();
  stop_midi();
}

// The two-part BGM and the channels play on.
void cmd_stop() {
  stop_cd();
  stop_midi();
  stop_wave();
  stop_bgm();
}

void cmd_wave() { play_wave(read_string_operand(), false); }
void cmd_waveloop() { play_wave(read_string_operand(), true); }
void cmd_wavestop() { stop_wave(); }
void cmd_mode_wave_demo() { sound_settings.wave_demo_mode = true; }

}  // namespace

void register_music_commands() {
  register_commands({
      {"mode_wave_demo", cmd_mode_wave_demo},
      {"mp3", cmd_bgmonce},
      {"bgmonce", cmd_bgmonce},
      {"mp3save", cmd_bgmsave},
      {"bgmsave", cmd_bgmsave},
      {"mp3loop", cmd_bgm},
      {"bgm", cmd_bgm},
      {"loopbgm", cmd_loopbgm},
      {"loopbgmstop", cmd_loopbgmstop},
      {"play", cmd_play},
      {"playonce", cmd_playonce},
      {"stop", cmd_stop},
      {"mp3stop", cmd_bgmstop},
      {"bgmstop", cmd_bgmstop},
      {"wave", cmd_wave},
      {"wavestop", cmd_wavestop},
      {"playstop", cmd_playstop},
      {"waveloop", cmd_waveloop},
  });
}

}  // namespace tavorin

// What the window procedure, the menu commands and the settings dialogs need from the
// text printer, the sound players and the movie player that their headers do not offer yet.
#pragma once

#include <string>

namespace tavorin {

// Text printer and text window.
void set_menu_speed_index(int index);  // 0 slow, 1 middle, 2 fast
void set_click_page_mode(int on);
void set_menu_font_face(const std::string& face);  // the face the font menu chose
const std::string& default_font_face();
void set_default_speed_is_menu_first();
struct TextSpeedSetting {
  int min = 0, max = 100, current = 0;
};
TextSpeedSetting text_speed_setting();
// The text-speed dialog moved: the speed and the first entry of the menu speed table.
void set_text_speed_from_dialog(int speed);

// Sound players.
void set_wave_on(int on);
int wave_on();  // sound effects and voices are on
int cdda_on();  // CD-DA music is on
// CD-DA switched on from the menu: when it was off, the current track plays again.
void switch_cdda_on();
// CD-DA switched off from the menu: the CD device is stopped and closed.
void switch_cdda_off();
struct VolumeSetting {
  int voice = 0, sound_effects = 0, bgm = 0;  // attenuations 0 (full) … 100 (silent)
  bool bgm_slider_hidden = false;             // `delbgmvol`
};
VolumeSetting volume_setting();
// A volume slider moved (`closing`: the dialog closed, the BGM value becomes the base).
void apply_volume_setting(const VolumeSetting& setting, bool closing);
std::string& cd_drive_setting();
// The CD drive changed: a current track is stopped, the device closed, the track played again.
void restart_cd_track();
// A left click stops a voice played through the wave player.
void stop_voice_on_click();

// Timer 1: one poll per player, in this order.
void poll_channel_ends();
void poll_cd_loop();
void poll_midi_loop();
void poll_bgm_loop();
void poll_wave_loop();
void poll_movie_loop();

// Movies around a switch of the screen mode.
void pause_movie_for_switch();
void resume_movie_after_switch();

}  // namespace tavorin

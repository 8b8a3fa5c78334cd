// The fields that wait for their part of the engine: written as their start values, and
// nothing applied when they are read back (see later_fields.h).
#include "persistence/later_fields.h"

#include "persistence/save_state.h"

namespace tavorin {

void capture_screen_effect_fields(ScreenEffectFields& fields) { fields = ScreenEffectFields{}; }
void restore_screen_effect_fields(const ScreenEffectFields&) {}

void capture_music_fields(SaveState& state) {
  state.midi.clear();
  state.wave.clear();
  state.cd_track = -1;
  state.midi_loop = state.wave_loop = state.cd_loop = state.bgm_loop = 0;
  state.bgm_resume = 0;
  state.bgm.clear();
  state.loopbgm_intro.clear();
  state.loopbgm_loop.clear();
}
void restart_saved_music(const SaveState&) {}

void capture_button_image(SaveState& state) { state.button_image.clear(); }
void restore_button_image(const SaveState&) {}

}  // namespace tavorin

// The volume model: attenuations turned into gains, and the BGM level applied wherever
// the BGM sounds.
#pragma once

namespace tavorin {

// Gains in hundredths of a decibel, −25 for each step of attenuation. A channel is
// silent at −10000, the BGM and a movie at −9999.
int channel_gain(int attenuation);
int bgm_gain(int attenuation);
// 100 − volume, kept within int for the volumes `chvol` takes unchecked.
int attenuation_of_volume(int volume);

// The BGM level: the level now applied (unless the BGM player holds a voice), on
// channels 50 and 51, the BGM player and a movie.
void apply_bgm_attenuation(int attenuation);
// The ducking step of the audio pass: `from` becomes `to` unless the main thread has
// changed the level meanwhile (its change then stands). No movie plays at the time.
void apply_ducked_bgm_attenuation(int from, int to);

// The voice volume to channel 0, the effects volume to channels 1–49.
void set_voice_attenuation(int attenuation);
void set_se_attenuation(int attenuation);

}  // namespace tavorin

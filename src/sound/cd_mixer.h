// The CD line of the mixer: one control from 0 to 65535 that scales every CD track.
#pragma once

namespace tavorin {

// The system's mixer outlives the engine passes: so does its control.
struct CdMixer {
  int value = 65535;
};
extern CdMixer cd_mixer;

int get_cd_volume();
// A negative value counts as 0, one above the control's range as its top.
void set_cd_volume(int value);

}  // namespace tavorin

// The CD line: the one control stands for the CD-audio line of the system's mixer,
// which is never touched itself.
#include "sound/cd_mixer.h"

#include <algorithm>

#include "platform/audio.h"

namespace tavorin {

CdMixer cd_mixer;

namespace {
constexpr int kCdControlTop = 65535;
}

int get_cd_volume() { return cd_mixer.value; }

void set_cd_volume(int value) {
  cd_mixer.value = std::clamp(value, 0, kCdControlTop);
  platform::set_cd_line_gain(static_cast<double>(cd_mixer.value) / kCdControlTop);
}

}  // namespace tavorin

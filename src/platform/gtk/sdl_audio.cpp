// The audio output device through SDL2 (audio only): its callback renders the mix.
#include <SDL.h>

#include "platform/common/audio_sources.h"
#include "platform/common/mixer.h"
#include "platform/gtk/gtk_backend.h"

namespace tavorin {

namespace platform {

namespace {

// 512 frames are 11.6 ms: a sound asked for just after SDL took a buffer is heard
// about two buffers later, well inside 30 ms, while each callback still has time to
// spare on a loaded machine.
constexpr Uint16 kDeviceFrames = 512;

void fill_with_mix(void*, Uint8* stream, int length) {
  mixer_render(reinterpret_cast<int16_t*>(stream),
               static_cast<size_t>(length) / (kMixChannels * sizeof(int16_t)));
}

SDL_AudioDeviceID open_device() {
  SDL_AudioSpec wanted{};
  wanted.freq = kMixRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kMixChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = fill_with_mix;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts our format to the device's itself.
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
}

// Without a driver that works, or a device that opens, the mix goes to SDL's silent
// driver, which takes it in real time: sounds still end when they would have.
SDL_AudioDeviceID open_silent_device() {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) return 0;
  SDL_AudioDeviceID device = open_device();
  if (!device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device;
}

}  // namespace

bool GtkBackend::open_audio_output() {
  if (audio_device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_device_ = open_device();
    if (!audio_device_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!audio_device_) audio_device_ = open_silent_device();
  if (!audio_device_) return false;
  set_audio_threaded(true);
  SDL_PauseAudioDevice(audio_device_, 0);
  return true;
}

void GtkBackend::close_audio_output() {
  if (!audio_device_) return;
  SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  set_audio_threaded(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform

}  // namespace tavorin

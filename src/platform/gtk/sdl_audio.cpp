// The audio output device through SDL2 (audio only). It plays the mixer's output;
// until sources are mixed that output is silence.
#include <SDL.h>

#include <cstring>

#include "platform/gtk/gtk_backend.h"

namespace tavorin {

namespace platform {

namespace {

void fill_with_mix(void*, Uint8* stream, int length) {
  std::memset(stream, 0, static_cast<size_t>(length));
}

}  // namespace

bool GtkBackend::open_audio_output() {
  if (audio_device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = fill_with_mix;
  SDL_AudioSpec got{};
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (!audio_device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(audio_device_, 0);
  return true;
}

void GtkBackend::close_audio_output() {
  if (!audio_device_) return;
  SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform

}  // namespace tavorin

// Audio: one output and one mixer with sources.
//
// The desktop backend plays the mix through SDL2; the headless one writes it to a WAV
// file when asked (--audio-out) and otherwise discards it. Sources: static PCM buffers
// (the sound channels and the wave player) with loop, volume and an end signal;
// streamed sources (any media file, MIDI, CD tracks). The sound issues fill this in;
// start-up only opens and closes the output.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

namespace platform {

bool open_audio_output();
void close_audio_output();

// The CD drives of the system, as their device paths (/dev/sr*, /dev/cdrom*), sorted:
// the choices of the CD drive dialog.
std::vector<std::string> list_cd_drives();

}  // namespace platform

}  // namespace tavorin

// The program's own modules: the shared objects that carry the desktop backend, the
// media decoders and the MIDI synthesiser, opened only by a run that needs them, so that
// a headless run and the tools never load GTK, SDL, FFmpeg or FluidSynth.
#pragma once

#include <string>

namespace tavorin {

namespace platform {

inline constexpr char kDesktopModule[] = "tavorin-desktop.so";
inline constexpr char kMediaModule[] = "tavorin-media.so";
inline constexpr char kMidiModule[] = "tavorin-midi.so";

// Opens the module `file` (once; it stays loaded) and gives the address of its
// `entry`. nullptr with `error` = "<path>: <reason>" when it cannot.
void* module_entry(const char* file, const char* entry, std::string& error);

}  // namespace platform

}  // namespace tavorin

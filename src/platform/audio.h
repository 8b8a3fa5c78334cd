// Audio: one output, one mixer with sources, the decoders that feed it, and the audio pass.
//
// Everything is mixed in one format: 44 100 Hz, interleaved stereo, signed 16-bit. The
// desktop backend plays the mix through SDL2. The headless backend renders it against
// the virtual clock, exactly 44 100 frames for each second of virtual time, and writes it
// to --audio-out when asked; a source started while now_ms() reads t begins at frame
// floor(t × 44.1), so the `t` of a trace record written at that call is the moment its
// first sample sounds. Runs give the same samples every time.
//
// Sources. A static source holds one whole decoded sound (a sound channel, the wave
// player); it plays once or loops, and reports that it has ended. A streamed source
// decodes as it plays (the BGM and voices through FFmpeg in any format it reads, MIDI
// through FluidSynth with a General MIDI sound font, CD tracks from files). Every source
// has a gain in hundredths of a decibel; CD tracks also follow the CD line gain.
//
// Threads. Every function here may be called from the main thread and from the audio
// pass. None holds a lock while it opens or decodes a file, and none waits for the
// device: the device is fed from its own thread, which takes no lock the callers hold
// and allocates nothing; calls reach it through a queue. In headless everything runs
// on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

namespace platform {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// Opens the output: the SDL device in the desktop (when the system has no usable device
// the mix goes to a silent one that keeps real time, so sounds still end on time);
// nothing to do in headless, where the mix always follows the virtual clock. Sources may
// be made before; they sound from the moment the output is open. True when it is open.
bool open_audio_output();
// Stops every source, removes the audio pass and closes the device.
void close_audio_output();

// ---- Decoding into the mixer's format ---------------------------------------------

// A whole sound in the mixer's format: frames × 2 interleaved samples.
struct PcmSound {
  std::vector<int16_t> samples;
  size_t frames() const { return samples.size() / kMixChannels; }
};

// A wave file's sound from its format chunk (as read from the file; at most 144 bytes
// are looked at) and the bytes of its data chunk. PCM (format tag 1) at 8 or 16 bits is
// converted as it is; every other format (ADPCM, µ-law, float, 24-bit, extensible …) is
// decoded through FFmpeg. A data chunk that ends inside a frame loses that frame. False
// when the format cannot be decoded; `out` is then empty.
bool decode_wave(std::string_view format_chunk, std::string_view data, PcmSound& out);

// An Ogg Vorbis file, whole: as many frames as the stream says it holds (ov_pcm_total),
// and never shorter than one second, the rest silent. False when it is not Ogg Vorbis
// or cannot be read.
bool decode_ogg_file(const std::string& path, PcmSound& out);

// ---- Sources --------------------------------------------------------------------

// A source's handle. 0 is no source; a handle of a destroyed source is ignored by every
// call (its state reads Stopped).
using SourceId = uint32_t;
inline constexpr SourceId kNoSource = 0;

enum class SourceState : uint8_t {
  Stopped,  // made and not played yet, or stopped
  Playing,  // sounding (a looping source stays here until it is stopped)
  Ended,    // played to its end; cleared by the next play
};

// Gains are hundredths of a decibel, applied as 10^(g / 2000); −10000 and −9999 are
// silence. A gain above 0 or below −10000 is refused and the source keeps the gain it
// had, so nothing is ever amplified. New sources start at 0 (full).
inline constexpr int kSilentGain = -10000;

// A static source holding `sound`, stopped. kNoSource only when every source slot is
// taken (there are kMaxSources).
inline constexpr int kMaxSources = 128;
SourceId create_static_source(PcmSound sound);

// Plays from the start: once, or looping (then it never ends). A source that is
// playing starts again. Clears Ended.
void play_source(SourceId source, bool loop);
// The gapless join: `second` starts on the sample after `first` plays its last one
// (once, or looping), and reads Playing from this call on. When `first` is not playing
// (never played, stopped, ended, looping, or no source), `second` starts now. A later
// play or stop of `second` cancels the join; stopping or destroying `first` cancels it
// too, and `second` then reads Stopped.
void play_after(SourceId first, SourceId second, bool loop);
void stop_source(SourceId source);
// Stops it and frees what it holds; the handle is then void.
void destroy_source(SourceId source);
void set_source_gain(SourceId source, int hundredths_db);
SourceState source_state(SourceId source);

// Streamed sources: a file opened and checked now (the first part is decoded at once,
// the rest as it plays), stopped until played. play_source starts it from the
// beginning each time; a looping stream goes back to its start when it ends. kNoSource
// with `error` when the file cannot be played.
enum class StreamKind : uint8_t {
  Media,    // anything FFmpeg reads; a Standard MIDI File goes to the synthesiser
  Midi,     // a Standard MIDI File through FluidSynth
  CdTrack,  // a CD track's file, read like Media, under the CD line gain
};
SourceId open_stream(StreamKind kind, const std::string& path, std::string& error);

// The CD line: a linear factor from 0 (silent) to 1 (full, the start value) on every
// CdTrack source, on top of its own gain.
void set_cd_line_gain(double factor);

// The files that stand for a CD's audio tracks: track N is cd/trackNN.{ogg,flac,wav,mp3}
// (NN two digits) in the game folder, found as any game file is. The disc has as many
// tracks as the highest N present. An empty path when the track has no file.
std::string cd_track_path(int track);
int cd_track_count();

// ---- The audio pass ----------------------------------------------------------------

// A function run every millisecond beside the mix: in the desktop on a thread of its
// own, every 1 ms of real time; in headless on the main thread once for every
// millisecond of virtual time, after that millisecond has been mixed, so a source that
// ended within it reads Ended. In headless it runs inside whichever sleep_ms or message
// pump moves the clock, so it must not sleep, and a lock the main thread may hold
// across a sleep (a fade's) must be tried, not waited for: the next millisecond's pass
// tries again. nullptr removes it; removing it (or closing the output) returns only
// once a running pass has finished. The pass returns whether it has anything to watch:
// when it has not, the desktop's thread sleeps until wake_audio_pass() instead of
// waking every millisecond to find nothing (TAVORIN_PLAIN_PATHS=1 keeps waking).
void set_audio_pass(bool (*pass)());
// The state the pass watches has changed (the main thread calls it after the change):
// a sleeping pass runs again at once.
void wake_audio_pass();

}  // namespace platform

}  // namespace tavorin

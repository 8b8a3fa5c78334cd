// The four players of music and single sounds (CD-DA, MIDI, wave, BGM) and the
// two-part BGM, as the commands, the polls and the fades reach them.
#pragma once

#include <atomic>
#include <string>

#include "platform/audio.h"
#include "sound/sound.h"
#include "sound/sound_files.h"

namespace tavorin {

// CD-DA: the tracks are files of the game, played as streams under the CD line gain.
struct CdPlayer {
  // The engine's state, under its established names.
  bool device_open = false;
  int track_count = 0;
  bool cd_playing = false;
  bool cd_open_failed = false;
  bool cd_fade_off = false;  // config.txt: CD music stops without its fade

  // Kept by this implementation alone:
  platform::SourceId source = platform::kNoSource;
  std::string operand;    // the script's "*N", for the trace
  int stopped_ticks = 0;  // timer ticks that found a looping track not playing
};
extern CdPlayer cd_player;

struct MidiPlayer {
  // Kept by this implementation alone:
  platform::SourceId source = platform::kNoSource;
  SoundFile file;  // streamed as it plays: kept until the player stops
};
extern MidiPlayer midi_player;

// The wave player holds one whole sound; it plays at full volume.
struct WavePlayer {
  // The engine's state, under its established names.
  bool looping = false;  // restart when found stopped

  // Kept by this implementation alone:
  platform::SourceId source = platform::kNoSource;
  bool voice = false;  // a `v` voice, which a left click stops
};
extern WavePlayer wave_player;

// The audio pass sets the BGM's gain while it lowers it under a voice, so what it reads
// is atomic.
struct BgmPlayer {
  // The engine's state, under its established names.
  bool bgm_playing = false;

  // Kept by this implementation alone:
  std::atomic<platform::SourceId> source{platform::kNoSource};
  std::atomic<bool> holds_voice{false};  // an `mv` voice plays through it
  SoundFile file;
};
extern BgmPlayer bgm_player;

struct LoopBgm {
  // The engine's state, under its established names.
  std::atomic<int> loopbgm_state{0};  // 0 off, 1 the introduction plays, 2 the loop part
};
extern LoopBgm loop_bgm;

void open_cd_device();
// `operand` is the script's "*N", for the trace.
void play_cd_track(int track, bool loop, const std::string& operand);
// Stops the CD (with its fade when one is set); the current track becomes -1.
void stop_cd();
// The track stops at once, the current track staying as it is.
void halt_cd_track();
bool cd_is_playing();
// A looping track found ended plays again at once, without a fade.
void replay_looping_track();

void play_midi(const std::string& name, bool loop);
void stop_midi();

void play_wave(const std::string& name, bool loop);
void stop_wave();

enum class BgmUse { Music, Voice };
void play_bgm(const std::string& name, bool loop, BgmUse use = BgmUse::Music);
void stop_bgm();
// The BGM player's end, after a fade-out or without one.
void end_bgm_player();

void play_loopbgm(const std::string& intro, const std::string& loop_part);
void stop_loopbgm();
// The two-part BGM's end, after a fade-out or without one (AudioLock held).
void release_loopbgm();

}  // namespace tavorin

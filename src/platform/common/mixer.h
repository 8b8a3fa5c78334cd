// The mixer: the voices the device thread renders, and the commands that reach them.
//
// The main side (audio_sources.cpp) never touches a voice: it sends commands. While a
// device thread renders, commands go through a queue that the renderer drains at the
// start of each buffer; otherwise (headless, or no device open yet) they apply at once.
// The renderer publishes each voice's state, tagged with the serial of the play or stop
// that it answers, so a state from before the latest request is never mistaken for an
// answer to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio.h"

namespace tavorin {

namespace platform {

class StreamRing;

struct MixCommand {
  enum Kind : uint8_t { AttachStatic, AttachStream, Detach, Play, PlayAfter, Stop, Gain, CdLine };
  Kind kind = Stop;
  uint8_t slot = 0;
  uint8_t first = 0;  // PlayAfter: the slot `slot` follows
  bool loop = false;
  bool cd_line = false;              // AttachStream: under the CD line gain
  uint32_t serial = 0;               // Play, PlayAfter, Stop
  float gain = 1;                    // Gain, CdLine
  const int16_t* samples = nullptr;  // AttachStatic
  size_t frames = 0;
  StreamRing* ring = nullptr;  // AttachStream
};

// Main side. Returns the command's sequence number.
uint64_t mixer_submit(const MixCommand& command);
// Every command up to this sequence number has been applied: what they detached may go.
uint64_t mixer_applied();
// The slot's state word: serial << 2 | SourceState.
uint32_t mixer_published(int slot);
inline SourceState published_state(uint32_t word) { return static_cast<SourceState>(word & 3); }
inline uint32_t published_serial(uint32_t word) { return word >> 2; }
// True while a device thread renders; false puts the mixer back on the calling thread
// (after the device has stopped), applying what is still queued.
void set_mixer_threaded(bool threaded);

// Renderer side: `frames` frames of the mix into `out` (interleaved stereo).
void mixer_render(int16_t* out, size_t frames);
// Renderer side: nothing is queued and no voice plays, so the next frames are silence.
bool mixer_idle();

}  // namespace platform

}  // namespace tavorin

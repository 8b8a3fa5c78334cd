// Streamed sources: a decoder that yields mixer-format frames as asked, the ring it
// fills, and the feeding of every open stream (a thread in the desktop; in headless
// the main thread, just before each part of the mix).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/common/stream_ring.h"

namespace tavorin {

namespace platform {

class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  // Up to `frames` frames into `out`; fewer only at the end of the sound (0 once ended).
  virtual size_t decode(int16_t* out, size_t frames) = 0;
  // Back to the start; false when that cannot be done.
  virtual bool rewind() = 0;
};

// FFmpeg, for any file it can read (MIDI files are not among them).
std::unique_ptr<StreamDecoder> open_media_decoder(const std::string& path, std::string& error);
// FluidSynth with the General MIDI sound font, no audio driver.
std::unique_ptr<StreamDecoder> open_midi_decoder(const std::string& path, std::string& error);
// True when the file begins as a Standard MIDI File does.
bool is_midi_file(const std::string& path);

class Stream {
 public:
  explicit Stream(std::unique_ptr<StreamDecoder> decoder);
  StreamRing& ring() { return ring_; }
  // Played: a looping stream goes back to its start instead of ending. Until then the
  // ring is never marked finished, so a sound shorter than what is decoded ahead can
  // still be played looping.
  void start(bool loop);
  // Decodes until the ring holds at least `frames` frames (or as much as fits), or the
  // sound has ended. Only one thread feeds a stream at a time.
  void top_up(size_t frames);

 private:
  std::unique_ptr<StreamDecoder> decoder_;
  StreamRing ring_;
  std::atomic<bool> started_{false}, loop_{false};
  bool decoder_ended_ = false;
  size_t frames_since_start_ = 0;  // a looping sound without frames must not spin
};

// The streams that are fed, from when one is added until it is removed. A feeding that
// had begun when it was removed still ends; the shared pointer keeps the stream alive.
void feed_stream(std::shared_ptr<Stream> stream);
void stop_feeding(const Stream* stream);
// Feeding on a thread of its own (the desktop, while the device runs), or not.
void set_feeding_threaded(bool threaded);
// Not threaded: feeds every stream with at least `frames` frames now.
void feed_streams_now(size_t frames);

}  // namespace platform

}  // namespace tavorin

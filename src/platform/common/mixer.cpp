// The mixer: voices summed in floating point, in slot order, then rounded and clipped
// to 16 bits, so the same commands always give the same samples.
#include "platform/common/mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/common/stream_ring.h"
#include "platform/host.h"

namespace tavorin {

namespace platform {

namespace {

constexpr int kNoVoice = -1;
constexpr size_t kBlockFrames = 1024;
constexpr size_t kQueueLength = 4096;

struct Voice {
  const int16_t* samples = nullptr;  // a static sound
  size_t frames = 0;
  StreamRing* ring = nullptr;  // a stream
  bool cd_line = false;
  size_t position = 0;
  float gain = 1;
  bool playing = false, loop = false;
  uint32_t serial = 0;
  // The voice that starts when this one ends (the join), with its play request.
  int follower = kNoVoice;
  bool follower_loop = false;
  uint32_t follower_serial = 0;
  uint64_t mixed_in_block = 0;
};

struct MixerState {
  std::array<Voice, kMaxSources> voices;
  std::array<std::atomic<uint32_t>, kMaxSources> published{};
  float cd_line_gain = 1;
  uint64_t block = 0;
  // False once a block found every voice silent, until a voice starts again: a render
  // with nothing playing then writes silence without looking at the voices.
  bool maybe_playing = false;
  float mix[kBlockFrames * kMixChannels];

  // The queue: one producer (the main side, under its lock), one consumer (the renderer).
  std::array<MixCommand, kQueueLength> queue;
  std::atomic<uint64_t> submitted{0}, applied{0};
  std::atomic<bool> threaded{false};
};

MixerState mixer;

void publish(int slot, uint32_t serial, SourceState state) {
  mixer.published[slot].store(serial << 2 | static_cast<uint32_t>(state),
                              std::memory_order_release);
}

void start_voice(int slot, bool loop, uint32_t serial) {
  Voice& v = mixer.voices[slot];
  v.playing = true;
  mixer.maybe_playing = true;
  v.loop = loop;
  v.position = 0;
  v.serial = serial;
  publish(slot, serial, SourceState::Playing);
}

// A play or stop of `slot` cancels a join that was to start it; a stop or detach of
// the first voice cancels the join that waits on it.
void cancel_join_to(int slot) {
  for (Voice& v : mixer.voices)
    if (v.follower == slot) v.follower = kNoVoice;
}

void stop_voice(int slot, uint32_t serial) {
  Voice& v = mixer.voices[slot];
  if (v.follower != kNoVoice) publish(v.follower, v.follower_serial, SourceState::Stopped);
  v.follower = kNoVoice;
  v.playing = false;
  publish(slot, serial, SourceState::Stopped);
}

void apply(const MixCommand& c) {
  Voice& v = mixer.voices[c.slot];
  switch (c.kind) {
    case MixCommand::AttachStatic:
    case MixCommand::AttachStream:
      cancel_join_to(c.slot);
      v = Voice{};
      v.samples = c.samples;
      v.frames = c.frames;
      v.ring = c.ring;
      v.cd_line = c.cd_line;
      break;
    case MixCommand::Detach:
      cancel_join_to(c.slot);
      stop_voice(c.slot, v.serial);
      v = Voice{};
      break;
    case MixCommand::Play:
      cancel_join_to(c.slot);
      start_voice(c.slot, c.loop, c.serial);
      break;
    case MixCommand::PlayAfter: {
      cancel_join_to(c.slot);
      Voice& first = mixer.voices[c.first];
      if (c.first != c.slot && first.playing && !first.loop) {
        mixer.voices[c.slot].playing = false;
        first.follower = c.slot;
        first.follower_loop = c.loop;
        first.follower_serial = c.serial;
        publish(c.slot, c.serial, SourceState::Playing);
      } else {
        start_voice(c.slot, c.loop, c.serial);
      }
      break;
    }
    case MixCommand::Stop:
      cancel_join_to(c.slot);
      stop_voice(c.slot, c.serial);
      break;
    case MixCommand::Gain:
      v.gain = c.gain;
      break;
    case MixCommand::CdLine:
      mixer.cd_line_gain = c.gain;
      break;
  }
}

void drain_queue() {
  uint64_t end = mixer.submitted.load(std::memory_order_acquire);
  uint64_t at = mixer.applied.load(std::memory_order_relaxed);
  for (; at < end; ++at) apply(mixer.queue[at % kQueueLength]);
  mixer.applied.store(at, std::memory_order_release);
}

void add_scaled(float* to, const int16_t* from, size_t samples, float gain) {
  for (size_t i = 0; i < samples; ++i) to[i] += from[i] * gain;
}

void mix_voice(int slot, size_t offset, size_t count);

// The voice played its last frame at `offset`: a join starts its follower on the next.
void end_voice(int slot, size_t offset, size_t count) {
  Voice& v = mixer.voices[slot];
  v.playing = false;
  publish(slot, v.serial, SourceState::Ended);
  int next = v.follower;
  if (next == kNoVoice) return;
  v.follower = kNoVoice;
  start_voice(next, v.follower_loop, v.follower_serial);
  mix_voice(next, offset, count);
}

void mix_static(Voice& v, int slot, size_t offset, size_t count, float gain) {
  while (offset < count && v.playing) {
    if (v.frames == 0) {
      if (v.loop) return;
      end_voice(slot, offset, count);
      return;
    }
    size_t run = std::min(count - offset, v.frames - v.position);
    if (gain > 0)
      add_scaled(mixer.mix + offset * kMixChannels, v.samples + v.position * kMixChannels,
                 run * kMixChannels, gain);
    v.position += run;
    offset += run;
    if (v.position < v.frames) continue;
    v.position = 0;
    if (!v.loop) end_voice(slot, offset, count);
  }
}

void mix_stream(Voice& v, int slot, size_t offset, size_t count, float gain) {
  size_t wanted = count - offset;
  size_t got = gain > 0 ? v.ring->mix_into(mixer.mix + offset * kMixChannels, wanted, gain)
                        : v.ring->skip(wanted);
  // Reading `finished` before the fill level: every frame was written before it was set.
  if (got < wanted && v.ring->finished() && v.ring->readable() == 0)
    end_voice(slot, offset + got, count);
}

void mix_voice(int slot, size_t offset, size_t count) {
  Voice& v = mixer.voices[slot];
  v.mixed_in_block = mixer.block;
  float gain = v.cd_line ? v.gain * mixer.cd_line_gain : v.gain;
  if (v.ring)
    mix_stream(v, slot, offset, count, gain);
  else
    mix_static(v, slot, offset, count, gain);
}

bool any_voice_playing() {
  for (const Voice& v : mixer.voices)
    if (v.playing) return true;
  return false;
}

// Whether a voice plays, looking at the voices only when one may have started since
// they were last found silent (every voice, on the plain path).
bool voices_playing() {
  static const bool plain = plain_paths_requested();
  if (!plain && !mixer.maybe_playing) return false;
  mixer.maybe_playing = any_voice_playing();
  return mixer.maybe_playing;
}

void render_block(int16_t* out, size_t count) {
  if (!voices_playing()) {
    std::memset(out, 0, count * kMixChannels * sizeof(int16_t));
    return;
  }
  ++mixer.block;
  std::memset(mixer.mix, 0, count * kMixChannels * sizeof(float));
  for (int slot = 0; slot < kMaxSources; ++slot) {
    Voice& v = mixer.voices[slot];
    if (v.playing && v.mixed_in_block != mixer.block) mix_voice(slot, 0, count);
  }
  for (size_t i = 0; i < count * kMixChannels; ++i)
    out[i] = static_cast<int16_t>(std::clamp<long>(std::lrint(mixer.mix[i]), -32768, 32767));
}

}  // namespace

uint64_t mixer_submit(const MixCommand& command) {
  if (!mixer.threaded.load(std::memory_order_relaxed)) {
    apply(command);
    uint64_t seq = mixer.submitted.load(std::memory_order_relaxed) + 1;
    mixer.submitted.store(seq, std::memory_order_relaxed);
    mixer.applied.store(seq, std::memory_order_release);
    return seq;
  }
  uint64_t seq = mixer.submitted.load(std::memory_order_relaxed);
  // A full queue empties within one device buffer.
  while (seq - mixer.applied.load(std::memory_order_acquire) >= kQueueLength)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  mixer.queue[seq % kQueueLength] = command;
  mixer.submitted.store(seq + 1, std::memory_order_release);
  return seq + 1;
}

uint64_t mixer_applied() { return mixer.applied.load(std::memory_order_acquire); }

uint32_t mixer_published(int slot) { return mixer.published[slot].load(std::memory_order_acquire); }

void set_mixer_threaded(bool threaded) {
  if (!threaded) drain_queue();
  mixer.threaded.store(threaded, std::memory_order_release);
}

bool mixer_idle() {
  return mixer.submitted.load(std::memory_order_acquire) ==
             mixer.applied.load(std::memory_order_relaxed) &&
         !voices_playing();
}

void mixer_render(int16_t* out, size_t frames) {
  drain_queue();
  while (frames > 0) {
    size_t count = std::min(frames, kBlockFrames);
    render_block(out, count);
    out += count * kMixChannels;
    frames -= count;
  }
}

}  // namespace platform

}  // namespace tavorin

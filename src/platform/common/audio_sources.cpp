// The sources: handles, what each holds, and the commands that carry every change to
// the mixer. What a source held is freed only once the mixer has let go of it.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/audio.h"
#include "platform/common/audio_sources.h"
#include "platform/common/audio_stream.h"
#include "platform/common/mixer.h"

namespace tavorin {

namespace platform {

namespace {

// How much of a stream is decoded when it is opened, before it is first mixed.
constexpr size_t kOpeningFrames = 8192;

struct SourceEntry {
  bool used = false;
  uint32_t generation = 0;
  uint32_t serial = 0;  // of the last play or stop; kept across generations
  SourceState requested = SourceState::Stopped;
  std::shared_ptr<PcmSound> sound;
  std::shared_ptr<Stream> stream;
  StreamKind kind = StreamKind::Media;
  std::string path;     // a stream's file, opened again for each play after the first
  bool played = false;  // the stream has been played: the next play opens it again
};

struct Retired {
  uint64_t after;  // the command that detached it
  std::shared_ptr<void> held;
};

struct Sources {
  std::recursive_mutex mutex;  // the callers' lock; the mixer never takes it
  std::array<SourceEntry, kMaxSources> table;
  std::deque<Retired> retired;
};

Sources sources;

SourceId handle_of(int slot) { return sources.table[slot].generation << 8 | (slot + 1); }

SourceEntry* entry_of(SourceId id) {
  int slot = static_cast<int>(id & 0xFF) - 1;
  if (slot < 0 || slot >= kMaxSources) return nullptr;
  SourceEntry& e = sources.table[slot];
  return e.used && e.generation == (id >> 8) ? &e : nullptr;
}

int slot_of(const SourceEntry& e) { return static_cast<int>(&e - sources.table.data()); }

void free_what_the_mixer_let_go() {
  uint64_t applied = mixer_applied();
  while (!sources.retired.empty() && sources.retired.front().after <= applied)
    sources.retired.pop_front();
}

uint64_t send(MixCommand::Kind kind, const SourceEntry& e, MixCommand c = {}) {
  c.kind = kind;
  c.slot = static_cast<uint8_t>(slot_of(e));
  return mixer_submit(c);
}

// Stops the entry's stream from being fed and frees it once the mixer lets go.
void retire_stream(SourceEntry& e, uint64_t after) {
  if (!e.stream) return;
  stop_feeding(e.stream.get());
  sources.retired.push_back({after, std::move(e.stream)});
  e.stream.reset();
}

int take_free_slot() {
  free_what_the_mixer_let_go();
  for (int slot = 0; slot < kMaxSources; ++slot) {
    SourceEntry& e = sources.table[slot];
    if (e.used) continue;
    uint32_t serial = e.serial;
    uint32_t generation = e.generation + 1 == 1 << 24 ? 1 : e.generation + 1;
    e = SourceEntry{};
    e.used = true;
    e.generation = generation;
    e.serial = serial;
    return slot;
  }
  return -1;
}

std::shared_ptr<Stream> open_decoding(StreamKind kind, const std::string& path,
                                      std::string& error) {
  std::unique_ptr<StreamDecoder> decoder;
  if (kind == StreamKind::Midi || (kind == StreamKind::Media && is_midi_file(path)))
    decoder = open_midi_decoder(path, error);
  else
    decoder = open_media_decoder(path, error);
  if (!decoder) return nullptr;
  auto stream = std::make_shared<Stream>(std::move(decoder));
  stream->top_up(kOpeningFrames);
  return stream;
}

void attach_stream(SourceEntry& e, std::shared_ptr<Stream> stream) {
  MixCommand c;
  c.ring = &stream->ring();
  c.cd_line = e.kind == StreamKind::CdTrack;
  send(MixCommand::AttachStream, e, c);
  e.stream = std::move(stream);
  feed_stream(e.stream);
}

// A stream plays from its start: after its first play it is opened anew, before the
// lock is taken, so the audio pass never waits for a file to open.
std::shared_ptr<Stream> open_again_if_played(SourceId id) {
  StreamKind kind;
  std::string path;
  {
    std::lock_guard<std::recursive_mutex> lock(sources.mutex);
    SourceEntry* e = entry_of(id);
    if (!e || !e->stream || !e->played) return nullptr;
    kind = e->kind;
    path = e->path;
  }
  std::string error;
  return open_decoding(kind, path, error);
}

bool ready_for_play(SourceEntry& e, std::shared_ptr<Stream> fresh, bool loop) {
  if (!e.stream) return true;
  if (e.played) {
    std::string error;
    // Played by another thread since the check: opened here after all.
    if (!fresh) fresh = open_decoding(e.kind, e.path, error);
    if (!fresh) return false;
    retire_stream(e, send(MixCommand::Detach, e));
    attach_stream(e, std::move(fresh));
  }
  e.played = true;
  e.stream->start(loop);
  return true;
}

// 10^(g / 2000), or nothing when the gain is refused.
bool gain_factor(int hundredths_db, float& factor) {
  if (hundredths_db > 0 || hundredths_db < kSilentGain) return false;
  factor =
      hundredths_db <= -9999 ? 0.0f : static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
  return true;
}

}  // namespace

SourceId create_static_source(PcmSound sound) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  int slot = take_free_slot();
  if (slot < 0) return kNoSource;
  SourceEntry& e = sources.table[slot];
  e.sound = std::make_shared<PcmSound>(std::move(sound));
  MixCommand c;
  c.samples = e.sound->samples.data();
  c.frames = e.sound->frames();
  send(MixCommand::AttachStatic, e, c);
  return handle_of(slot);
}

SourceId open_stream(StreamKind kind, const std::string& path, std::string& error) {
  std::shared_ptr<Stream> stream = open_decoding(kind, path, error);
  if (!stream) return kNoSource;
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  int slot = take_free_slot();
  if (slot < 0) {
    error = "too many sounds at once";
    return kNoSource;
  }
  SourceEntry& e = sources.table[slot];
  e.kind = kind;
  e.path = path;
  attach_stream(e, std::move(stream));
  return handle_of(slot);
}

void play_source(SourceId id, bool loop) {
  std::shared_ptr<Stream> fresh = open_again_if_played(id);
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  SourceEntry* e = entry_of(id);
  if (!e || !ready_for_play(*e, std::move(fresh), loop)) return;
  MixCommand c;
  c.loop = loop;
  c.serial = ++e->serial;
  e->requested = SourceState::Playing;
  send(MixCommand::Play, *e, c);
}

void play_after(SourceId first, SourceId second, bool loop) {
  std::shared_ptr<Stream> fresh = open_again_if_played(second);
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  SourceEntry* e = entry_of(second);
  if (!e || !ready_for_play(*e, std::move(fresh), loop)) return;
  SourceEntry* before = entry_of(first);
  MixCommand c;
  c.loop = loop;
  c.serial = ++e->serial;
  c.first = static_cast<uint8_t>(before ? slot_of(*before) : slot_of(*e));
  e->requested = SourceState::Playing;
  send(MixCommand::PlayAfter, *e, c);
}

void stop_source(SourceId id) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  SourceEntry* e = entry_of(id);
  if (!e) return;
  MixCommand c;
  c.serial = ++e->serial;
  e->requested = SourceState::Stopped;
  send(MixCommand::Stop, *e, c);
}

void destroy_source(SourceId id) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  SourceEntry* e = entry_of(id);
  if (!e) return;
  ++e->serial;
  uint64_t detached = send(MixCommand::Detach, *e);
  retire_stream(*e, detached);
  if (e->sound) sources.retired.push_back({detached, std::move(e->sound)});
  e->used = false;
  free_what_the_mixer_let_go();
}

void set_source_gain(SourceId id, int hundredths_db) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  SourceEntry* e = entry_of(id);
  MixCommand c;
  if (!e || !gain_factor(hundredths_db, c.gain)) return;
  send(MixCommand::Gain, *e, c);
}

SourceState source_state(SourceId id) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  SourceEntry* e = entry_of(id);
  if (!e) return SourceState::Stopped;
  uint32_t word = mixer_published(slot_of(*e));
  // Serials wrap at 30 bits, like the published word's field.
  return published_serial(word) == (e->serial & 0x3FFFFFFF) ? published_state(word) : e->requested;
}

void set_cd_line_gain(double factor) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  MixCommand c;
  c.kind = MixCommand::CdLine;
  c.gain = static_cast<float>(std::clamp(factor, 0.0, 1.0));
  mixer_submit(c);
}

void destroy_all_sources() {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  for (int slot = 0; slot < kMaxSources; ++slot)
    if (sources.table[slot].used) destroy_source(handle_of(slot));
  set_cd_line_gain(1);
}

void set_audio_threaded(bool threaded) {
  std::lock_guard<std::recursive_mutex> lock(sources.mutex);
  set_mixer_threaded(threaded);
  set_feeding_threaded(threaded);
  free_what_the_mixer_let_go();
}

}  // namespace platform

}  // namespace tavorin

// The audio hot paths: mixing 52 channels and a streamed BGM beside SDL_MixAudioFormat
// doing the same additions, the latency from a play to the device (desktop backend; run
// under xvfb-run with SDL_AUDIODRIVER=disk), opening a long Ogg BGM as a stream against
// decoding it whole, loading a 10 s sound effect, and opening a MIDI song.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../tests/support/sound_files.h"
#include "../tests/unit/platform/ogg_writer.h"
#include "platform/common/audio_stream.h"
#include "platform/common/mixer.h"
#include "platform/platform.h"
#include "sound/wave_file.h"

namespace tavorin {

namespace {

constexpr int kDeviceFrames = 512;  // what the SDL device asks for at a time
constexpr int kChannels = 52;

class BenchFolder {
 public:
  BenchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("tavorin-audio-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

BenchFolder& folder() {
  static BenchFolder f;
  return f;
}

// A 3-minute stereo Ogg Vorbis BGM at 44 100 Hz, encoded once.
const std::string& three_minute_ogg() {
  static std::string path =
      folder().write("bgm.ogg", ogg_vorbis_file(sine(180 * 44100, 2, 44100, 330, 9000), 2, 44100));
  return path;
}

void start_52_channels_and_a_bgm() {
  platform::init_for_tests();
  for (int c = 0; c < kChannels; ++c) {
    platform::SourceId s = platform::create_static_source(
        platform::PcmSound{sine(44100, 2, 44100, 200 + 10 * c, 500)});
    platform::set_source_gain(s, -25 * c);
    platform::play_source(s, true);
  }
  std::string error;
  platform::SourceId bgm =
      platform::open_stream(platform::StreamKind::Media, three_minute_ogg(), error);
  platform::set_source_gain(bgm, -500);
  platform::play_source(bgm, true);
}

// One second of audio in device-sized calls, the BGM decoded ahead as the feeder does.
void BM_Mix52ChannelsAndAnOggBgm(benchmark::State& state) {
  start_52_channels_and_a_bgm();
  int16_t out[kDeviceFrames * 2];
  for (auto _ : state)
    for (int done = 0; done < 44100; done += kDeviceFrames) {
      platform::feed_streams_now(kDeviceFrames);
      platform::mixer_render(out, kDeviceFrames);
      benchmark::DoNotOptimize(out);
    }
  state.SetLabel("per second of audio");
  platform::init_for_tests();
}
BENCHMARK(BM_Mix52ChannelsAndAnOggBgm)->Unit(benchmark::kMillisecond);

// The mixing alone: the BGM's ring is kept full outside the timing.
void BM_Mix52ChannelsAndAStreamMixingOnly(benchmark::State& state) {
  start_52_channels_and_a_bgm();
  int16_t out[kDeviceFrames * 2];
  for (auto _ : state)
    for (int done = 0; done < 44100; done += kDeviceFrames) {
      state.PauseTiming();
      platform::feed_streams_now(kDeviceFrames);
      state.ResumeTiming();
      platform::mixer_render(out, kDeviceFrames);
      benchmark::DoNotOptimize(out);
    }
  state.SetLabel("per second of audio");
  platform::init_for_tests();
}
BENCHMARK(BM_Mix52ChannelsAndAStreamMixingOnly)->Unit(benchmark::kMillisecond);

// The floor: SDL adding 53 buffers into one at a volume, saturating, for a second.
void BM_SdlMixAudioFormat53Buffers(benchmark::State& state) {
  std::vector<std::vector<int16_t>> sources;
  for (int c = 0; c <= kChannels; ++c) sources.push_back(sine(44100, 2, 44100, 200 + 10 * c, 500));
  std::vector<int16_t> out(kDeviceFrames * 2);
  for (auto _ : state)
    for (int done = 0; done < 44100 - kDeviceFrames; done += kDeviceFrames) {
      std::fill(out.begin(), out.end(), 0);
      for (int c = 0; c <= kChannels; ++c)
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                           reinterpret_cast<const Uint8*>(sources[c].data() + done * 2),
                           AUDIO_S16SYS, kDeviceFrames * 4, 100);
      benchmark::DoNotOptimize(out.data());
    }
  state.SetLabel("per second of audio");
}
BENCHMARK(BM_SdlMixAudioFormat53Buffers)->Unit(benchmark::kMillisecond);

// From play_source to the device callback that renders the sound's first frame; the
// sound reaches the speaker one device buffer (11.6 ms) after that.
void BM_PlayToFirstRenderedFrame(benchmark::State& state) {
  std::string error;
  if (!std::getenv("DISPLAY") ||
      !platform::start_backend(platform::BackendKind::Gtk, platform::HeadlessOptions{}, error) ||
      !platform::open_audio_output()) {
    state.SkipWithError("needs a display and an audio device (xvfb-run, SDL_AUDIODRIVER=disk)");
    return;
  }
  platform::SourceId s =
      platform::create_static_source(platform::PcmSound{sine(4410, 2, 44100, 1000, 8000)});
  int slot = static_cast<int>(s & 0xFF) - 1;  // the handle's low byte is its slot + 1
  for (auto _ : state) {
    // Each play lands at a different moment of the device's cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(rand() % 12000));
    uint32_t before = platform::mixer_published(slot);
    auto start = std::chrono::steady_clock::now();
    platform::play_source(s, false);
    while (platform::mixer_published(slot) == before) std::this_thread::yield();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  platform::stop_backend();
}
BENCHMARK(BM_PlayToFirstRenderedFrame)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// What the interpreter waits for when a 3-minute BGM starts: the file opened and the
// first part decoded; the rest is decoded as it plays.
void BM_OpenThreeMinuteOggAsAStream(benchmark::State& state) {
  platform::init_for_tests();
  const std::string& path = three_minute_ogg();
  for (auto _ : state) {
    std::string error;
    platform::SourceId s = platform::open_stream(platform::StreamKind::Media, path, error);
    benchmark::DoNotOptimize(s);
    platform::destroy_source(s);
  }
}
BENCHMARK(BM_OpenThreeMinuteOggAsAStream)->Unit(benchmark::kMillisecond);

void BM_DecodeThreeMinuteOggWhole(benchmark::State& state) {
  const std::string& path = three_minute_ogg();
  for (auto _ : state) {
    platform::PcmSound sound;
    platform::decode_ogg_file(path, sound);
    state.counters["MB"] = static_cast<double>(sound.samples.size() * 2) / 1e6;
  }
}
BENCHMARK(BM_DecodeThreeMinuteOggWhole)->Unit(benchmark::kMillisecond);

// A 10 s sound effect loaded into a channel: read, chunks found, converted, made a
// source. MB is what the channel then holds.
void BM_LoadTenSecondEffect(benchmark::State& state) {
  platform::init_for_tests();
  bool resampled = state.range(0) != 0;
  int rate = resampled ? 22050 : 44100, channels = resampled ? 1 : 2;
  std::string path = folder().write(
      "effect.wav", wave_file_16(sine(10 * rate, channels, rate, 440, 8000), channels, rate));
  for (auto _ : state) {
    platform::PcmSound sound;
    load_wave_file(path, sound);
    state.counters["MB"] = static_cast<double>(sound.samples.size() * 2) / 1e6;
    platform::SourceId s = platform::create_static_source(std::move(sound));
    platform::destroy_source(s);
  }
  state.SetLabel(resampled ? "22050 Hz mono" : "44100 Hz stereo");
}
BENCHMARK(BM_LoadTenSecondEffect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadTenSecondOggEffect(benchmark::State& state) {
  std::string path = folder().write(
      "effect.ogg", ogg_vorbis_file(sine(10 * 44100, 2, 44100, 440, 8000), 2, 44100));
  for (auto _ : state) {
    platform::PcmSound sound;
    platform::decode_ogg_file(path, sound);
    benchmark::DoNotOptimize(sound.samples.data());
  }
}
BENCHMARK(BM_LoadTenSecondOggEffect)->Unit(benchmark::kMillisecond);

// play "x.mid": a synthesiser made, the sound font opened, the song started.
void BM_OpenMidiSong(benchmark::State& state) {
  platform::init_for_tests();
  std::string path = folder().write("song.mid", midi_file({60, 62, 64, 65, 67, 69, 71, 72}, 480));
  for (auto _ : state) {
    std::string error;
    platform::SourceId s = platform::open_stream(platform::StreamKind::Midi, path, error);
    if (s == platform::kNoSource) state.SkipWithError(error.c_str());
    platform::destroy_source(s);
  }
}
BENCHMARK(BM_OpenMidiSong)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavorin

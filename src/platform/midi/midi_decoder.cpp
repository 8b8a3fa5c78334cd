// The MIDI module: MIDI through FluidSynth, a synthesiser of its own for each stream,
// rendered by the caller (no audio driver), so the sound goes into the mix like any other.
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>

#include "platform/common/audio_stream.h"
#include "platform/common/media_module.h"

namespace tavorin {

namespace platform {

namespace midi {

namespace {

// The better General MIDI font first; the small one is always installed.
constexpr std::array kSoundFonts = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
};

void quiet_fluidsynth() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

class MidiDecoder final : public StreamDecoder {
 public:
  ~MidiDecoder() override {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
    }
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool open(const std::string& path, std::string& error) {
    quiet_fluidsynth();
    path_ = path;
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", kMixRate);
    // Only the instruments a song uses are read from the font.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return false;
    bool font = false;
    for (const char* name : kSoundFonts)
      if (std::ifstream(name).good() && fluid_synth_sfload(synth_, name, 1) != FLUID_FAILED) {
        font = true;
        break;
      }
    if (!font) {
      error = "no General MIDI sound font is installed";
      return false;
    }
    return start_player(error);
  }

  // Rendered in the synthesiser's own blocks, so the song ends within one of its last
  // event rather than a whole request later.
  size_t decode(int16_t* out, size_t frames) override {
    constexpr size_t kSynthBlock = 64;
    size_t done = 0;
    while (done < frames && !song_over()) {
      int count = static_cast<int>(std::min(kSynthBlock, frames - done));
      int16_t* at = out + done * kMixChannels;
      fluid_synth_write_s16(synth_, count, at, 0, kMixChannels, at, 1, kMixChannels);
      done += static_cast<size_t>(count);
    }
    return done;
  }

  bool rewind() override {
    std::string error;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
    fluid_synth_system_reset(synth_);
    return start_player(error);
  }

 private:
  bool start_player(std::string& error) {
    player_ = new_fluid_player(synth_);
    if (!player_ || fluid_player_add(player_, path_.c_str()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
      error = "the MIDI file cannot be played";
      return false;
    }
    return true;
  }

  // The player stays "playing" for a while after its last event; the song is over at
  // its last tick, as a sequencer stops there.
  bool song_over() {
    int total = fluid_player_get_total_ticks(player_);
    return fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING ||
           (total > 0 && fluid_player_get_current_tick(player_) >= total);
  }

  std::string path_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
};

std::unique_ptr<StreamDecoder> open_midi_decoder(const std::string& path, std::string& error) {
  auto decoder = std::make_unique<MidiDecoder>();
  if (!decoder->open(path, error)) return nullptr;
  return decoder;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const MidiModule* tavorin_midi_module() {
  static constexpr MidiModule kTable = {.open_midi_decoder = open_midi_decoder};
  return &kTable;
}

}  // namespace midi

}  // namespace platform

}  // namespace tavorin

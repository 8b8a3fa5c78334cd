// The decoders of the media and MIDI modules, each module opened on the first call that
// needs it.
#include "platform/common/media_module.h"

#include <cstring>
#include <fstream>

#include "platform/common/modules.h"
#include "platform/error_output.h"

namespace tavorin {

namespace platform {

namespace {

// Gives the decoding calls a lazy way to their modules. The first call that needs a module opens
// it, fetches its table of functions and keeps the outcome in a function-local static; later calls
// reuse that outcome, failure included. The decode functions then forward to the table, or fail in
// their own way when there is none.
template <typename Table>
struct Opened {
  const Table* table = nullptr;
  std::string error;
};

// An entry point that hands back a null table counts as a failure too. The error line is written
// here because this runs once per module, so repeated decodings do not repeat it.
template <typename Table>
Opened<Table> open_table(const char* what, const char* file, const char* entry) {
  Opened<Table> opened;
  if (void* address = module_entry(file, entry, opened.error))
    opened.table = reinterpret_cast<const Table* (*)()>(address)();
  if (!opened.table) {
    opened.error = std::string("cannot load the ") + what + " module: " + opened.error;
    write_error_line_utf8("tavorin: " + opened.error);
  }
  return opened;
}

}  // namespace

// Each is opened once, whichever thread asks first.
const MediaModule* media_module(std::string& error) {
  // The static is initialised under the language's own guard, so threads that arrive together wait
  // for one opening. A failure is kept as well and is not tried again.
  static const Opened<MediaModule> opened =
      open_table<MediaModule>("media", kMediaModule, kMediaModuleEntry);
  if (!opened.table) error = opened.error;
  return opened.table;
}

const MidiModule* midi_module(std::string& error) {
  static const Opened<MidiModule> opened =
      open_table<MidiModule>("MIDI", kMidiModule, kMidiModuleEntry);
  if (!opened.table) error = opened.error;
  return opened.table;
}

bool decode_wave(std::string_view format_chunk, std::string_view data, PcmSound& out) {
  std::string error;
  const MediaModule* media = media_module(error);
  if (media) return media->decode_wave(format_chunk, data, out);
  // Clears whatever the caller's sound held, so a failed decoding leaves no old samples behind.
  out = PcmSound{};
  return false;
}

bool decode_ogg_file(const std::string& path, PcmSound& out) {
  std::string error;
  const MediaModule* media = media_module(error);
  if (media) return media->decode_ogg_file(path, out);
  out = PcmSound{};
  return false;
}

bool decode_gif(std::string_view bytes, const std::function<bool(int width, int height)>& fits,
                const std::function<PixelView(int width, int height)>& room) {
  std::string error;
  const MediaModule* media = media_module(error);
  return media && media->decode_gif(bytes, fits, room);
}

std::unique_ptr<StreamDecoder> open_media_decoder(const std::string& path, std::string& error) {
  const MediaModule* media = media_module(error);
  return media ? media->open_media_decoder(path, error) : nullptr;
}

bool is_midi_file(const std::string& path) {
  // The zeroed buffer makes a missing file, or one shorter than four bytes, compare unequal.
  char head[4] = {};
  std::ifstream(path, std::ios::binary).read(head, sizeof head);
  return std::memcmp(head, "MThd", 4) == 0;
}

std::unique_ptr<StreamDecoder> open_midi_decoder(const std::string& path, std::string& error) {
  // Tested before the module is asked for, so a file of another kind does not load the MIDI
  // module.
  if (!is_midi_file(path)) {
    error = "not a MIDI file";
    return nullptr;
  }
  const MidiModule* midi = midi_module(error);
  return midi ? midi->open_midi_decoder(path, error) : nullptr;
}

}  // namespace platform

}  // namespace tavorin

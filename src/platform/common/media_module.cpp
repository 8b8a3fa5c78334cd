// The decoders of the media module, opened on the first call of any of them.
#include "platform/common/media_module.h"

#include "platform/common/modules.h"
#include "platform/error_output.h"

namespace tavorin {

namespace platform {

namespace {

struct Opened {
  const MediaModule* table = nullptr;
  std::string error;
};

Opened open_media_module() {
  Opened opened;
  void* entry = module_entry(kMediaModule, kMediaModuleEntry, opened.error);
  if (entry) opened.table = reinterpret_cast<const MediaModule* (*)()>(entry)();
  if (!opened.table) {
    opened.error = "cannot load the media module: " + opened.error;
    write_error_line_utf8("tavorin: " + opened.error);
  }
  return opened;
}

}  // namespace

const MediaModule* media_module(std::string& error) {
  // Opened once, whichever thread asks first.
  static const Opened opened = open_media_module();
  if (!opened.table) error = opened.error;
  return opened.table;
}

bool decode_wave(std::string_view format_chunk, std::string_view data, PcmSound& out) {
  std::string error;
  const MediaModule* media = media_module(error);
  if (media) return media->decode_wave(format_chunk, data, out);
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

bool is_midi_file(const std::string& path) {
  std::string error;
  const MediaModule* media = media_module(error);
  return media && media->is_midi_file(path);
}

std::unique_ptr<StreamDecoder> open_media_decoder(const std::string& path, std::string& error) {
  const MediaModule* media = media_module(error);
  return media ? media->open_media_decoder(path, error) : nullptr;
}

std::unique_ptr<StreamDecoder> open_midi_decoder(const std::string& path, std::string& error) {
  const MediaModule* media = media_module(error);
  return media ? media->open_midi_decoder(path, error) : nullptr;
}

}  // namespace platform

}  // namespace tavorin

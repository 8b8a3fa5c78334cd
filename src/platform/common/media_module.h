// The tables of the decoder modules: the media module carries every decoder that needs
// FFmpeg or libvorbisfile, the MIDI module FluidSynth. Each is opened on the first
// decoding that needs it, so a run that decodes nothing never loads those libraries.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/common/audio_stream.h"
#include "platform/common/movie_frames.h"
#include "platform/display.h"

namespace tavorin {

namespace platform {

// A movie's picture, opened: its size, and then its frames.
class MoviePicture {
 public:
  virtual ~MoviePicture() = default;
  // False for a file whose video cannot be decoded (its sound may still play).
  virtual bool has_picture() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Frames scaled to width × height (0 × 0 keeps only their times), decoded ahead on a
  // thread of their own or each when it falls due. Asked once; the picture is used up.
  virtual std::unique_ptr<MovieFrames> frames(int width, int height, bool ahead) = 0;
};

// The functions of audio.h, display.h and audio_stream.h that the media module carries,
// and the opening of a movie's picture (nullptr with `error` when FFmpeg cannot open it).
struct MediaModule {
  bool (*decode_wave)(std::string_view format_chunk, std::string_view data, PcmSound& out);
  bool (*decode_ogg_file)(const std::string& path, PcmSound& out);
  bool (*decode_gif)(std::string_view bytes, const std::function<bool(int, int)>& fits,
                     const std::function<PixelView(int, int)>& room);
  std::unique_ptr<StreamDecoder> (*open_media_decoder)(const std::string& path, std::string& error);
  std::unique_ptr<MoviePicture> (*open_movie_picture)(const std::string& path, std::string& error);
};

// The MIDI module: open_midi_decoder of audio_stream.h, for a file that is_midi_file.
struct MidiModule {
  std::unique_ptr<StreamDecoder> (*open_midi_decoder)(const std::string& path, std::string& error);
};

// What the modules export: extern "C" const MediaModule* tavorin_media_module() and
// extern "C" const MidiModule* tavorin_midi_module().
inline constexpr char kMediaModuleEntry[] = "tavorin_media_module";
inline constexpr char kMidiModuleEntry[] = "tavorin_midi_module";

// A module's table, the module opened at the first call. nullptr with `error` when it
// cannot be opened; that is said once on stderr, and every decoding that needs it then
// fails as a damaged file does.
const MediaModule* media_module(std::string& error);
const MidiModule* midi_module(std::string& error);

}  // namespace platform

}  // namespace tavorin

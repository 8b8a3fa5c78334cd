// The media module's one export: its table.
#include "platform/common/media_module.h"
#include "platform/media/decoders.h"
#include "platform/media/movie_frames.h"

namespace tavorin {

namespace platform {

namespace media {

namespace {

// Gathers the decoders in one constant table that a single exported function hands out. A movie
// opens in two steps: the wrapper first answers for the picture and its size, then frames passes
// the decoder on to a source that works ahead or on demand. That hand-over leaves decoder_ null,
// so the size must be read before it and frames called only once.
class OpenedMovie final : public MoviePicture {
 public:
  explicit OpenedMovie(std::unique_ptr<MovieDecoder> decoder) : decoder_(std::move(decoder)) {}
  bool has_picture() const override { return decoder_->has_picture(); }
  int width() const override { return decoder_->width(); }
  int height() const override { return decoder_->height(); }
  std::unique_ptr<MovieFrames> frames(int width, int height, bool ahead) override {
    return ahead ? frames_ahead(std::move(decoder_), width, height)
                 : frames_on_demand(std::move(decoder_), width, height);
  }

 private:
  std::unique_ptr<MovieDecoder> decoder_;
};

std::unique_ptr<MoviePicture> open_movie_picture(const std::string& path, std::string& error) {
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open_file(path, error);
  if (!decoder) return nullptr;
  return std::make_unique<OpenedMovie>(std::move(decoder));
}

constexpr MediaModule kTable = {
    .decode_wave = decode_wave,
    .decode_ogg_file = decode_ogg_file,
    .decode_gif = decode_gif,
    .open_media_decoder = open_media_decoder,
    .open_movie_picture = open_movie_picture,
};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up by that exact string.
extern "C" __attribute__((visibility("default"))) const MediaModule* tavorin_media_module() {
  return &kTable;
}

}  // namespace media

}  // namespace platform

}  // namespace tavorin

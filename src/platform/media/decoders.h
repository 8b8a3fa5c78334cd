// The media module's decoders, which the program reaches through the module's table
// (common/media_module.h); each does what its namesake in audio.h, display.h or
// audio_stream.h describes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/common/audio_stream.h"
#include "platform/display.h"

namespace tavorin {

namespace platform {

namespace media {

bool decode_wave(std::string_view format_chunk, std::string_view data, PcmSound& out);
bool decode_ogg_file(const std::string& path, PcmSound& out);
bool decode_gif(std::string_view bytes, const std::function<bool(int width, int height)>& fits,
                const std::function<PixelView(int width, int height)>& room);
std::unique_ptr<StreamDecoder> open_media_decoder(const std::string& path, std::string& error);

}  // namespace media

}  // namespace platform

}  // namespace tavorin

// Opening a game's file, or its bytes in memory, in FFmpeg so that it reads that alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" {
struct AVFormatContext;
struct AVInputFormat;
}

namespace tavorin {

namespace platform {

namespace media {

// avformat_open_input of `path` (nullptr: the bytes of the context's own reader) into the
// context `*format` already made. A file may name others (a playlist, a list of files, a
// numbered picture series): FFmpeg is let open none of them, nor any address, so a game's
// file cannot read what lies outside the game.
int open_confined_input(AVFormatContext** format, const char* path, const AVInputFormat* forced);

// Bytes in memory (an archive's entry) as FFmpeg's reader: `read` and `seek` are the
// callbacks of avio_alloc_context, with the MemoryInput as their opaque pointer.
struct MemoryInput {
  std::string_view bytes;
  size_t at = 0;
  static int read(void* self, uint8_t* to, int size);
  static int64_t seek(void* self, int64_t offset, int whence);
};

}  // namespace media

}  // namespace platform

}  // namespace tavorin

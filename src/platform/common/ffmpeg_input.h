// Opening a game's file in FFmpeg so that it reads that file and nothing else.
#pragma once

extern "C" {
struct AVFormatContext;
struct AVInputFormat;
}

namespace tavorin {

namespace platform {

// avformat_open_input of `path` (nullptr: the bytes of the context's own reader) into the
// context `*format` already made. A file may name others (a playlist, a list of files, a
// numbered picture series): FFmpeg is let open none of them, nor any address, so a game's
// file cannot read what lies outside the game.
int open_confined_input(AVFormatContext** format, const char* path, const AVInputFormat* forced);

}  // namespace platform

}  // namespace tavorin

// CD tracks as files: track N of the disc is cd/trackNN with one of the sound
// extensions, in the game folder.
#include <array>
#include <cstdio>

#include "platform/audio.h"
#include "platform/files.h"

namespace tavorin {

namespace platform {

namespace {
constexpr std::array kTrackExtensions = {"ogg", "flac", "wav", "mp3"};
constexpr int kMostTracks = 99;
}  // namespace

std::string cd_track_path(int track) {
  if (track < 1 || track > kMostTracks) return {};
  for (const char* extension : kTrackExtensions) {
    char name[32];
    std::snprintf(name, sizeof name, "cd/track%02d.%s", track, extension);
    if (std::optional<std::string> path = resolve_path(name)) return *path;
  }
  return {};
}

int cd_track_count() {
  ListingBatch listing;
  for (int track = kMostTracks; track >= 1; --track)
    if (!cd_track_path(track).empty()) return track;
  return 0;
}

}  // namespace platform

}  // namespace tavorin

// The checks of a run's --audio-out mix: the level of a tone over time, silence, a
// sound that runs on without a gap, and a mix as long as the run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavorin {

// The mix file a run writes: the value of --audio-out among its arguments, taken from
// the game folder (the run's working folder); empty when there is none.
std::filesystem::path audio_out_of(const std::vector<std::string>& args,
                                   const std::filesystem::path& game);

struct AudioCheckContext {
  std::filesystem::path mix;
  long run_ms = -1;    // the time of the run's exit record; -1 when there is none
  long anchor_ms = 0;  // the times of the directives count from here
};

// Runs one `audio-…` directive (but audio-anchor) against the mix; each failure goes to
// `fail`.
void check_audio(const std::string& verb, const std::string& rest, const AudioCheckContext& at,
                 const std::function<void(const std::string&)>& fail);

bool is_audio_directive(const std::string& verb);

}  // namespace tavorin

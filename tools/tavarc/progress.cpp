// A progress bar on the terminal.
#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace tavorin {

namespace {
// Redraws one line on standard error as bytes are reported, if the caller wants it, the total is
// at least 8 MiB and standard error is a terminal; the destructor ends the line.
constexpr uint64_t kLargeInput = 8ull << 20;
constexpr int kBarWidth = 40;
}  // namespace

ProgressBar::ProgressBar(uint64_t total, bool wanted)
    : total_(total), shown_(wanted && total >= kLargeInput && isatty(STDERR_FILENO)) {}

ProgressBar::~ProgressBar() {
  if (shown_ && last_drawn_ >= 0) std::fputc('\n', stderr);
}

void ProgressBar::advance(uint64_t bytes, const std::string& name) {
  done_ += bytes;
  if (!shown_) return;
  // total_ is at least kLargeInput here, so the division never meets zero.
  int percent = int(done_ * 100 / total_);
  if (percent == last_drawn_) return;
  last_drawn_ = percent;
  int filled = percent * kBarWidth / 100;
  std::fprintf(stderr, "\r[%.*s%*s] %3d%% %-30.30s", filled,
               "########################################", kBarWidth - filled, "", percent,
               name.c_str());
  std::fflush(stderr);
}

}  // namespace tavorin

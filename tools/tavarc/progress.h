// A progress bar on the terminal for large inputs.
#pragma once

#include <cstdint>
#include <string>

namespace tavorin {

class ProgressBar {
 public:
  // Shown only when standard error is a terminal and `total` is large.
  ProgressBar(uint64_t total, bool wanted);
  ~ProgressBar();
  void advance(uint64_t bytes, const std::string& name);

 private:
  uint64_t total_, done_ = 0;
  bool shown_;
  int last_drawn_ = -1;
};

}  // namespace tavorin

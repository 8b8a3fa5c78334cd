// What the engine test games share: a scratch game folder that lives as long as the
// test, and the fields of the trace lines a run wrote.
#pragma once

#include <string>

namespace tavorin {

class ScratchFolder {
 public:
  explicit ScratchFolder(const char* prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The value of "key":"…" (unescaped) or "key":123 in one flat JSON line of the trace.
std::string json_field(const std::string& line, const std::string& key);

}  // namespace tavorin

// The trace: engine events as JSON lines, one object a line, strings UTF-8, `t` the
// clock in ms. Written only when a trace file was given (--trace).
//
//   platform::TraceEvent("text").str("text", buffer);
//   platform::TraceEvent("wait").str("kind", "click");
//
// Strings given to str() are Shift-JIS engine text; ascii() takes text that is already
// plain ASCII or UTF-8. The event is written when the TraceEvent goes out of scope.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

namespace platform {

bool open_trace(const std::string& path, std::string& error);  // "-" = stdout
void close_trace();
bool trace_enabled();

class TraceEvent {
 public:
  explicit TraceEvent(const char* kind);
  ~TraceEvent();
  TraceEvent(const TraceEvent&) = delete;
  TraceEvent& operator=(const TraceEvent&) = delete;

  TraceEvent& str(const char* key, std::string_view sjis);
  TraceEvent& utf8(const char* key, std::string_view text);
  // A list of Shift-JIS texts, as an array of strings.
  TraceEvent& strs(const char* key, const std::vector<std::string>& sjis);
  TraceEvent& num(const char* key, long long value);
  TraceEvent& boolean(const char* key, bool value);
  // The key with the JSON value null: a field of the record's kind that has no value here.
  TraceEvent& null_value(const char* key);

 private:
  std::string line_;
  bool active_;
};

}  // namespace platform

}  // namespace tavorin

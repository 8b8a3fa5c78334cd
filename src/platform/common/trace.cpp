// The trace writer: one JSON object a line.
#include "platform/trace.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/text_encoding.h"

namespace tavorin {

namespace platform {

namespace {

// Trace events are built in memory and written as whole lines: a TraceEvent's constructor starts
// the object with the time and kind, chained calls append members, and the destructor closes it
// and writes it to this shared stream. A null stream means tracing is off, and an event created
// then writes nothing.
FILE* trace_file = nullptr;

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

bool open_trace(const std::string& path, std::string& error) {
  close_trace();
  trace_file = path == "-" ? stdout : std::fopen(path.c_str(), "w");
  if (!trace_file) {
    error = "cannot write the trace file " + path;
    return false;
  }
  return true;
}

void close_trace() {
  // stdout belongs to the whole process, so it is flushed but left open.
  if (trace_file && trace_file != stdout)
    std::fclose(trace_file);
  else if (trace_file)
    std::fflush(trace_file);
  trace_file = nullptr;
}

bool trace_enabled() { return trace_file != nullptr; }

// Decided once per event: one begun while tracing is off stays silent even if a trace opens before
// it ends.
TraceEvent::TraceEvent(const char* kind) : active_(trace_enabled()) {
  if (!active_) return;
  line_ = "{\"t\":" + std::to_string(now_ms()) + ",\"ev\":";
  append_json_string(line_, kind);
}

TraceEvent::~TraceEvent() {
  if (!active_) return;
  line_ += "}\n";
  std::fputs(line_.c_str(), trace_file);
  // A run can end in the middle of anything (a crash, a kill): keep what was written.
  std::fflush(trace_file);
}

TraceEvent& TraceEvent::str(const char* key, std::string_view sjis) {
  return utf8(key, sjis_to_utf8(sjis));
}

TraceEvent& TraceEvent::utf8(const char* key, std::string_view text) {
  if (!active_) return *this;
  // A leading comma is right even for the first added member, because the constructor has already
  // written "t" and "ev".
  line_ += ',';
  append_json_string(line_, key);
  line_ += ':';
  append_json_string(line_, text);
  return *this;
}

TraceEvent& TraceEvent::strs(const char* key, const std::vector<std::string>& sjis) {
  if (!active_) return *this;
  line_ += ',';
  append_json_string(line_, key);
  line_ += ":[";
  for (size_t i = 0; i < sjis.size(); ++i) {
    // No comma before element 0, so an empty list gives [].
    if (i) line_ += ',';
    append_json_string(line_, sjis_to_utf8(sjis[i]));
  }
  line_ += ']';
  return *this;
}

TraceEvent& TraceEvent::num(const char* key, long long value) {
  if (!active_) return *this;
  line_ += ',';
  append_json_string(line_, key);
  line_ += ':' + std::to_string(value);
  return *this;
}

TraceEvent& TraceEvent::boolean(const char* key, bool value) {
  if (!active_) return *this;
  line_ += ',';
  append_json_string(line_, key);
  line_ += value ? ":true" : ":false";
  return *this;
}

TraceEvent& TraceEvent::null_value(const char* key) {
  if (!active_) return *this;
  line_ += ',';
  append_json_string(line_, key);
  line_ += ":null";
  return *this;
}

}  // namespace platform

}  // namespace tavorin

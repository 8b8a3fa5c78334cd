// The events file of a headless run: scripted input released by virtual time, and the
// answers for message boxes and dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

namespace platform {

struct ScriptedEvent {
  enum class Kind {
    Click,
    RightClick,
    LeftDown,
    LeftUp,
    Move,
    Wheel,
    KeyDown,
    KeyUp,
    Key,
    Char,
    Menu,
    Check,    // a check box of an open window ticked (`value` its control id)
    Uncheck,  // and cleared
    // The right button pressed / released alone, and the window's close button: the
    // forms a recorded session needs besides the others.
    RightDown,
    RightUp,
    Close,
    Pad,   // a gamepad button pressed (`value` its PadButton)
    PadUp  // and let go
  };
  Kind kind = Kind::Click;
  uint64_t due_ms = 0;    // virtual time at which it is released
  bool at_point = false;  // x, y given (else: where the pointer is)
  int x = 0, y = 0;
  int vk = 0;               // keys
  unsigned char typed = 0;  // the character a key press types (0 = none)
  int value = 0;            // wheel delta, menu command
  std::string chars;        // Char: Shift-JIS bytes
  bool tap = false;         // Pad: no `padup` follows, so it is let go at once
  int line = 0;
};

struct ScriptedAnswer {
  enum class Kind { Yes, No, Ok, Cancel, Text, Number };
  Kind kind = Kind::Ok;
  std::string text;  // Text: Shift-JIS
  long long number = 0;
  int line = 0;
};

struct EventScript {
  std::vector<ScriptedEvent> events;  // in order of release
  std::vector<ScriptedAnswer> answers;
  uint64_t end_ms = 0;  // the sum of all waits: waits after the last event still pass
  // `seed N`: the random numbers of the first engine pass start from N, as in the
  // recorded session, instead of from the clock.
  std::optional<uint32_t> seed;
};

// Parses the whole file. On a bad line: false, and `error` names the file, the line
// number and what is wrong with it.
bool parse_events(std::string_view text, const std::string& file_name, EventScript& out,
                  std::string& error);

}  // namespace platform

}  // namespace tavorin

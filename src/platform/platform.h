// The platform layer: the only door from the engine to the operating system.
//
// Engine code includes this header (or one of the group headers below) and never a
// toolkit or POSIX header. Two backends implement the groups that differ between a
// desktop and a test run: `gtk` (a real window, SDL2 audio) and `headless` (no window,
// a virtual clock, scripted input, picture dumps). One is chosen at start-up.
#pragma once

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/error_output.h"
#include "platform/files.h"
#include "platform/glyphs.h"
#include "platform/host.h"
#include "platform/language.h"
#include "platform/media.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/session.h"
#include "platform/stop_signals.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"

#include <string>
#include <vector>

namespace tavorin {

namespace platform {

// Whether a headless run starts the programs and opens the documents that a game asks
// for (`winexec`, `shell`): never (the default), always (--allow-exec), or after the
// question that the desktop asks, answered from the events file (--allow-exec=ask).
enum class ProgramPermission { Never, Always, Ask };

// What a headless run is told on the command line.
struct HeadlessOptions {
  std::string events_file;  // scripted input ("" = none)
  bool auto_play = false;   // --auto
  std::string dump_dir;     // --dump ("" = no dumps)
  std::string dump_format = "png";
  long long max_ms = -1;  // --max-ms (-1 = no limit)
  std::string audio_out;  // --audio-out ("" = no audio written)
  ProgramPermission programs = ProgramPermission::Never;
  // The desktop: --record writes the player's input as an events file; --author keeps
  // the record in memory for live reload (F5). Either puts the desktop on the clock of
  // a headless run (session.h). --dump works on the desktop too.
  std::string record_file;
  bool author = false;
};

enum class BackendKind { Gtk, Headless };

// Chooses and starts a backend. Returns false with a reason when it cannot start
// (no display for gtk, an unreadable or malformed events file for headless).
bool start_backend(BackendKind kind, const HeadlessOptions& options, std::string& error);
void stop_backend();
BackendKind backend_kind();
bool is_headless();

// Unit tests: a headless backend with no events, a fresh queue and clock at 0.
void init_for_tests();

}  // namespace platform

}  // namespace tavorin

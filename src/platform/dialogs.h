// Dialogs: message boxes and the small modal dialogs of the engine.
//
// Every box and dialog records itself in the trace ("msgbox", "dialog"). The headless
// backend answers them from the `answer` lines of the events file, in order, and takes
// the default (OK, Yes, the given text or value) when no answer is waiting: yes and ok
// accept, no and cancel refuse, `text` fills a text dialog, `number N` fills a text
// dialog, moves the first slider (live) or picks list entry N. Once the events are used
// up and the run is ending, every box takes its default.
#pragma once

#include <functional>

#include <optional>
#include <string>
#include <vector>
#include "platform/display.h"

namespace tavorin {

namespace platform {

enum class BoxButtons { Ok, YesNo, OkCancel };
enum class BoxIcon { None, Error, Question, Information, Warning };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// Title and text are Shift-JIS.
BoxAnswer message_box(const std::string& title, const std::string& text, BoxButtons buttons,
                      BoxIcon icon = BoxIcon::None);

// The sizes a script may give the input dialog, in points (0: as the dialog makes it).
struct InputDialogSize {
  int dialog_width = 0, dialog_height = 0, field_width = 0, field_height = 0;
};

// A one-line text input (Shift-JIS in and out), cut to max_bytes (< 0: no limit) at a
// character boundary. nullopt when cancelled.
std::optional<std::string> input_text_dialog(const std::string& title, const std::string& prompt,
                                             const std::string& initial, int max_bytes,
                                             const InputDialogSize& size = {});

// Sliders applied live: on_change runs at every move; the final values come back when
// the dialog closes. A disabled slider is shown but cannot be moved.
struct Slider {
  std::string label;  // Shift-JIS
  int min = 0, max = 100, value = 0;
  bool enabled = true;
  bool vertical = false;
};
std::vector<int> slider_dialog(const std::string& title, std::vector<Slider> sliders,
                               const std::function<void(int index, int value)>& on_change);

// A choice from a list (the CD drive dialog, the save and load slot dialogs).
// `pictures`, when given, holds for each line a PNG file on disk shown at its left, or ""
// for none (blank space of the pictures' size). Returns the chosen index, or nullopt
// when cancelled.
std::optional<int> list_dialog(const std::string& title, const std::vector<std::string>& items,
                               int selected, const std::vector<std::string>& pictures = {});

// The desktop's folder chooser, for the game to play when none was given: the chosen
// folder's path, or nullopt when cancelled. Headless: always nullopt.
std::optional<std::string> choose_folder_dialog(const std::string& title);

// The edit field of `textfield`: one line of text over the picture at `area` (client
// pixels, right and bottom exclusive), in the Gothic face at the given cell size,
// holding the keyboard focus. Typing goes into the field; Tab, Enter and Esc pressed
// in it are posted as WM_KEYDOWN with `control` 1 (and no WM_CHAR), for the engine to
// act on. Headless: an `answer text` waiting when the field opens becomes its text;
// scripted Tab, Return and Escape keys reach it as on the desktop, other keys are
// typed into it and dropped.
void open_text_field(const Rect& area, int font_width, int font_height, const std::string& text);
bool text_field_open();
// Shift-JIS, at most 255 bytes (never half a character).
std::string text_field_text();
void set_text_field_text(const std::string& text);
void focus_text_field();
void close_text_field();

// The modeless debug window, below the main window: a read-only text and one check
// box, both Shift-JIS. It lives until the user closes it (debug_window_open() then
// turns false) or close_debug_window. Headless it exists in memory only, with its
// check box off.
void open_debug_window(const std::string& title, const std::string& check_label);
bool debug_window_open();
void set_debug_window_text(const std::string& text);
std::string debug_window_text();
bool debug_window_checked();
void close_debug_window();

}  // namespace platform

}  // namespace tavorin

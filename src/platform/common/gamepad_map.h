// Gamepads: one table turns each controller button into the input of a key, a mouse
// button or a menu command, so that the engine sees a pad as a keyboard and a mouse.
//
// Both backends feed pad_button_changed (the desktop from SDL's game controllers, the
// headless one from `pad`/`padup` lines); the input it makes enters the message queue
// exactly where a real keyboard's and mouse's does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

namespace platform {

// The buttons of a game controller, named as SDL names them.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
constexpr int kPadButtonCount = 12;

// What a button stands for.
enum class PadAction {
  None,
  Click,         // the left mouse button at the pointer (advance, choose)
  SystemAction,  // the right mouse button (the system menu, or what the game made of it)
  HideWindow,    // the text window hidden until the next click, as the right-click erase does
  Lookback,      // the wheel turned away from the player
  Up,            // the arrow keys: the keyboard selection of buttons, choices and menus
  Down,
  Left,
  Right,
  Skip,        // Ctrl, held
  AutoMode,    // auto mode on, or off again
  MenuBar,     // the menu bar (in full screen it is shown at the top first)
  FullScreen,  // full screen on or off, as Alt+Enter
};

// The menu commands of the window procedure that no key reaches.
constexpr int kCommandHideWindow = 40061;
constexpr int kCommandAutoModeOnOff = 40062;

using PadMapping = std::array<PadAction, kPadButtonCount>;

// The mapping without a gamepad.ini.
PadMapping default_pad_mapping();
const char* pad_button_name(PadButton button);
std::optional<PadButton> pad_button_named(std::string_view name);
const char* pad_action_name(PadAction action);
std::optional<PadAction> pad_action_named(std::string_view name);

// gamepad.ini: `button = action` lines over the default mapping, `#` and `;` comments.
// A line it cannot use is skipped with a warning that names `file` and the line.
PadMapping read_pad_mapping(std::string_view text, const std::string& file,
                            std::vector<std::string>& warnings);
// Reads gamepad.ini from the game's data folder (warnings on stderr) and uses it from
// now on; without the file, the default mapping.
void load_pad_mapping();
void set_pad_mapping(const PadMapping& mapping);

// A button pressed or let go, through the mapping. Presses are dropped while the window
// is not in front, as a keyboard's would be.
void pad_button_changed(PadButton button, bool down);
// The left stick (SDL's axis values, -32768…32767, y growing downwards): past the dead
// zone it holds the arrow key of its direction.
void pad_stick_moved(int x, int y);
// Held arrows repeat like held keys; the backends call this at every input pump.
void pad_repeat_tick();
// Everything the pads hold is let go (a pad unplugged, the window closed).
void pad_release_all();
// Forgets what is held without letting it go (a fresh message queue).
void reset_pad_state();

}  // namespace platform

}  // namespace tavorin

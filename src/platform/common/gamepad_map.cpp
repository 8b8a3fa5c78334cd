// The gamepad mapping: the table of buttons and actions, and the input each action makes.
#include "platform/common/gamepad_map.h"

#include <strings.h>

#include "platform/clock.h"
#include "platform/common/backend.h"
#include "platform/common/message_state.h"

namespace tavorin {

namespace platform {

namespace {

struct ButtonRow {
  PadButton button;
  const char* name;  // SDL's name of the button
  PadAction action;  // what it does without a gamepad.ini
};
constexpr ButtonRow kButtons[kPadButtonCount] = {
    {PadButton::A, "a", PadAction::Click},
    {PadButton::B, "b", PadAction::SystemAction},
    {PadButton::X, "x", PadAction::HideWindow},
    {PadButton::Y, "y", PadAction::Lookback},
    {PadButton::Back, "back", PadAction::FullScreen},
    {PadButton::Start, "start", PadAction::MenuBar},
    {PadButton::LeftShoulder, "leftshoulder", PadAction::AutoMode},
    {PadButton::RightShoulder, "rightshoulder", PadAction::Skip},
    {PadButton::DpadUp, "dpup", PadAction::Up},
    {PadButton::DpadDown, "dpdown", PadAction::Down},
    {PadButton::DpadLeft, "dpleft", PadAction::Left},
    {PadButton::DpadRight, "dpright", PadAction::Right},
};

constexpr int kCommandToggleFullscreen = 40029;  // the Alt+Enter accelerator's command
constexpr int kWheelAway = 120;

// Actions that last while their button is held, and the key or mouse button they hold.
enum class Held { No, Key, LeftButton, RightButton };
struct ActionRow {
  PadAction action;
  const char* name;  // as gamepad.ini writes it
  Held held;
  int vk;
};
constexpr ActionRow kActions[] = {
    {PadAction::None, "none", Held::No, 0},
    {PadAction::Click, "click", Held::LeftButton, 0},
    {PadAction::SystemAction, "rightclick", Held::RightButton, 0},
    {PadAction::HideWindow, "hidewindow", Held::No, 0},
    {PadAction::Lookback, "lookback", Held::No, 0},
    {PadAction::Up, "up", Held::Key, VK_UP},
    {PadAction::Down, "down", Held::Key, VK_DOWN},
    {PadAction::Left, "left", Held::Key, VK_LEFT},
    {PadAction::Right, "right", Held::Key, VK_RIGHT},
    {PadAction::Skip, "skip", Held::Key, VK_CONTROL},
    {PadAction::AutoMode, "automode", Held::No, 0},
    {PadAction::MenuBar, "menubar", Held::No, 0},
    {PadAction::FullScreen, "fullscreen", Held::No, 0},
};
constexpr int kActionCount = sizeof kActions / sizeof kActions[0];

// Both tables are read by the enums' values.
constexpr bool tables_in_order() {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (static_cast<int>(kButtons[i].button) != i) return false;
  for (int i = 0; i < kActionCount; ++i)
    if (static_cast<int>(kActions[i].action) != i) return false;
  return true;
}
static_assert(tables_in_order());

const ActionRow& row_of(PadAction action) { return kActions[static_cast<int>(action)]; }

// A held arrow repeats like a key of the keyboard: after a pause, then steadily.
constexpr uint32_t kRepeatDelayMs = 400, kRepeatEveryMs = 100;
// The stick holds a direction past the first mark and lets it go inside the second,
// so that a stick resting near the mark does not chatter.
constexpr int kStickPress = 16000, kStickRelease = 8000;

struct PadState {
  PadMapping mapping = default_pad_mapping();
  std::array<PadAction, kPadButtonCount> pressed{};  // what each held button pressed
  std::array<bool, kPadButtonCount> down{};
  std::array<bool, 4> stick{};                     // Up, Down, Left, Right held by the stick
  std::array<bool, 4> stick_holds{};               // and holding its arrow (not taken by a menu)
  std::array<int, kActionCount> holders{};         // buttons and stick directions holding it
  std::array<uint32_t, kActionCount> repeat_at{};  // the next repeat of a held arrow
};
PadState pad;

void hold(PadAction action, bool down) {
  const ActionRow& row = row_of(action);
  switch (row.held) {
    case Held::Key:
      deliver_key(row.vk, down);
      break;
    case Held::LeftButton:
      deliver_button(MouseButton::Left, down);
      break;
    case Held::RightButton:
      deliver_button(MouseButton::Right, down);
      break;
    case Held::No:
      break;
  }
}

void press_once(PadAction action) {
  switch (action) {
    case PadAction::Lookback:
      deliver_wheel(kWheelAway);
      break;
    case PadAction::HideWindow:
      deliver_input(WM_COMMAND, kCommandHideWindow);
      break;
    case PadAction::AutoMode:
      deliver_input(WM_COMMAND, kCommandAutoModeOnOff);
      break;
    case PadAction::FullScreen:
      deliver_input(WM_COMMAND, kCommandToggleFullscreen);
      break;
    case PadAction::MenuBar:
      // Alt let go brings a hidden full-screen menu bar back; the desktop then opens it.
      deliver_key(VK_MENU, true);
      deliver_key(VK_MENU, false);
      backend().open_menu_bar();
      break;
    default:
      break;
  }
}

void action_changed(PadAction action, bool down) {
  if (action == PadAction::None) return;
  const int index = static_cast<int>(action);
  if (row_of(action).held == Held::No) {
    if (down) press_once(action);
    return;
  }
  int& holders = pad.holders[static_cast<size_t>(index)];
  if (down && holders++ == 0) {
    hold(action, true);
    pad.repeat_at[static_cast<size_t>(index)] = now_ms() + kRepeatDelayMs;
  } else if (!down && holders > 0 && --holders == 0) {
    hold(action, false);
  }
}

// A native menu or dialog that is open takes the press (and so its release) from the window.
bool native_window_takes(PadAction action) {
  return action != PadAction::None &&
         backend().pad_action_in_native_window(static_cast<int>(action));
}

void stick_direction(int direction, bool held) {
  const size_t index = static_cast<size_t>(direction);
  if (pad.stick[index] == held) return;
  pad.stick[index] = held;
  PadAction action = static_cast<PadAction>(static_cast<int>(PadAction::Up) + direction);
  if (held) pad.stick_holds[index] = !native_window_takes(action) && window_is_foreground();
  if (pad.stick_holds[index]) action_changed(action, held);
  if (!held) pad.stick_holds[index] = false;
}

// One axis: `negative` and `positive` are the directions of its two ends.
void stick_axis(int value, int negative, int positive) {
  bool neg = pad.stick[static_cast<size_t>(negative)],
       pos = pad.stick[static_cast<size_t>(positive)];
  stick_direction(negative, neg ? value < -kStickRelease : value < -kStickPress);
  stick_direction(positive, pos ? value > kStickRelease : value > kStickPress);
}

std::string trimmed(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

}  // namespace

PadMapping default_pad_mapping() {
  PadMapping mapping{};
  for (const auto& row : kButtons) mapping[static_cast<size_t>(row.button)] = row.action;
  return mapping;
}

const char* pad_button_name(PadButton button) { return kButtons[static_cast<int>(button)].name; }

std::optional<PadButton> pad_button_named(std::string_view name) {
  for (const auto& row : kButtons)
    if (name.size() == std::string_view(row.name).size() &&
        strncasecmp(name.data(), row.name, name.size()) == 0)
      return row.button;
  return std::nullopt;
}

const char* pad_action_name(PadAction action) { return row_of(action).name; }

std::optional<PadAction> pad_action_named(std::string_view name) {
  for (const auto& row : kActions)
    if (name.size() == std::string_view(row.name).size() &&
        strncasecmp(name.data(), row.name, name.size()) == 0)
      return row.action;
  return std::nullopt;
}

PadMapping read_pad_mapping(std::string_view text, const std::string& file,
                            std::vector<std::string>& warnings) {
  PadMapping mapping = default_pad_mapping();
  int number = 0;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(line.size() < text.size() ? line.size() + 1 : text.size());
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string content = trimmed(line);
    if (content.empty() || content[0] == '#' || content[0] == ';') continue;
    auto warn = [&](const std::string& why) {
      warnings.push_back(file + " line " + std::to_string(number) + ": " + why +
                         "; the line is skipped");
    };
    size_t equals = content.find('=');
    if (equals == std::string::npos) {
      warn("expected BUTTON = ACTION");
      continue;
    }
    std::string button_name = trimmed(std::string_view(content).substr(0, equals));
    std::string action_name = trimmed(std::string_view(content).substr(equals + 1));
    auto button = pad_button_named(button_name);
    auto action = pad_action_named(action_name);
    if (!button) {
      warn("unknown button \"" + button_name + "\"");
      continue;
    }
    if (!action) {
      warn("unknown action \"" + action_name + "\"");
      continue;
    }
    mapping[static_cast<size_t>(*button)] = *action;
  }
  return mapping;
}

void set_pad_mapping(const PadMapping& mapping) {
  pad_release_all();
  pad.mapping = mapping;
}

void pad_button_changed(PadButton button, bool down) {
  const size_t index = static_cast<size_t>(button);
  if (pad.down[index] == down) return;
  pad.down[index] = down;
  if (down) {
    PadAction action = pad.mapping[index];
    bool used = !native_window_takes(action) && window_is_foreground();
    pad.pressed[index] = used ? action : PadAction::None;
  }
  action_changed(pad.pressed[index], down);
}

void pad_stick_moved(int x, int y) {
  stick_axis(y, 0, 1);  // Up, Down
  stick_axis(x, 2, 3);  // Left, Right
}

void pad_repeat_tick() {
  for (int direction = 0; direction < 4; ++direction) {
    PadAction action = static_cast<PadAction>(static_cast<int>(PadAction::Up) + direction);
    const size_t index = static_cast<size_t>(action);
    if (pad.holders[index] == 0 || !time_reached(pad.repeat_at[index])) continue;
    deliver_key(row_of(action).vk, true);
    pad.repeat_at[index] = now_ms() + kRepeatEveryMs;
  }
}

void pad_release_all() {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (pad.down[static_cast<size_t>(i)]) pad_button_changed(static_cast<PadButton>(i), false);
  for (int direction = 0; direction < 4; ++direction) stick_direction(direction, false);
}

void reset_pad_state() {
  PadMapping mapping = pad.mapping;
  pad = PadState{};
  pad.mapping = mapping;
}

}  // namespace platform

}  // namespace tavorin

// Game controllers on the desktop through SDL2: plugged in and out at any time, their
// buttons and left stick handed to the gamepad mapping, and the menu bar worked with
// the pad while one of its menus is open.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/common/gamepad_map.h"
#include "platform/gtk/gamepad_test_pad.h"
#include "platform/gtk/gtk_backend.h"

namespace tavorin {

namespace platform {

namespace {

// A pad is looked at every few milliseconds: often enough that a press is never late,
// rarely enough that a busy loop of message pumps does not spend its time there.
constexpr uint32_t kPollEveryMs = 4;
// How long the menu bar may take to appear after the menu button asked for it.
constexpr uint32_t kMenuBarWaitMs = 1000;

struct Gamepads {
  bool started = false;
  std::vector<SDL_GameController*> open;
  uint32_t next_poll = 0;
  int stick_x = 0, stick_y = 0;
};
Gamepads pads;

void open_controller(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
  if (std::find(pads.open.begin(), pads.open.end(), controller) == pads.open.end())
    pads.open.push_back(controller);
  else
    SDL_GameControllerClose(controller);  // SDL counts opens; one is enough
}

void close_controller(SDL_JoystickID instance) {
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
  if (!controller) return;
  std::erase(pads.open, controller);
  SDL_GameControllerClose(controller);
  pad_release_all();  // nothing the unplugged pad held may stay held
}

void button_changed(Uint8 sdl_button, bool down) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdl_button));
  if (auto button = name ? pad_button_named(name) : std::nullopt) pad_button_changed(*button, down);
}

void axis_moved(Uint8 axis, Sint16 value) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    pads.stick_x = value;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    pads.stick_y = value;
  else
    return;
  pad_stick_moved(pads.stick_x, pads.stick_y);
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open_controller(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close_controller(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button_changed(e.cbutton.button, e.cbutton.state == SDL_PRESSED);
      break;
    case SDL_CONTROLLERAXISMOTION:
      axis_moved(e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

}  // namespace

void GtkBackend::start_gamepads() {
  if (pads.started) return;
  // The engine answers the stop signals itself; SDL must not take them over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL has no window of its own here: the focus test is the window's, in the mapping.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no pads, as without any
  pads.started = true;
  attach_test_pad_if_asked();
}

void GtkBackend::stop_gamepads() {
  if (!pads.started) return;
  pad_release_all();
  detach_test_pad();
  for (SDL_GameController* controller : pads.open) SDL_GameControllerClose(controller);
  pads.open.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pads = Gamepads{};
}

uint32_t GtkBackend::pad_wait_limit(uint32_t ms) const {
  return pads.open.empty() ? ms : std::min(ms, kPollEveryMs);
}

void GtkBackend::poll_gamepads() {
  if (menu_bar_asked_ && time_reached(menu_bar_deadline_)) menu_bar_asked_ = false;
  if (menu_bar_asked_) open_menu_bar_when_shown();
  if (!pads.started || !time_reached(pads.next_poll)) return;
  pads.next_poll = now_ms() + kPollEveryMs;
  feed_test_pad();
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  pad_repeat_tick();
}

void GtkBackend::open_menu_bar() {
  menu_bar_asked_ = true;
  menu_bar_deadline_ = now_ms() + kMenuBarWaitMs;
}

// The menu bar can appear only after the engine has handled the Alt that the button
// sent (in full screen it brings the hidden bar back); its first menu then opens with
// its first item selected, as the keyboard opens it through a mnemonic.
void GtkBackend::open_menu_bar_when_shown() {
  if (!menu_bar_ || !gtk_widget_get_mapped(menu_bar_)) return;
  menu_bar_asked_ = false;
  GList* rows = gtk_container_get_children(GTK_CONTAINER(menu_bar_));  // a bar too wide wraps
  GList* items = rows ? gtk_container_get_children(GTK_CONTAINER(rows->data)) : nullptr;
  if (items) gtk_widget_mnemonic_activate(GTK_WIDGET(items->data), FALSE);
  g_list_free(items);
  g_list_free(rows);
}

void GtkBackend::dialog_opened(GtkWidget* dialog) {
  dialogs_.push_back(dialog);
  // The engine does not pump while a dialog runs its own loop: the pads are polled here.
  if (pads.started && !dialog_poll_)
    dialog_poll_ = g_timeout_add(
        kPollEveryMs,
        [](gpointer) -> gboolean {
          gtk().poll_gamepads();
          return G_SOURCE_CONTINUE;
        },
        nullptr);
}

void GtkBackend::dialog_closed(GtkWidget* dialog) {
  std::erase(dialogs_, dialog);
  if (dialogs_.empty() && dialog_poll_) {
    g_source_remove(dialog_poll_);
    dialog_poll_ = 0;
  }
}

bool GtkBackend::pad_action_in_native_window(int action) {
  GtkWidget* grab = gtk_grab_get_current();
  if (grab && GTK_IS_MENU_SHELL(grab)) return pad_action_in_menu(grab, action);
  if (!dialogs_.empty()) return pad_action_in_dialog(dialogs_.back(), action);
  return false;
}

namespace {

// A key pressed and let go in a dialog, as the keyboard would: the focused widget takes
// it with its own bindings (arrows move in lists and sliders, Return activates, Escape
// closes the dialog).
void send_key(GtkWidget* toplevel, guint keyval, GdkModifierType state = GdkModifierType(0)) {
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!window) return;
  GdkDisplay* display = gtk_widget_get_display(toplevel);
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkDevice* keyboard = seat ? gdk_seat_get_keyboard(seat) : nullptr;
  GdkKeymapKey* keys = nullptr;
  gint key_count = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &key_count);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* e = gdk_event_new(type);
    e->key.window = GDK_WINDOW(g_object_ref(window));
    e->key.send_event = TRUE;
    e->key.time = GDK_CURRENT_TIME;
    e->key.state = state;
    e->key.keyval = keyval;
    if (key_count > 0) {
      e->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
      e->key.group = static_cast<guint8>(keys[0].group);
    }
    if (keyboard) gdk_event_set_device(e, keyboard);
    gtk_main_do_event(e);
    gdk_event_free(e);
  }
  g_free(keys);
}

}  // namespace

// In a dialog the arrows move in the focused widget, or, across a slider, to the next or
// previous widget; the click is Return, and the system and menu buttons close it as
// Escape does. The other buttons do nothing there.
bool GtkBackend::pad_action_in_dialog(GtkWidget* dialog, int action) {
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
  bool across = false;
  auto arrow = [&](guint keyval, GtkOrientation along) {
    across = focus && GTK_IS_RANGE(focus) &&
             gtk_orientable_get_orientation(GTK_ORIENTABLE(focus)) != along;
    return keyval;
  };
  guint keyval = 0;
  bool backwards = false;
  switch (static_cast<PadAction>(action)) {
    case PadAction::Up:
      keyval = arrow(GDK_KEY_Up, GTK_ORIENTATION_VERTICAL);
      backwards = true;
      break;
    case PadAction::Down:
      keyval = arrow(GDK_KEY_Down, GTK_ORIENTATION_VERTICAL);
      break;
    case PadAction::Left:
      keyval = arrow(GDK_KEY_Left, GTK_ORIENTATION_HORIZONTAL);
      backwards = true;
      break;
    case PadAction::Right:
      keyval = arrow(GDK_KEY_Right, GTK_ORIENTATION_HORIZONTAL);
      break;
    case PadAction::Click:
      keyval = GDK_KEY_Return;
      break;
    case PadAction::SystemAction:
    case PadAction::MenuBar:
      keyval = GDK_KEY_Escape;
      break;
    default:
      return true;
  }
  if (across)
    send_key(dialog, backwards ? GDK_KEY_ISO_Left_Tab : GDK_KEY_Tab,
             backwards ? GDK_SHIFT_MASK : GdkModifierType(0));
  else
    send_key(dialog, keyval);
  return true;
}

// The open menu is the one that holds the grab (the bar itself when an item without a
// menu is selected there); the pad's arrows move as the keyboard's do, its click chooses,
// and its system and menu buttons close it.
bool GtkBackend::pad_action_in_menu(GtkWidget* grab, int action) {
  const bool bar = GTK_IS_MENU_BAR(grab);
  auto move = [grab](GtkMenuDirectionType direction) {
    g_signal_emit_by_name(grab, "move-current", direction);
  };
  switch (static_cast<PadAction>(action)) {
    case PadAction::Up:
      move(bar ? GTK_MENU_DIR_PARENT : GTK_MENU_DIR_PREV);
      break;
    case PadAction::Down:
      move(bar ? GTK_MENU_DIR_CHILD : GTK_MENU_DIR_NEXT);
      break;
    case PadAction::Left:
      move(bar ? GTK_MENU_DIR_PREV : GTK_MENU_DIR_PARENT);
      break;
    case PadAction::Right:
      move(bar ? GTK_MENU_DIR_NEXT : GTK_MENU_DIR_CHILD);
      break;
    case PadAction::Click:
      g_signal_emit_by_name(grab, "activate-current", TRUE);
      break;
    case PadAction::SystemAction:
    case PadAction::MenuBar:
      g_signal_emit_by_name(grab, "cancel");
      break;
    default:
      break;  // the other buttons wait until the menu is closed
  }
  return true;
}

}  // namespace platform

}  // namespace tavorin

// The system menu: what a right click does (erase the window, the lookback, a script
// subroutine, or the menu of system actions drawn in the game screen), and the system
// actions that `systemcall` starts too.
#include "interaction/system_menu.h"

#include <cstdio>

#include "engine/control_flow.h"
#include "engine/engine_text.h"
#include "engine/errors.h"
#include "engine/interpreter.h"
#include "engine/menu_command_ids.h"
#include "engine/program.h"
#include "engine/script_image.h"
#include "graphics/effects.h"
#include "graphics/plugin_host.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"
#include "graphics/surface.h"
#include "interaction/choices.h"
#include "interaction/input.h"
#include "interaction/wait_trace.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "text/layout.h"
#include "text/lookback.h"
#include "text/text_window.h"

namespace tavorin {

// Runs the system actions, whether a right click or a script asked for them. system_menu guards
// the entry, run_menu decides by the right-click mode, and run_action carries out the chosen
// action. The menu draws on the text layers, so run_menu first saves the page; an action that lets
// the script go on with its text has to put it back, while a load, a reset or the end leaves it.
// menu_running and menu_mode are set around the whole run.
SystemMenuSettings system_menu_settings;

using platform::own_text;
using platform::sjis;

namespace {

// A mode without a name here, such as 1, brings up the list of menu items in run_menu.
constexpr int kModeNothing = -2, kModeLookback = -1, kModeErase = 0, kModeSubroutine = 2;
constexpr int kDeepestCall = 999;

const char* action_name(int action) {
  // The order has to follow the ACTION_ values, which index it. Numbers outside it are traced as
  // "clear", matching the default case of run_action.
  static const char* const kNames[] = {"lookback",  "windowerase", "load",    "save",
                                       "reset",     "skip",        "savedlg", "loaddlg",
                                       "lookback2", "resetdlg",    "end"};
  return action >= 0 && action <= ACTION_END ? kNames[action] : "clear";
}

void trace_action(const char* name) { platform::TraceEvent("menu_action").utf8("action", name); }

// The text of the page, kept aside while the menu draws over the text layers.
struct PageText {
  Dib layer;
  std::vector<uint8_t> coverage;
  WrittenBounds written;
};

// Pixels, coverage and written bounds describe the same text, so they are taken and put back
// together.
PageText save_page() {
  return {screen.TextLayerSurface.dib, screen.TextCoverage, screen.TextWritten};
}

void restore_page(const PageText& page) {
  screen.TextLayerSurface.dib = page.layer;
  screen.TextCoverage = page.coverage;
  screen.TextWritten = page.written;
}

void clear_text_layers() {
  Surface& layer = screen.TextLayerSurface;
  surface_fill(layer, 0, 0, layer.dib.width, layer.dib.height, 0);
  std::fill(screen.TextCoverage.begin(), screen.TextCoverage.end(), 0);
  screen.TextWritten.clear();
  // What the menu had drawn is gone with the layer, so the backdrop no longer counts as drawn.
  menu_backdrop_drawn = false;
}

void refresh_at_once() {
  compose_scene(nullptr);
  // A duration of 0 and no mask show the scene without the text window's own effect.
  run_effect(1, 0, std::string(), nullptr);
}

void restore_and_refresh(const PageText& page) {
  restore_page(page);
  refresh_at_once();
}

void show_with_window_effect() {
  const TextWindow& w = text_window;
  compose_scene(nullptr);
  run_effect(w.effect_no, w.effect_ms, w.effect_mask, nullptr);
}

void set_chips_visible(int flag) {
  for (int chip : text_settings.WindowChips) set_sprite_visible(chip, flag);
}

// The window is hidden until a click, Space or Escape.
void erase_window_until_click() {
  if (!text_window.shown) return;
  scene.WindowInScene = false;
  set_chips_visible(0);
  // Set for the composition that hides the window and cleared again before the wait, so the later
  // one that brings it back is an ordinary one.
  scene.window_erase_composition = true;
  show_with_window_effect();
  scene.window_erase_composition = false;
  // Clicks made while the effect ran would bring the window straight back.
  discard_click_messages();
  if (program.reset_requested) return;
  // The right click that asked for this may still be set and would end the loop below.
  input.right_click = false;
  trace_wait_start("windowerase");
  platform::player_wait_begins(platform::PlayerWait::Click);
  const char* result = "click";
  for (;;) {
    bool handled = platform::pump_messages() != 0;
    if (handled && (input.left_click || input.right_click || input.hide_window_asked)) break;
    if (platform::key_down(platform::VK_SPACE) || platform::key_down(platform::VK_ESCAPE)) {
      result = "key";
      break;
    }
    if (!platform::window_exists()) break;
    animate_pictures();
    if (program.reset_requested) {
      // The reset path leaves the function here, so it has to close the wait and its trace itself.
      platform::player_wait_ends();
      trace_wait_end("windowerase", "reset");
      return;
    }
  }
  platform::player_wait_ends();
  trace_wait_end("windowerase", result);
  // The press that brings the window back must not also act on the wait that follows.
  wait_for_key_release(platform::VK_SPACE);
  wait_for_key_release(platform::VK_ESCAPE);
  input.left_click = input.right_click = input.hide_window_asked = false;
  scene.WindowInScene = true;
  discard_click_messages();
  set_chips_visible(1);
  show_with_window_effect();
}

// Done leaves run_menu; MenuAgain shows the item list once more.
enum class After { Done, MenuAgain };

std::string with_slot_name(const char* format, const std::string& name) {
  std::string text = own_text(format);
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// The media stop now, but the run is reset later by whoever sees the flag, such as
// after_plain_click, when the menu and its wait have returned.
void reset_from_menu() {
  stop_all_media(true);
  interp.menu_reset_requested = true;
}

// Alternates between slot list and question: a no or a cancelled question goes back to the list.
// Cancelling the list, a yes or a reset ends it.
After save_or_load(bool saving, bool right_click, const PageText& page) {
  // confirm_prompt puts the window into the scene, so its former state is kept for a script call
  // whose list is cancelled.
  const bool window_in_scene = scene.WindowInScene;
  for (;;) {
    clear_text_layers();
    auto slot = slot_menu(saving);
    if (!slot) {
      if (!right_click) scene.WindowInScene = window_in_scene;
      if (!program.reset_requested) restore_and_refresh(page);
      return After::Done;
    }
    clear_text_layers();
    int answer = confirm_prompt(
        with_slot_name(saving ? platform::translatable("%sにセーブします。よろしいですか？")
                              : platform::translatable("%sをロードします。よろしいですか？"),
                       slot->name));
    if (answer == 1) {
      if (saving) {
        // The list counts from 0 and the slots from 1.
        input_hooks.save_slot(slot->index + 1);
        restore_and_refresh(page);
      } else if (input_hooks.load_slot(slot->index + 1)) {
        // The waiting text belongs to the game just left, so it is abandoned and the old page
        // stays away. After a failed load the page returns and the script goes on.
        menu_flags.abort_text = true;
      } else {
        restore_and_refresh(page);
      }
      return After::Done;
    }
    if (program.reset_requested) return After::Done;
  }
}

After ask_then(const char* question, bool right_click, const PageText& page, void (*yes)()) {
  clear_text_layers();
  int answer = confirm_prompt(own_text(question));
  if (answer == 1) {
    yes();
    return After::Done;
  }
  if (program.reset_requested) return After::Done;
  // From the right-click menu a no returns to the item list. A script call has no list to return
  // to, so its page is restored instead.
  if (right_click) return After::MenuAgain;
  restore_and_refresh(page);
  return After::Done;
}

void end_the_game() {
  // The plugins are finalised first; the posted message ends the game when the pump handles it.
  finalize_layer_plugins();
  platform::post_message(platform::WM_DESTROY);
}

// The save and load dialogs: the slots in a list, each with the picture of its screen;
// OK does what the slot menu's yes does.
void slot_dialog(bool saving, const PageText& page) {
  std::vector<std::string> lines, pictures;
  std::vector<bool> exists;
  for (int i = 1; i <= input_hooks.slot_count(); ++i) {
    bool there = false;
    lines.push_back(slot_line(i, input_hooks.slot_count(), there));
    exists.push_back(there);
    // A picture left without its save belongs to no game.
    pictures.push_back(there ? input_hooks.slot_picture(i) : std::string());
  }
  auto chosen = platform::list_dialog(own_text(saving ? platform::translatable("セーブメニュー")
                                                      : platform::translatable("ロードメニュー")),
                                      lines, 0, pictures);
  if (chosen && saving) {
    input_hooks.save_slot(*chosen + 1);
  } else if (chosen && exists[static_cast<size_t>(*chosen)] && input_hooks.load_slot(*chosen + 1)) {
    // Just a successful load skips the restore below; a cancel, an empty slot, a failed load and a
    // save go through it.
    menu_flags.abort_text = true;
    return;
  }
  restore_and_refresh(page);
}

After run_action(int action, bool right_click, const PageText& page) {
  switch (action) {
    case ACTION_LOOKBACK: {
      // The item list was drawn over the page, so the text has to be back before the lookback
      // opens; a script call has not touched the layers.
      if (right_click) restore_page(page);
      refresh_at_once();
      int shown = open_lookback();
      if (right_click && shown == 0) refresh_at_once();
      return After::Done;
    }
    case ACTION_WINDOW_ERASE:
      // run_menu marked the window as not shown, and erase_window_until_click returns at once in
      // that state, so a script call has to mark it shown first.
      if (right_click)
        restore_page(page);
      else
        text_window.shown = true;
      erase_window_until_click();
      return After::Done;
    case ACTION_LOAD:
    case ACTION_SAVE:
      return save_or_load(action == ACTION_SAVE, right_click, page);
    case ACTION_RESET:
      return ask_then(platform::translatable("リセットします。よろしいですか？"), right_click, page,
                      reset_from_menu);
    case ACTION_SKIP:
      // Posted rather than done here, so skipping starts when a later pump handles it, with the
      // page already back.
      platform::post_message(platform::WM_COMMAND, CMD_SKIP);
      restore_and_refresh(page);
      return After::Done;
    case ACTION_SAVE_DIALOG:
    case ACTION_LOAD_DIALOG:
      slot_dialog(action == ACTION_SAVE_DIALOG, page);
      return After::Done;
    case ACTION_RESET_DIALOG:
      // A no restores the page and leaves the menu, even after a right click, unlike the reset
      // question drawn in the game screen.
      if (platform::message_box(
              own_text("タイトルに戻る"), own_text("タイトルに戻ります。よろしいですか？"),
              platform::BoxButtons::YesNo, platform::BoxIcon::Question) == platform::BoxAnswer::Yes)
        reset_from_menu();
      else
        restore_and_refresh(page);
      return After::Done;
    case ACTION_END:
      return ask_then(platform::translatable("終了します。よろしいですか？"), right_click, page,
                      end_the_game);
    default:
      clear_text_page();
      scene.WindowInScene = false;
      text_window.shown = false;
      return After::Done;
  }
}

ChoiceLook menu_look() {
  const SystemMenuSettings& m = system_menu_settings;
  ChoiceLook look;
  look.color_on = m.color_selected;
  look.color_off = m.color_unselected;
  look.voice_open = m.voice_entry;
  look.voice_over = m.voice_over;
  look.voice_click = m.voice_click;
  look.voice_cancel = m.voice_cancel;
  return look;
}

void run_subroutine() {
  // A depth of 999 still passes and 1000 is reported.
  if (calls.depth > kDeepestCall)
    report_error(platform::sjis("スタックエラー"),
                 platform::sjis("rgosub処理のせいでスタックが溢れました。"));
  trace_action("rgosub");
  calls.rgosub_pending = true;
  // The current position is pushed before the jump so that the subroutine returns to where the
  // script was waiting.
  push_return(script.ScriptPos, platform::sjis("rgosub処理のせいでスタックが溢れました。").c_str());
  jump_to_label(system_menu_settings.rgosub_label);
}

void run_menu(int action) {
  const int mode = menu_flags.rclick_mode;
  const bool right_click = action == kRightClick;
  if (mode == kModeSubroutine) {
    if (right_click) run_subroutine();
    return;
  }
  if (mode == kModeLookback) {
    trace_action("lookback");
    open_lookback();
    return;
  }
  // Mode 0 is also the default, so a script's action has to get past this test to reach
  // run_action.
  if (mode == kModeErase && right_click) {
    trace_action("windowerase");
    erase_window_until_click();
    return;
  }
  // Taken before anything is drawn, since the menu clears the text layers.
  PageText page = save_page();
  text_window.shown = false;
  for (;;) {
    int chosen = action;
    if (right_click) {
      clear_text_layers();
      std::vector<std::string> labels;
      for (const MenuItem& item : system_menu_settings.MenuItems) labels.push_back(item.label);
      int row = select_menu_choice(labels, menu_look());
      if (program.reset_requested) return;
      if (row < 0) {
        trace_action("cancel");
        restore_and_refresh(page);
        return;
      }
      chosen = system_menu_settings.MenuItems[static_cast<size_t>(row)].action;
    }
    trace_action(action_name(chosen));
    // MenuAgain comes back just for right clicks, so a script call goes through this loop once.
    if (run_action(chosen, right_click, page) == After::Done) return;
  }
}

}  // namespace

void system_menu(int action) {
  SystemMenuSettings& m = system_menu_settings;
  // These two conditions hold back right clicks alone; actions asked for by a script pass.
  if (action == kRightClick &&
      (menu_flags.rclick_mode == kModeNothing || !menu_flags.rclick_enabled))
    return;
  // The menu's own waits pump messages, which could ask for the menu again while it is open.
  if (m.menu_running) return;
  m.menu_running = true;
  text_settings.menu_mode = true;
  run_menu(action);
  text_settings.menu_mode = false;
  m.menu_running = false;
}

void hide_window_on_request() {
  SystemMenuSettings& m = system_menu_settings;
  // Cleared even when the request is refused, or it would linger and end a later window erase at
  // once.
  input.hide_window_asked = false;
  if (menu_flags.rclick_mode == kModeNothing || !menu_flags.rclick_enabled || m.menu_running)
    return;
  m.menu_running = true;
  text_settings.menu_mode = true;
  trace_action("windowerase");
  erase_window_until_click();
  text_settings.menu_mode = false;
  m.menu_running = false;
}

void system_menu_pass_defaults() {
  SystemMenuSettings& m = system_menu_settings;
  // The yes and no voices outlast the pass, as do bold and shadow of the menu font below; the
  // other settings go back to their defaults.
  std::string yes = m.voice_yes, no = m.voice_no;
  m = SystemMenuSettings{};
  m.voice_yes = yes;
  m.voice_no = no;
  m.save_title = own_text("＜セーブ＞");
  m.load_title = own_text("＜ロード＞");
  m.slot_word = own_text("しおり");
  menu_flags.rclick_mode = 0;
  int bold = menu_text_style.bold, shadow = menu_text_style.shadow;
  menu_text_style = MenuTextStyle{};
  menu_text_style.bold = bold;
  menu_text_style.shadow = shadow;
}

// Clears the guards in case the last run ended inside a menu; the items, colours and voices stay.
void system_menu_run_reset() {
  menu_flags.rclick_enabled = 1;
  system_menu_settings.menu_running = false;
  text_settings.menu_mode = false;
}

}  // namespace tavorin

// What the interaction layer brings at start-up: its commands, and its answers to the
// layers below it.
#include "interaction/interaction_layer.h"

#include "engine/engine_hooks.h"
#include "graphics/graphics_hooks.h"
#include "interaction/buttons.h"
#include "interaction/input.h"
#include "interaction/interaction_commands.h"
#include "interaction/printer_waits.h"
#include "interaction/system_menu.h"
#include "sound/sound.h"
#include "text/printer.h"

namespace tavorin {

// Ties the layers together at start-up: one call registers six groups of commands, then fills the
// hooks through which the engine, graphics, printer and sound call back into the waits and read
// the live input state.
InputHooks input_hooks;

void connect_interaction_layer() {
  register_input_commands();
  register_program_wait_commands();
  register_button_commands();
  register_choice_commands();
  register_system_menu_commands();
  register_dialog_commands();
  engine_hooks.traps_armed = traps_armed;
  engine_hooks.check_traps = check_set_traps;
  // Unread text ends skip mode but leaves auto mode as it is.
  engine_hooks.unread_text_reached = [] { input.skip_mode = false; };
  graphics_hooks.effects_skipping = [] { return input.skip_mode || skip_key_down(); };
  // The address stays good across engine passes, because interaction_pass_defaults assigns into
  // the same `input` object.
  graphics_hooks.return_value = [] { return &input.return_value; };
  graphics_hooks.button_picture = [] { return &buttons.button_sheet; };
  printer_hooks.text_starts = text_starts;
  printer_hooks.skip_mode = [] { return input.skip_mode; };
  // Unlike the effects hook, which joins the two, the printer gets skip mode and the held key
  // separately.
  printer_hooks.skip_key_down = skip_key_down;
  printer_hooks.click_wait = click_wait_after_text;
  printer_hooks.timed_wait = timed_wait;
  printer_hooks.pause_ended_by_player = pause_ended_by_player;
  sound_hooks.skip_mode = [] { return input.skip_mode; };
  sound_hooks.skip_key_down = skip_key_down;
}

}  // namespace tavorin

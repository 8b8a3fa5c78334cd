// Buttons: the button table, its settings, and the waits that let the player choose one.
#pragma once

#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tavorin {

// Every kind is stored as it is: the fields of one kind never stand for another.
enum class ButtonKind { Image, Sprite, ExtendedSprite, Text };

struct ButtonEntry {
  // The engine's state, under its established names.
  int value = 0;  // what the wait returns when this button is chosen
  int x = 0, y = 0, w = 0, h = 0;
  int x2 = 0, y2 = 0;        // x + w - 1, y + h - 1 (inclusive)
  int src_x = 0, src_y = 0;  // image buttons: the highlight's corner in the button sheet
  std::string ex_text;       // extended sprite buttons: the string applied when highlighted

  // Kept by this implementation alone:
  ButtonKind kind = ButtonKind::Image;
  int target = 0;  // the sprite of sprite buttons; the csel text of text buttons
};

constexpr int kButtonTableRoom = 512;  // the append that fills it is the overflow error

struct ButtonSettings {
  // The engine's state, under its established names.
  std::vector<ButtonEntry> ButtonTable;
  Surface button_sheet;
  std::string button_sheet_image;  // the image string btndef loaded it from
  std::string exbtn_default;
  int mask_value = -1;  // only buttons whose value is greater take part in hovering
  int hover_lo = -1, hover_hi = -1;
  int btn_area = 0;  // > 0: the pointer above this y ends the wait; < 0: below -btn_area
  bool btn_down = false;
  bool transparent_hit = false;
  int btn_time = -1;  // ms; -1 = no time-out
  bool btn_time_voice = false;
  bool esc_out = false;
  int esc_out_x = 0, esc_out_y = 0;
  bool getpageup = false, getpage = false, getinsert = false, getzxc = false;
  bool getcursor = false, getfunction = false, gettab = false, getenter = false;
  bool getskipoff = false, spclclk = false;
  int btn_timer_result = 0;
  bool no_window_erase = false;
};
extern ButtonSettings buttons;

// btndef: the table and the settings back to their start values, except what btndef
// keeps (no_window_erase, btn_time_voice) and the sheet, which the command replaces.
void reset_button_table();
// Appends an entry; the one that fills the table ends the run with the overflow error.
void append_button(const ButtonEntry& entry);
// The entry the pointer at (x, y) is over, or -1: the last one that takes part.
int hovered_button(int x, int y);
// Where the keyboard and --auto put the pointer on entry `index`: its corner, or the
// first opaque pixel of a sprite button's cell under transbtn.
void button_target_point(int index, int& x, int& y);
// Whether the keyboard can move the pointer onto the entry: on the screen, taking part.
bool button_reachable(int index);

// The highlight of one entry switched on or off; sprite changes are only marked.
void set_button_highlight(int index, bool on);
// Shows every sprite button in its first cell and draws every text button in the
// normal colour, as a wait starts. True when text buttons were drawn.
bool show_buttons_at_rest();
// Shows what the highlights marked in the scene, at once.
void show_marked_changes();

// Applies an extended-button string (C, P, M and S items); sprite changes are marked.
void apply_extended_button_string(const std::string& text);

// How a button wait treats skip and auto mode, the text window and the page.
enum class ButtonWaitMode { Normal, Text, Choice };
// The button wait: the chosen value, or the negative code of a key, the wheel, the
// right click, the time-out or the area line.
int button_wait(ButtonWaitMode mode);
// The text-link wait over the links the printer recorded on the page: a link's id, 0
// for a click beside every link, -1 for the right click.
int text_link_wait();

void buttons_pass_defaults();

}  // namespace tavorin

// The command numbers of the menu bar's items. Any layer may post one as WM_COMMAND, as
// the player's choice of that item; the shell's window procedure carries it out.
#pragma once

namespace tavorin {

enum MenuCommand : int {
  CMD_END = 40001,
  CMD_FULLSCREEN = 40002,
  CMD_WINDOW = 40003,
  CMD_FONT_DEFAULT = 40004,
  CMD_VERSION = 40005,
  CMD_SKIP = 40006,
  CMD_CLICK_PAGE = 40007,
  CMD_CLICK_DEFAULT = 40008,
  CMD_TEXT_SLOW = 40014,
  CMD_TEXT_MIDDLE = 40015,
  CMD_TEXT_FAST = 40016,
  CMD_WAVE_ON = 40017,
  CMD_WAVE_OFF = 40018,
  CMD_AUTOMODE = 40019,
  CMD_CD_DRIVE = 40020,
  CMD_CD_ON = 40021,
  CMD_CD_OFF = 40022,
  CMD_VOLUME = 40024,
  CMD_KIDOKU_ON = 40025,
  CMD_KIDOKU_OFF = 40026,
  CMD_RESET = 40028,
  CMD_TOGGLE_FULLSCREEN = 40029,
  CMD_TEXT_SPEED = 40030,
  CMD_AUTO_SPEED = 40031,
  // The window's scale (the 画面 menu's items after the two above).
  CMD_SCALE_1 = 40041,
  CMD_SCALE_2 = 40042,
  CMD_SCALE_3 = 40043,
  CMD_SCALE_FIT = 40044,
  // Text out (the 表示形式 menu's items after the two above): each finished page to the
  // clipboard, and ruby with its reading or the base alone.
  CMD_TEXT_TO_CLIPBOARD = 40051,
  CMD_TEXT_OUT_READINGS = 40052,
  // What a gamepad's buttons do that no key does: hide the text window as the right-click
  // erase does, and switch auto mode on or off.
  CMD_HIDE_WINDOW = 40061,
  CMD_AUTOMODE_ON_OFF = 40062,
};

}  // namespace tavorin

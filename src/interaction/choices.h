// Choices: texts in the text window of which the player picks one, and the choice
// display that the system menu also shows its items with.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

struct ChoiceSettings {
  // The engine's state, under its established names.
  std::vector<std::string> ChoiceTexts;   // of the current select, selgosub or selnum
  std::vector<std::string> ChoiceLabels;  // of the current select or selgosub
  std::vector<std::string> CustomChoiceTexts;
  int custom_choice_count = 0;
  int choice_color_on = 0xFFFFFF, choice_color_off = 0xAAAAAA;  // 0xRRGGBB
  std::string choice_voice_open, choice_voice_over, choice_voice_click;

  // Kept by this implementation alone:
  std::vector<std::string> custom_choice_labels;  // of the last csel, kept until the next one
};
extern ChoiceSettings choices;

// The colours and sounds of one display; the choices' own, or the system menu's.
struct ChoiceLook {
  int color_on = 0xFFFFFF, color_off = 0xAAAAAA;
  std::string voice_open, voice_over, voice_click;
  std::string voice_cancel;  // menu mode only
};

// The choice display at the text cursor (column, line of the page): the index of the
// chosen text; -1 when the system menu ended it (its subroutine, its reset, a load);
// 0 when a reset request ended it.
int select_choice(const std::vector<std::string>& texts, int column, int line);
// The same display in menu mode, for the system menu (text_settings.menu_mode set by the
// caller): the texts centred on the tinted screen in the menu font, no wheel, no
// animation; a right click or Escape plays the cancel sound and gives -1.
int select_menu_choice(const std::vector<std::string>& texts, const ChoiceLook& look);

void choices_pass_defaults();

}  // namespace tavorin

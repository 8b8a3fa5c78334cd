// The window's scale: the menu's scale items, the command line and the game's settings.
#include "shell/window_scale.h"

#include <algorithm>

#include "engine/menu_command_ids.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "shell/options.h"

namespace tavorin {

namespace {

constexpr const char* kSettingKey = "scale";

struct ScaleItem {
  int command;
  int scale;
  const char* text;  // in the settings file and on the command line
};
// One table serves three lookups: command to scale, text to scale, and scale to check mark.
constexpr ScaleItem kScaleItems[] = {
    {CMD_SCALE_1, 1, "1"},
    {CMD_SCALE_2, 2, "2"},
    {CMD_SCALE_3, 3, "3"},
    {CMD_SCALE_FIT, platform::kScaleToFit, "fit"},
};

void use_scale(int scale) {
  platform::set_window_scale(scale);
  // Every item is set or cleared, so scale 2 ticks CMD_SCALE_2 and unticks the rest. The menu must
  // already be built.
  for (const ScaleItem& item : kScaleItems)
    platform::menu_check(app.menu, item.command, item.scale == scale);
}

}  // namespace

std::optional<int> parse_window_scale(const std::string& text) {
  for (const ScaleItem& item : kScaleItems)
    if (text == item.text) return item.scale;
  return std::nullopt;
}

void apply_start_scale() {
  std::optional<int> scale = start_options.scale;
  // A stored text outside the table counts as no choice.
  if (!scale) scale = parse_window_scale(platform::game_setting(kSettingKey));
  // A desktop scale of 4 becomes 3, and 0 becomes 1.
  if (!scale) scale = std::clamp(platform::desktop_scale(), 1, 3);
  use_scale(*scale);
}

void choose_window_scale(int command) {
  for (const ScaleItem& item : kScaleItems) {
    if (item.command != command) continue;
    use_scale(item.scale);
    // Only a menu choice is stored, so --scale leaves the kept setting alone.
    platform::remember_game_setting(kSettingKey, item.text);
  }
}

}  // namespace tavorin

// What the pictures ask of the layers above them. The text and interaction layers fill
// these in at start-up (connect_layers); until then each does nothing.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

struct Surface;
struct InclusiveRect;

// The text of a `:s` sprite tag, as the image loader parsed it.
struct StringImageRequest {
  std::string text;          // Shift-JIS
  std::vector<int> colours;  // 0xRRGGBB each, at most 11
  bool explicit_metrics = false;
  int cell_width = 0, cell_height = 0, spacing = 0;
  int style = 0;  // 0 antialiased, 1 plain, 2 outlined
  // The spfont settings when spfont has been used: face and metrics of text sprites.
  bool spfont_set = false;
  std::string spfont_face;
  int spfont_width = 0, spfont_height = 0, spfont_pitch = 0;
  bool spfont_bold = false, spfont_shadow = false;
};

struct GraphicsHooks {
  // The text window: drawn into `destination` over `area` (inclusive) by the scene
  // composition; taken off the screen before a scene change (`force_erase` turns erasing
  // on for the call); whether ld, cl and tal leave it standing; its frame picture, which
  // `spreload -1` reloads.
  void (*compose_text_window)(Surface& destination,
                              const InclusiveRect& area) = [](Surface&, const InclusiveRect&) {};
  void (*hide_window_for_change)(bool force_erase) = [](bool) {};
  bool (*window_erase_keeps_standing)() = [] { return false; };
  Surface* (*window_frame_image)() = []() -> Surface* { return nullptr; };
  // The picture of a `:s` tag into `target`: per colour, the text on black and its mask
  // side by side.
  void (*render_string_image)(Surface& target, const StringImageRequest& request) =
      [](Surface&, const StringImageRequest&) {};
  // Effects are shortened while this holds: skip mode, or the skip key held.
  bool (*effects_skipping)() = [] { return false; };
  // The button picture that `blt` stretches onto the window.
  Surface* (*button_picture)() = []() -> Surface* { return nullptr; };
  // For the plug-ins: the numeric return register (kept with the input state; null: the
  // plug-in host keeps its own), the chosen text face, and a face's position in the font
  // menu (−1 when it is not there).
  int* (*return_value)() = []() -> int* { return nullptr; };
  std::string (*chosen_face)() = [] { return std::string(); };
  int (*font_menu_index)(const std::string& face) = [](const std::string&) { return -1; };
};
extern GraphicsHooks graphics_hooks;

}  // namespace tavorin

// The image-string parser: filter block, tag with its cell part, and the file name or
// text. Pure: it reports what it found and leaves loading and error boxes to the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

enum class ImageStringError {
  None,
  Tag,           // a malformed filter block or tag
  Colour,        // a `#` not followed by six hexadecimal digits
  SpriteColour,  // `:s` without a colour
};

struct ImageFilters {
  int brightness = -1;                  // −1 = not given
  int red = -1, green = -1, blue = -1;  // the RGB factors; −1 = not given
};

struct ImageTag {
  bool layer_placeholder = false;  // `*…`: drawn by a layer plug-in, nothing is loaded
  ImageFilters filters;
  bool has_tag = false;
  bool mode_given = false;  // a known mode letter was read
  int trans_mode = 0;
  int key_red = 0, key_green = 0, key_blue = 0;
  int key_index = 0;
  bool has_mask = false;
  std::string mask_file;
  bool cell_part = false;  // the parser looked at a cell part (the animation clock starts)
  int cell_count = 1;
  int cell_time = 0;
  std::vector<int> cell_times;
  int anim_mode = 0;

  bool text_sprite = false;
  bool sprite_size = false;  // `/w,h,spacing[,extra];` given
  int sprite_width = 0, sprite_height = 0, sprite_spacing = 0, sprite_extra = 0;
  std::vector<int> sprite_colours;  // 0xRRGGBB, one to 11
  int sprite_variable = -1;         // `$n` text: string variable n; −1 = literal text

  std::string file_name;  // or the sprite's text
};

struct ImageStringParse {
  ImageTag tag;
  ImageStringError error = ImageStringError::None;
};

// Parses `text`; `default_mode` is the mode before the tag is read.
ImageStringParse parse_image_string(std::string_view text, int default_mode);

}  // namespace tavorin

// Image loading: an image string (filters, tag, file name or text) turned into a picture
// in a surface, and the load settings of the define block.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

struct Surface;

// The `spfont` settings for text sprites without a size of their own.
struct SpriteFont {
  std::string face;
  int width = -1;  // −1: not set, the text window's font applies
  int height = 0;
  int advance_x = 0, advance_y = 0;
  int bold = 0, shadow = 0;
};

struct PictureSettings {
  int DefaultTransMode = 0;  // TRANS_LEFT_TOP
  bool NoLoadError = false;
  bool JpegMode = false;
  // Start-up, game reset and game load set it around their loads: a picture that
  // cannot be found becomes a 2 × 2 black picture.
  bool MissingFileDummy = false;
  std::vector<std::string> SpiPlugins;  // "plugin.dll|ext", at most 50
  SpriteFont sprite_font;
};
extern PictureSettings pictures;

// Loads the picture the image string names into `target`; on return the surface holds
// the picture, or a silent case left it without one (noloaderror, a picture named again),
// or an error box has ended the run. Retries with a jpg name under `jpegmode`.
void load_image(Surface& target, const std::string& image_string);
// Loads an image string (with its tag) into `target`; false leaves it without a picture.
// `missing_is_dummy` turns a missing file into the small dummy picture, not an error.
bool load_image_into(Surface& target, const std::string& image, bool missing_is_dummy);
// One attempt of load_image, without the jpegmode retry.
void parse_and_load(Surface& target, const std::string& image_string);

}  // namespace tavorin

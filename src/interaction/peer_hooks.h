// What the waits need from the pictures, the interpreter and the sound players that
// their headers do not offer yet.
#pragma once

#include <string>

namespace tavorin {

struct Surface;

// Loads an image string (with its tag) into `target`; false leaves it without a picture.
// `missing_is_dummy` turns a missing file into the small dummy picture, not an error.
bool load_image_into(Surface& target, const std::string& image, bool missing_is_dummy);
// The picture of sprite n (0–999).
Surface& sprite_picture(int n);
// The last voice line of the script was an `mv` voice (played through the BGM player).
bool voice_played_through_bgm();

}  // namespace tavorin

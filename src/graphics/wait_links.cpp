// What the waits take from the pictures: the click cursors' loader and the sprites
// that spwait watches.
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/surface.h"
#include "interaction/peer_hooks.h"

namespace tavorin {

bool load_image_into(Surface& target, const std::string& image, bool missing_is_dummy) {
  int saved = pictures.MissingFileDummy;
  if (missing_is_dummy) pictures.MissingFileDummy = 1;
  load_image(target, image);
  pictures.MissingFileDummy = saved;
  return target.has_picture();
}

Surface& sprite_picture(int n) { return scene.Sprites[n].surface; }

}  // namespace tavorin

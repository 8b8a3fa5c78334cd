// The three standing images: left, centre and right, standing on the base line.
#include <algorithm>

#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "graphics/scene_operations.h"

namespace tavorin {

void load_standing(int position, const std::string& image) {
  StandingImage& s = scene.StandingImages[position];
  mark_standing_dirty(position);
  s.name = image;
  load_image(s.surface, image);
  s.surface.opacity = -1;  // even when the same string was loaded before
  s.x = standing_center_x(position) - cell_width(s.surface) / 2;
  s.y = standing_base_y() - s.surface.dib.height;
  mark_standing_dirty(position);
}

void clear_standing(int position) {
  StandingImage& s = scene.StandingImages[position];
  mark_standing_dirty(position);
  surface_free(s.surface);
  s.name.clear();
}

void set_standing_alpha(int position, int alpha) {
  scene.StandingImages[position].surface.opacity = std::clamp(alpha, 0, 255);
  mark_standing_dirty(position);
}

}  // namespace tavorin

// The scene: background, standing images, sprites, and their composition.
#pragma once

struct InclusiveRect;

void compose_scene(const InclusiveRect* area);
// One cell-animation tick of sprites, standing images and layers (every wait calls it).
void animate_pictures();

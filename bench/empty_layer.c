/* A layer plug-in that does nothing, for measuring what the host adds to a Draw call. */
#include <stdint.h>

__attribute__((visibility("default"))) void Draw(uint8_t* scene_bits, const int32_t* rect) {
  (void)scene_bits;
  (void)rect;
}

__attribute__((visibility("default"))) int32_t Timer(void) { return 0; }

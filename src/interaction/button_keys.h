// The keys of the button wait: the result codes the key switches turn on, the pointer
// moves of Up and Down, and Escape and Space.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace tavorin {

// What the keys of one wait remember from pass to pass.
struct ButtonKeys {
  bool enter_seen_released = false;  // Enter gives its code only after it was seen up
  bool pointer_moved = false;        // Up and Down move the pointer at most once per 125 ms
  uint32_t last_pointer_move = 0;
};

// The code of a key pressed in this pass (`handled` is the message it handled, or null),
// returned once the key is let go (125 ms at most) and the typed characters are
// discarded; 0 when there is none. Up and Down without getcursor move the pointer from
// the hovered entry (-1: none) to the previous or next button instead.
int button_key_result(ButtonKeys& keys, const platform::Message* handled, int hovered);

}  // namespace tavorin

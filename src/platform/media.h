// Media: movie decoding into frames drawn in the window, with sound into the mixer.
// Filled in with movie playback; nothing at start-up needs it yet.
#pragma once

namespace tavorin {

namespace platform {}  // namespace platform

}  // namespace tavorin

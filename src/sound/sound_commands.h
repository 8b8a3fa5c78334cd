// The sound layer's script commands, registered at start-up.
#pragma once

namespace tavorin {

void register_music_commands();    // the players and the two-part BGM
void register_channel_commands();  // the sound channels
void register_volume_commands();   // volumes, fades and the CD line

}  // namespace tavorin

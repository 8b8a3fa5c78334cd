// What the printer needs from persistence beyond its header.
#pragma once

// Fills the freshly zeroed read-flag bitmap from the read-flag file, when there is one.
namespace tavorin {

void load_read_flags_file();

}  // namespace tavorin

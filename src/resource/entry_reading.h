// Reading the data of an archive entry: the stored copy and the LZSS stream, into
// memory or into a file.
#pragma once

#include "platform/files.h"
#include "resource/resource.h"

namespace tavorin {

// Writes the decoded entry (stored or LZSS) to `out`; false when the archive cannot
// be read or the method is neither.
bool write_tav_entry(const TavEntry& entry, platform::OpenFile& out);

}  // namespace tavorin

// Name resolution under a folder other than the game folder, or anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// Resolves a relative Shift-JIS name under `folder` (a path on disk) with the same
// rules as resolve_path.
std::optional<std::string> resolve_in(const std::string& folder, std::string_view sjis_name);

// Resolves a name as resolve_path does, but wherever it leads, absolute names included:
// for the programs and documents a script starts, which are run or opened, not read.
std::optional<std::string> resolve_anywhere(std::string_view script_name);

}  // namespace platform

}  // namespace tavorin

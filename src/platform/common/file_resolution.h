// Name resolution under a folder other than the game folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

namespace platform {

// Resolves a relative Shift-JIS name under `folder` (a path on disk) with the same
// rules as resolve_path.
std::optional<std::string> resolve_in(const std::string& folder, std::string_view sjis_name);

}  // namespace platform

}  // namespace tavorin

// The table of script error cases: each row a small game that one script error ends.
#pragma once

#include <filesystem>
#include <string>

namespace tavorin {

// Writes row `name` of `table` out as the case folder it stands for: the script file and
// an expect file. False with a reason when there is no such row or it is malformed.
bool write_error_case(const std::filesystem::path& table, const std::string& name,
                      const std::filesystem::path& folder, std::string& error);

}  // namespace tavorin

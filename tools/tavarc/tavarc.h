// tavarc: makes, lists, extracts and verifies TAV archives.
#pragma once

#include <string>
#include <vector>

namespace tavorin {

enum class MethodChoice { Auto, Stored, Lzss, Spb };

struct Options {
  int lead_bytes = 0;  // --tv2 adds 1, --tv3 adds 2
  MethodChoice method = MethodChoice::Auto;
  std::string base_folder = ".";    // -C: where the packed names count from
  std::string output_folder = ".";  // -o: where extract writes
  bool force = false;               // extract: overwrite files that exist
  bool progress = true;
  std::string archive;
  std::vector<std::string> paths;
};

int create_archive(const Options& options);
int list_archive(const Options& options);
int extract_archive(const Options& options);
int verify_archive(const Options& options);

}  // namespace tavorin

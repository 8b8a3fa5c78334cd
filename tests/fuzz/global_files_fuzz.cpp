// Fuzzes the readers of the files kept across runs: the bytes are read as each of them,
// the name logs, the settings file and the global variables. Whatever the bytes, the
// readers end, keep names within their cap, and what they read is written back as a
// file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/script_image.h"
#include "persistence/global_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavorin;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  NameLog log("fuzz.dat");
  log.read(bytes);
  NameLog again("fuzz.dat");
  again.read(log.bytes());
  if (again.names() != log.names()) std::abort();
  for (const std::string& name : log.names())
    if (name.size() > 4096) std::abort();

  Envdata settings = read_envdata(bytes);
  Envdata back = read_envdata(envdata_bytes(settings));
  if (back.face != settings.face.substr(0, settings.face.find('\0')) ||
      back.automode_speed != settings.automode_speed)
    std::abort();

  script.GlobalBorder = size % 4097;
  read_global_variables(bytes);
  std::string written = global_variables_bytes();
  read_global_variables(written);
  if (global_variables_bytes() != written) std::abort();
  return 0;
}

#include "engine/render/GraphicsDevice.h"

#include <string>
#include <system_error>

namespace engine {

bool HasGraphicsDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  // Direct rendering devices of the open drivers, and the proprietary driver's own node.
  if (std::filesystem::exists(devices / "nvidiactl", ec)) return true;
  for (std::filesystem::directory_iterator it(devices / "dri", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
#else
  (void)devices;
  return true;
#endif
}

}  // namespace engine

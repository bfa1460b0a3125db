#pragma once

#include <filesystem>

namespace engine {

// Whether the machine has a graphics device a window's accelerated renderer could use, looked
// up in the device folder ("/dev" on a desktop). On a machine without one (a virtual display,
// a server) the graphics driver can only draw on the processor, and trying it first costs tens
// of milliseconds of start-up for a renderer that is then thrown away. Systems without such a
// folder (phones) always answer yes.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace engine

#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/engine/render/MediaFixture.h"

namespace {

// A device folder with the given nodes; the window skips the accelerated renderer without one.
TEST(GraphicsDevice, IsFoundByItsDeviceNodes) {
  struct Case {
    std::map<std::string, std::string> nodes;
    bool found;
  };
  const Case cases[] = {
      {{{"null", ""}}, false},          {{{"dri/by-path/README", ""}}, false},
      {{{"dri/renderD128", ""}}, true}, {{{"dri/card0", ""}}, true},
      {{{"nvidiactl", ""}}, true},
  };
  for (const Case& c : cases) {
    const media_test::TempContent devices(c.nodes);
    EXPECT_EQ(engine::HasGraphicsDevice(devices.root()), c.found) << c.nodes.begin()->first;
  }
}

}  // namespace

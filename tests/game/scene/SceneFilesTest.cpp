#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// A scene of the test's own: a few object files read side by side while the scene is built.
class SceneFiles : public GameWorld {
 protected:
  void Write(const std::string& file, const std::string& text) {
    const std::filesystem::path path = dir / "content" / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // Builds a scene of object files a0 to a5 with `second` as a1 ("absent": none); returns what
  // the load said.
  std::string Load(const char* second) {
    Write("physics_layers.json", R"({"layers": ["Default"], "ignore": []})");
    Write("settings.json", "{}");
    Write("scenes/varlan.json", R"({"objects": ["scenes/a0.json", "scenes/a1.json",
        "scenes/a2.json", "scenes/a3.json", "scenes/a4.json", "scenes/a5.json"]})");
    for (int i = 0; i < 6; ++i)
      Write("scenes/a" + std::to_string(i) + ".json",
            i == 1 ? std::string(second) : R"({"name": "A)" + std::to_string(i) + "\"}");
    if (std::string(second) == "absent") std::filesystem::remove(dir / "content/scenes/a1.json");
    world.SetContent(engine::ContentSource::Folder(dir / "content"));
    if (!world.HasScene("varlan")) InstallGame(world);
    try {
      world.LoadSceneNow("varlan");
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "loaded";
  }
};

TEST_F(SceneFiles, FilesAreBuiltInTheirOrderAndABrokenOneStopsTheLoadNamingIt) {
  const struct {
    const char* second;
    std::string said;
  } cases[] = {
      {R"({"name": "A1", "parent": "A0"})", "loaded"},
      {R"({"name": "A1", "parent": "A2"})",
       "scenes/a1.json: \"parent\" names no object built before this file"},
      {R"({"name": "A1",)", "scenes/a1.json: not valid JSON"},
      {"absent", "scenes/varlan.json: the object file \"scenes/a1.json\" is missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Load(c.second), c.said) << c.second;
    if (c.said == "loaded") {
      EXPECT_NE(world.Find("A0/A1"), nullptr);
      EXPECT_NE(world.Find("A5"), nullptr);
    }
  }
}

}  // namespace
}  // namespace game::testing

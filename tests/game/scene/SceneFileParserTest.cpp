#include "game/scene/SceneFileParser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The controllers the scene's animators name are read beside the files, each once, so that the
// builder finds them ready; one that does not read is left to the builder, which reports it with
// the object that names it, and a repeat's marker is left for the row that fills it.
TEST(SceneFileParser, ReadsTheControllersTheFilesNameOnceAndLeavesTheBrokenOnesToTheBuilder) {
  const fs::path root = fs::temp_directory_path() / ("castle-parser-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "anim");
  fs::create_directories(root / "scenes");
  const fs::path content = fs::path(CASTLE_SOURCE_DIR) / "content";
  for (const char* file :
       {"archer_controller.json", "archer_idle.json", "archer_shoot.json", "archer_power.json"})
    fs::copy_file(content / "anim" / file, root / "anim" / file);
  std::ofstream(root / "anim/bad.json") << R"({"states": [{"name": ""}]})";
  const auto animator = [](const std::string& controller) {
    return R"({"type": "Animator", "controller": )" + controller + "}";
  };
  std::ofstream(root / "scenes/a.json")
      << R"({"name": "A", "components": [)" << animator(R"("anim/archer_controller.json")")
      << R"(], "children": [{"name": "B", "components": [)"
      << animator(R"("anim/archer_controller.json")") << "," << animator(R"("anim/bad.json")")
      << R"(]}, {"repeat": {"name": "R", "components": [)" << animator(R"({"$": 0})")
      << R"(]}, "with": [["anim/archer_controller.json"]]}]})";
  std::ofstream(root / "scenes/b.json")
      << R"({"name": "C", "components": [)" << animator(R"("anim/archer_controller.json")") << "]}";

  std::map<std::string, int> read;
  {
    const engine::ContentSource source = engine::ContentSource::Folder(root);
    SceneFileParser parser(source, {"scenes/a.json", "scenes/b.json"});
    for (std::size_t i = 0; i < 2; ++i) {
      const SceneFileParser::Parsed parsed = parser.Take(i);
      ASSERT_TRUE(parsed.found);
      for (const auto& [path, controller] : parsed.controllers) {
        ++read[path];
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->states.size(), 3u);
      }
    }
  }
  EXPECT_EQ(read, (std::map<std::string, int>{{"anim/archer_controller.json", 1}}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace game::testing

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"

namespace game::testing {

// A world as the game runs it, for tests that build a scene in code: a data folder of the test's
// own (removed afterwards), a settable wall clock, the repository's content, a quiet log.
class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("castle-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    platform = std::make_unique<engine::Platform>(dir, clock, systemLanguage);
    world.SetPlatform(platform.get());
    world.SetContent(engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content"));
    world.log().SetEchoToStderr(false);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  std::filesystem::path dir;
  engine::ManualClock clock{engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0).value()};
  std::string systemLanguage = "English";
  std::unique_ptr<engine::Platform> platform;
  engine::World world;
};

}  // namespace game::testing

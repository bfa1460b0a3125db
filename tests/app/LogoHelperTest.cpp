#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/LogoHelper.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "game/scene/GameScenes.h"

namespace castle::testing {
namespace {

namespace fs = std::filesystem;

class LogoHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("castle-logo-helper-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    options.dataDir = dir / "data";
    options.content = fs::path(CASTLE_SOURCE_DIR) / "content";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  Options options;
};

// The copy of the process draws the logo the scene's build would draw here, in the language
// the game starts in.
TEST_F(LogoHelperTest, DrawsTheLogoThisProcessWouldDraw) {
  for (const char* language : {"English", "Japanese"}) {
    options.lang = language;
    LogoHelper helper(options);
    ASSERT_TRUE(helper.Started()) << language;
    const auto shown = helper.Take();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(engine::RenderSystem::kLogicalWidth) *
                                engine::RenderSystem::kLogicalHeight)
        << language;
    engine::SystemClock clock;
    engine::Platform platform(*options.dataDir, clock, language);
    engine::World world;
    world.log().SetEchoToStderr(false);
    world.SetPlatform(&platform);
    world.SetContent(ContentFor(options));
    engine::FramePixels here;
    ASSERT_TRUE(game::DrawLogo(world, here, game::SceneSortingLayers(world))) << language;
    std::size_t apart = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
      apart += shown[i] != here.argb[i];
    EXPECT_EQ(apart, 0u) << language;
    EXPECT_TRUE(helper.Take().empty()) << "the picture is taken once";
  }
}

// A copy that cannot draw the logo (its content is missing) hands back nothing: the scene's
// build then draws it itself.
TEST_F(LogoHelperTest, HandsBackNothingWhenTheLogoCannotBeDrawn) {
  options.content = dir / "no-such-content";
  LogoHelper helper(options);
  ASSERT_TRUE(helper.Started());
  EXPECT_TRUE(helper.Take().empty());
}

// Once the window shows the scene the copy's picture goes, whether it was taken or not: a copy
// still drawing is ended, and nothing is handed back after.
TEST_F(LogoHelperTest, ReleaseEndsTheCopyAndLetsGoOfItsPicture) {
  for (const bool takenFirst : {true, false}) {
    LogoHelper helper(options);
    ASSERT_TRUE(helper.Started());
    if (takenFirst) {
      EXPECT_FALSE(helper.Take().empty());
    }
    helper.Release();
    EXPECT_FALSE(helper.Started()) << takenFirst;
    EXPECT_TRUE(helper.Take().empty()) << takenFirst;
    helper.Release();  // twice is harmless, as is the destructor after it
  }
}

// A save imported at the start may change the logo's language: no copy is started then.
TEST_F(LogoHelperTest, StartsNoCopyWhenASaveIsImported) {
  options.importSave = dir / "save.json";
  const LogoHelper helper(options);
  EXPECT_FALSE(helper.Started());
}

}  // namespace
}  // namespace castle::testing

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/MediaSystems.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using EarlyLogo = GameWorld;

std::size_t PixelsApart(const engine::FramePixels& a, const engine::FramePixels& b) {
  if (a.width != b.width || a.height != b.height) return a.argb.size() + b.argb.size();
  std::size_t apart = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i)
    apart += a.argb[i] != b.argb[i];
  return apart;
}

// The logo shown while the scene is built is the scene's own first frame, pixel for pixel, in
// the language the game then speaks: the save's choice, or the system's when none was made.
TEST_F(EarlyLogo, LooksLikeTheScenesFirstFrameInTheLanguageTheGameStartsIn) {
  const struct {
    const char* saved;  // nothing: no save file yet
    const char* system;
  } cases[] = {
      {nullptr, "English"}, {nullptr, "Spanish"}, {"Japanese", "English"}, {"null", "Korean"}};
  for (const auto& [saved, system] : cases) {
    const std::string label = std::string(saved ? saved : "no save") + " / " + system;
    std::filesystem::remove_all(dir);
    engine::Platform own(dir, clock, system);
    engine::World scene;
    scene.SetPlatform(&own);
    scene.SetContent(world.content());
    scene.log().SetEchoToStderr(false);
    if (saved) {
      const auto start = ReadStartRecord(scene.content().Read(kStartRecordFile).value());
      ASSERT_TRUE(start.has_value());
      SaveData record = *start;
      record.langCode = saved;
      ASSERT_TRUE(SaveSystem::SaveGame(SaveSystem::SavePath(own), record, scene.log()));
    }
    auto& render = engine::AddMediaSystems(scene, {});
    InstallGame(scene);
    scene.LoadSceneNow("varlan");
    scene.Frame(1.0 / 60.0);
    engine::FramePixels first, early;
    std::string error;
    ASSERT_TRUE(render.Capture(first, error)) << error;
    ShowLogo(scene);
    ASSERT_TRUE(render.ReadFrame(early, error)) << error;
    EXPECT_EQ(PixelsApart(first, early), 0u) << label;
  }
}

// A window still to open once the scene is built shows the logo, drawn in memory meanwhile,
// before the scene wakes: the same picture as the scene's first frame then draws in it.
TEST_F(EarlyLogo, DrawnAheadIsWhatTheWindowShowsBeforeAndInTheFirstFrame) {
  engine::RenderOptions options;
  options.window = true;
  options.windowAfterScene = true;
  options.drawEveryFrame = true;
  auto& render = engine::AddMediaSystems(world, options);
  InstallGame(world);
  world.LoadSceneNow("varlan");
  ASSERT_FALSE(render.WindowPending()) << "the logo opened the window";
  ASSERT_GT(render.FirstShownSeconds(), 0.0);
  engine::FramePixels early, first;
  std::string error;
  ASSERT_TRUE(render.ReadFrame(early, error)) << error;
  world.Frame(1.0 / 60.0);
  ASSERT_TRUE(render.ReadFrame(first, error)) << error;
  EXPECT_EQ(PixelsApart(first, early), 0u);
}

}  // namespace
}  // namespace game::testing

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using KeptProgressNotice = GameWorld;

std::string NoticeText(engine::World& world) {
  const engine::GameObject* notice = world.Find("Overlay/StoreText");
  if (!notice || !notice->activeInHierarchy()) return "(no notice)";
  const engine::GameObject* text = notice->Find("Image/Text");
  return text ? text->GetComponent<engine::Text>()->text : "(no text)";
}

// After an import the game starts on the imported progress and tells the player, once, where
// the progress it replaced is kept.
TEST_F(KeptProgressNotice, TheStartAfterAnImportNamesTheKeptFileOnce) {
  InstallGame(world);
  world.LoadSceneNow("varlan");
  auto* info = world.FindObjectOfType<CurrentInfo>();
  ASSERT_NE(info, nullptr);
  info->KeptReplacedProgress(dir / "currentinfo.dat.replaced-2-20270103-2112");
  Frames(2);
  EXPECT_EQ(NoticeText(world),
            "Previous progress kept as currentinfo.dat.replaced-2-20270103-2112");
  EXPECT_EQ(info->TakeReplacedNotice(), "");
}

}  // namespace
}  // namespace game::testing

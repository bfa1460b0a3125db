#include <gtest/gtest.h>

#include "game/persistence/SaveSystem.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

using LanguageSwitch = EconomyScene;

// The battle goes on for the 1.5 s between the switch and the reload; the player is told what
// happens, and nothing earned meanwhile is lost.
TEST_F(LanguageSwitch, TheNoticesTellOfTheReloadAndGoldEarnedMeanwhileIsKept) {
  Load();
  const engine::Handle<LocalizationManager> before = LocalizationManager::instance;
  gm->Day = 3;
  LocalizationManager::instance->LangSet("Spanish");
  EXPECT_TRUE(Shown(ui->storeText));
  EXPECT_EQ(BubbleText(ui->storeText), "Loading...");

  ui->CoinGet("coin");
  const double earned = record().Jc();
  EXPECT_DOUBLE_EQ(earned, 30.0);
  Seconds(1.05);
  EXPECT_TRUE(Shown(ui->storeText));
  EXPECT_EQ(BubbleText(ui->storeText), "Loading complete! Restarting...");

  Seconds(0.5);
  ASSERT_FALSE(before) << "the scene was reloaded";
  const auto onDisk = SaveSystem::LoadGame(world);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->langCode, "Spanish");
  EXPECT_DOUBLE_EQ(onDisk->Jc(), earned);
  EXPECT_DOUBLE_EQ(record().Jc(), earned) << "the reloaded scene starts from the last save";
}

}  // namespace
}  // namespace game::testing

/*
 * Checks small behaviours of the interface in the real battle scene: upgrade arrows, previews,
 * dimmed prices, the cloud tip, the back key, the jewel animation and the store's position. Each
 * test that needs the scene calls Load first, since the manager instances and the save record are
 * reached through it. It then changes the record or the wallet, raises an event, clicks or wakes a
 * panel, and runs frames where the result needs them. What it checks is the state of the scene's
 * objects, found by path, and the flags in uiManger.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/presentation/priceDim.h"
#include "game/presentation/scrollReset.h"
#include "game/presentation/storeMove.h"
#include "game/presentation/upgradeArrow.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

class InterfaceDetails : public GameWorld {
 protected:
  void Load() {
    InstallGame(world);
    world.LoadSceneNow("varlan");
    Frames(1);
  }
  // Looked up through the current gameManger at each call, so after a scene reload it gives the
  // new manager's record. Needs Load first.
  SaveData& record() { return gameManger::instance->saveInfo->data; }
  // Opens the items panel, which wakes the arrows of the pages shown.
  void OpenItems() {
    world.Find("Canvas/ItemsButton")->GetComponent<engine::Button>()->Click();
    Frames(1);
  }
  // Reads the arrow's own active flag, which says nothing about whether its page is shown. A
  // missing arrow fails the test and counts as hidden instead of being dereferenced.
  bool ArrowShown(const std::string& page, const std::string& card, int i) {
    const std::string path = "Canvas/ItemsButton/ItemsPanel/" + page + "/" + card +
                             std::to_string(i) + "/UpArrow" + std::to_string(i);
    const engine::GameObject* arrow = world.Find(path);
    EXPECT_NE(arrow, nullptr) << path;
    return arrow && arrow->activeSelf();
  }
};

TEST_F(InterfaceDetails, ASoldiersArrowShowsWhenHeIsOwnedAndTheSavedGoldPaysHisNextLevel) {
  Load();
  OpenItems();
  struct Case {
    bool owned;
    double gold;
    // The cost is 50 throughout: exactly 50 gold is enough, 49.999 is not, and no amount helps a
    // soldier who is not owned.
    bool shown;
  } const cases[] = {{false, 1e9, false}, {true, 50.0, true}, {true, 49.999, false},
                     {true, 0.0, false},  {true, 51.0, true}, {false, 50.0, false}};
  for (const auto& [owned, gold, shown] : cases) {
    record().soldierBuy[3] = owned;
    record().soldierLevelCost[3] = 50;
    // The arrow compares against the gold in the record, so the test writes it there and leaves
    // uiManger's totalCoin alone.
    record().Jc() = gold;
    eventManger::instance->SoldierArrow("check");
    EXPECT_EQ(ArrowShown("SoldierPage", "Soldier", 3), shown) << owned << " " << gold;
  }
}

// A level-up raises the arrow event, so the other cards refresh with the gold that is left.
TEST_F(InterfaceDetails, ALevelUpRefreshesEverySoldiersArrow) {
  Load();
  for (int i : {0, 1}) {
    record().soldierBuy[static_cast<std::size_t>(i)] = true;
    record().soldierLevelCost[static_cast<std::size_t>(i)] = 50;
  }
  // CoinSave puts the 90 into the record, where the arrows look. The level-up takes 50, and the 40
  // left no longer pay the other soldier's 50.
  uiManger::instance->totalCoin = 90;
  uiManger::instance->CoinSave();
  OpenItems();
  ASSERT_TRUE(ArrowShown("SoldierPage", "Soldier", 1));
  uiManger::instance->SoldierUpgrade(0, {0, 0});
  EXPECT_FALSE(ArrowShown("SoldierPage", "Soldier", 1)) << "40 gold left";
}

TEST_F(InterfaceDetails, PetAndAccessoryArrowsFollowTheirCopiesAndOwnership) {
  Load();
  OpenItems();
  struct Case {
    bool owned;
    int held;
    // Pets and accessories are paid in copies: with a cost of 10, holding 10 is enough and 9 is
    // not.
    bool shown;
  } const cases[] = {{false, 99, false}, {true, 10, true}, {true, 9, false}};
  for (const auto& [owned, held, shown] : cases) {
    // Each kind uses another index, which ties the lists to their cards: petDown 2 is PetG2, petUp
    // 1 is PetS1 and acces 4 is Acce4.
    record().petDown_Buy[2] = owned;
    record().petDown_Merge[2] = held;
    record().petDown_LevelCost[2] = 10;
    record().petUp_Buy[1] = owned;
    record().petUp_Merge[1] = held;
    record().petUp_LevelCost[1] = 10;
    record().accesBuy[4] = owned;
    record().accesMerge[4] = held;
    record().accesLevelCost[4] = 10;
    uiManger::instance->PetGArrowCheckB();
    uiManger::instance->AccArrowCheck(true);
    // The pages are set active after the checks and nothing here puts them to sleep again, so the
    // later rows meet pages that are already awake.
    world.Find("Canvas/ItemsButton/ItemsPanel/PetPage")->SetActive(true);
    world.Find("Canvas/ItemsButton/ItemsPanel/AccePage")->SetActive(true);
    EXPECT_EQ(ArrowShown("PetPage", "PetG", 2), shown) << held;
    EXPECT_EQ(ArrowShown("PetPage", "PetS", 1), shown) << held;
    EXPECT_EQ(ArrowShown("AccePage", "Acce", 4), shown) << held;
  }
}

// Accessories step up by tier as the pets do: the preview of a level-1 card reads its tier's
// strength and the next level's.
TEST_F(InterfaceDetails, AnAccessorysPreviewStartsFromItsTiersStrengthAsAPetsDoes) {
  Load();
  OpenItems();
  world.Find("Canvas/ItemsButton/ItemsPanel/AccePage")->SetActive(true);
  world.Find("Canvas/ItemsButton/ItemsPanel/PetPage")->SetActive(true);
  Frames(2);
  auto preview = [this](const std::string& card) {
    const std::string base = "Canvas/ItemsButton/ItemsPanel/" + card;
    const engine::GameObject* before = world.Find(base + "/Before");
    const engine::GameObject* after = world.Find(base + "/After");
    EXPECT_TRUE(before && after) << base;
    // A failed EXPECT does not leave the lambda, so this guards the pointers. The empty string
    // then fails the caller's comparison as well.
    if (!before || !after) return std::string();
    return before->GetComponent<engine::Text>()->text + " -> " +
           after->GetComponent<engine::Text>()->text;
  };
  // The accessory rows sit on both sides of each tier border: 0 to 6 start at 5.1, 7 to 13 at 10.1
  // and 14 to 20 at 20.1. One more level adds 0.1 in every tier.
  const struct {
    const char* card;
    const char* shown;
  } cases[] = {{"AccePage/Acce0", "5.1 -> 5.2"},    {"AccePage/Acce6", "5.1 -> 5.2"},
               {"AccePage/Acce7", "10.1 -> 10.2"},  {"AccePage/Acce13", "10.1 -> 10.2"},
               {"AccePage/Acce14", "20.1 -> 20.2"}, {"AccePage/Acce20", "20.1 -> 20.2"},
               {"PetPage/PetG0", "5.1 -> 5.2"},     {"PetPage/PetG5", "10.1 -> 10.2"},
               {"PetPage/PetS6", "20.1 -> 20.2"}};
  for (const auto& c : cases)
    EXPECT_EQ(preview(c.card), c.shown) << c.card;
}

// KindOf reads what follows "UpArrow" and accepts it only as a whole number: nothing, a letter, or
// digits with a letter behind them give -1.
TEST_F(InterfaceDetails, TheArrowsKindIsTheNumberAfterItsFirstSevenLetters) {
  struct Case {
    const char* name;
    int kind;
  } const cases[] = {
      {"UpArrow0", 0}, {"UpArrow20", 20}, {"UpArrow", -1}, {"UpArrowX", -1}, {"UpArrow3b", -1}};
  for (const auto& [name, kind] : cases)
    EXPECT_EQ(upgradeArrow::KindOf(name), kind) << name;
}

TEST_F(InterfaceDetails, TheCloudTipShowsOnTheFirstThreeSwitchOnsAcrossRestarts) {
  Load();
  // The quest box's toggle carries the tip.
  auto tip = [this] { return world.Find("Canvas/QuestButton")->GetComponent<engine::Toggle>(); };
  // Belongs to the first scene and is used only before the reload. The lambda below asks uiManger
  // for the notice each time, so it also works afterwards.
  const engine::GameObject* notice = uiManger::instance->storeText.get();
  // Switching off first makes sure the second call is a real change to on. The notice is read at
  // once, and the 2.1 seconds let it disappear, so that the next call cannot mistake it for a new
  // one.
  auto switchOn = [&](engine::Toggle* toggle) {
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    const bool shown = uiManger::instance->storeText->activeSelf();
    Seconds(2.1);
    return shown;
  };
  engine::Toggle* toggle = tip();
  EXPECT_TRUE(switchOn(toggle));
  EXPECT_EQ(notice->Find("Image/Text")->GetComponent<engine::Text>()->text,
            "Tip: back up your progress with Cloud Save!");
  toggle->SetIsOn(false);
  Seconds(2.1);
  EXPECT_FALSE(uiManger::instance->storeText->activeSelf()) << "switching off shows nothing";
  EXPECT_TRUE(switchOn(toggle));
  // Writes the count of two tips to the save. The reload below reads it back, as a restart of the
  // game would.
  uiManger::instance->GameSave();

  world.LoadSceneNow("varlan");
  Frames(1);
  EXPECT_EQ(record().storeNoticNum, 2);
  // The reload built a new toggle, so the old pointer must not be used any more.
  toggle = tip();
  EXPECT_TRUE(switchOn(toggle));
  // The third tip brought the count to 3, so this and the next switch-on show nothing and leave
  // the count where it is.
  EXPECT_FALSE(switchOn(toggle));
  EXPECT_FALSE(switchOn(toggle));
  EXPECT_EQ(record().storeNoticNum, 3);
}

// The price the wallet cannot pay yet is drawn at a part of its opacity; gold pays the
// upgrades, runes the relics.
TEST_F(InterfaceDetails, PricesTheWalletCannotPayAreDimmed) {
  Load();
  // Runs a frame before reading, so that the colour reflects the wallet just set.
  auto alpha = [this](const std::string& path) {
    Frames(1);
    return world.Find(path)->GetComponent<engine::Text>()->color.a;
  };
  const std::string knight = "Canvas/UpgradePanel/KnightUp/Price/Text";
  const std::string blade = "Canvas/RelicPanel/KnightBlade/Price/Text";
  world.Find("Canvas/UpgradePanel")->SetActive(true);
  world.Find("Canvas/RelicPanel")->SetActive(true);
  record().levelCost[0] = 50;
  record().relicsLevelCost[0] = 50;
  struct Case {
    double gold;
    int runes;
    bool knightFull;
    // Both prices are 50 and the first two rows cross over: 50 gold with 49 runes, then 49.5 gold
    // with 50 runes. A label that looked at the wrong currency would fail both.
    bool bladeFull;
  } const cases[] = {{50, 49, true, false}, {49.5, 50, false, true}, {0, 0, false, false}};
  for (const auto& [gold, runes, knightFull, bladeFull] : cases) {
    // Unlike the soldiers' arrows, the prices follow the amounts held by uiManger, so nothing has
    // to be saved first.
    uiManger::instance->totalCoin = gold;
    uiManger::instance->totaljr = runes;
    EXPECT_FLOAT_EQ(alpha(knight), knightFull ? 1.0f : priceDim::kDimmed) << gold;
    EXPECT_FLOAT_EQ(alpha(blade), bladeFull ? 1.0f : priceDim::kDimmed) << runes;
  }
}

// The panels that code opens keep their layer's flag while shown, so the back key closes the
// top-most; a playing video takes the key and closes nothing.
TEST_F(InterfaceDetails, TheBackKeyClosesTheCodeOpenedPanelsTopMostFirst) {
  Load();
  auto* input = world.GetSystem<engine::Input>();
  // Input is added only if the world has none yet, so the presses go to the one system the game
  // reads.
  if (!input) input = &world.AddSystem<engine::Input>(world);
  auto back = [&] {
    // The press is injected between frames, and the frames after it let the game read it and act.
    input->InjectBackPress();
    Frames(2);
  };
  auto shown = [this](const char* path) { return world.Find(path)->activeSelf(); };
  world.Find("Overlay/AdsBanner")->SetActive(true);
  world.Find("Overlay/Video/VideoPanel")->SetActive(true);
  // The banner holds pannelOnflag01 and the video panel pannelOnflag02. Each flag must clear with
  // its own panel and leave the other alone.
  EXPECT_TRUE(uiManger::instance->pannelOnflag01);
  EXPECT_TRUE(uiManger::instance->pannelOnflag02);
  back();
  EXPECT_TRUE(shown("Overlay/AdsBanner")) << "the video above it took the key";
  EXPECT_TRUE(shown("Overlay/Video/VideoPanel"));
  // The test hides the video itself, because the back key does not. The next press can then reach
  // the banner.
  world.Find("Overlay/Video/VideoPanel")->SetActive(false);
  EXPECT_FALSE(uiManger::instance->pannelOnflag02);
  back();
  EXPECT_FALSE(shown("Overlay/AdsBanner"));
  EXPECT_FALSE(uiManger::instance->pannelOnflag01);

  world.Find("Overlay/Dungeon/DungeonPanel")->SetActive(true);
  back();
  EXPECT_FALSE(shown("Overlay/Dungeon/DungeonPanel"));
  EXPECT_FALSE(uiManger::instance->exitOnOff) << "one press, one panel";
  // With nothing left open, this press sets exitOnOff. The check before it shows that the press
  // that closed the dungeon panel did not also do so.
  back();
  EXPECT_TRUE(uiManger::instance->exitOnOff);
}

// Options, then the services panel from it, then the achievements from that: each press closes
// the top-most one alone. The quest box closes by its own press, and closing it leaves the
// shop beside it to the next press.
TEST_F(InterfaceDetails, TheBackKeyClosesOneLayerOfTheOptionsStackAtATime) {
  Load();
  auto* input = world.GetSystem<engine::Input>();
  if (!input) input = &world.AddSystem<engine::Input>(world);
  auto back = [&] {
    input->InjectBackPress();
    Frames(2);
  };
  auto click = [this](const char* path) {
    world.Find(path)->GetComponent<engine::Button>()->Click();
    Frames(1);
  };
  auto shown = [this](const char* path) { return world.Find(path)->activeSelf(); };
  click("Canvas/OptionsButton");
  click("Overlay/OptionPanel/Window/ServicesButton");
  world.Find("Overlay/AchievePanel")->SetActive(true);
  // Three panels are open now, and three presses have to take them off in the order achievements,
  // services, options.
  back();
  EXPECT_FALSE(shown("Overlay/AchievePanel"));
  EXPECT_TRUE(shown("Overlay/ServicePanel")) << "the services panel stays under the list";
  back();
  EXPECT_FALSE(shown("Overlay/ServicePanel"));
  EXPECT_TRUE(shown("Overlay/OptionPanel"));
  back();
  EXPECT_FALSE(shown("Overlay/OptionPanel"));
  // The press that closed the last panel must not count as a request to leave the game too.
  EXPECT_FALSE(uiManger::instance->exitOnOff);

  auto* quest = world.Find("Canvas/QuestButton")->GetComponent<engine::Toggle>();
  click("Canvas/Store/StoreButton");
  quest->SetIsOn(true);
  Frames(1);
  // Closed by its own toggle while the shop is open. If that also dropped the shop's hold on the
  // back key, the next press would set exitOnOff and leave the shop open.
  quest->SetIsOn(false);
  Frames(1);
  back();
  EXPECT_FALSE(shown("Canvas/Store/StorePanel")) << "the shop stayed open beside the quest box";
  EXPECT_FALSE(uiManger::instance->exitOnOff);

  quest->SetIsOn(true);
  Frames(1);
  EXPECT_TRUE(uiManger::instance->pannelOnflag);
  back();
  EXPECT_FALSE(shown("Canvas/QuestButton/QuestBox"));
  // The key has to switch the toggle off along with the box. Left on, the next tap would only
  // switch it off and open nothing.
  EXPECT_FALSE(quest->isOn()) << "a tap on the quest button opens the box again";

  // The shop closed by its own button while the quest box is open leaves the box to the key.
  click("Canvas/Store/StoreButton");
  quest->SetIsOn(true);
  Frames(1);
  // The reverse of the case above: the shop goes first, and pannelOnflag has to stay set for the
  // quest box, or the key would pass it by.
  click("Canvas/Store/StorePanel/Window/Close");
  EXPECT_TRUE(uiManger::instance->pannelOnflag) << "the quest box is still open";
  back();
  EXPECT_FALSE(shown("Canvas/QuestButton/QuestBox"));
  EXPECT_FALSE(uiManger::instance->exitOnOff);
  back();
  EXPECT_TRUE(uiManger::instance->exitOnOff);
}

// A claim shows the jewel animation, and its last key frame hides it, on every claim.
TEST_F(InterfaceDetails, TheJewelAnimationHidesItselfAtItsEndEachTimeItPlays) {
  Load();
  // JewelFly is a child of the quest box, so the box has to be open for it to play.
  world.Find("Canvas/QuestButton")->GetComponent<engine::Toggle>()->SetIsOn(true);
  engine::GameObject* jewel = world.Find("Canvas/QuestButton/QuestBox/JewelFly");
  for (int claim = 0; claim < 2; ++claim) {
    jewel->SetActive(true);
    // Still shown after 0.7 seconds and gone after 0.85, so the hiding key frame lies between. The
    // second round fails if the animation goes on from its old end instead of starting again.
    Seconds(0.7);
    EXPECT_TRUE(jewel->activeSelf()) << "claim " << claim;
    Seconds(0.15);
    EXPECT_FALSE(jewel->activeSelf()) << "claim " << claim;
  }
}

TEST_F(InterfaceDetails, TheStoreSitsHighOrLowAndAShownListStartsAtTheTop) {
  Load();
  auto& panel = world.CreateObject("Store", world.Find("Canvas"));
  auto& rect = panel.AddComponent<engine::RectTransform>();
  // Anchored across the full width at mid-height, so the x offsets count from the parent's side
  // edges and the y offsets from its middle line.
  rect.anchorMin = {0, 0.5f};
  rect.anchorMax = {1, 0.5f};
  auto& move = panel.AddComponent<storeMove>();
  move.rect = &rect;
  move.StoreTop();
  EXPECT_FLOAT_EQ(rect.offsetMin().y, 62.495f);
  EXPECT_FLOAT_EQ(rect.offsetMax().y, 240.905f);
  EXPECT_FLOAT_EQ(rect.offsetMin().x, 0.0f);
  EXPECT_FLOAT_EQ(rect.offsetMax().x, 0.0f);
  // Both places give the same height, 240.905 - 62.495 = 241.205 - 62.795 = 178.41, so the store
  // moves down by 303.7 without changing size.
  move.StoreBottom();
  EXPECT_FLOAT_EQ(rect.offsetMin().y, -241.205f);
  EXPECT_FLOAT_EQ(rect.offsetMax().y, -62.795f);

  auto& list = world.CreateObject("List", &panel);
  auto& content = list.AddComponent<engine::RectTransform>();
  list.AddComponent<scrollReset>();
  // Put to sleep so that SetActive(true) below is a real wake-up, which is when the list is reset.
  list.SetActive(false);
  content.SetOffsetMin({0, -800});
  content.SetOffsetMax({0, 540});
  list.SetActive(true);
  // Moving the content down by the 540 it was scrolled would put its bottom at -1340. The value
  // expected here shows that the reset sets both offsets anew.
  EXPECT_NEAR(content.offsetMin().y, -259.9003f, 1e-3f);
  EXPECT_FLOAT_EQ(content.offsetMax().y, 0.0f);
}

}  // namespace
}  // namespace game::testing

/*
 * Tests the cards that show and level up soldiers, pets and accessories, from the picture name
 * that tells a card its kind to the texts, stats and effects a press leaves behind. Most tests
 * write a save, build cards through `extra`, load the scene and then click a card's button,
 * comparing its texts with the record and the game controller. The helpers wire data, stat and
 * panel components of one card to the same picture and text objects. The last group builds the
 * real panel content with the registered readers, and there the reading order and the content
 * errors matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/common/ItemKind.h"
#include "game/economy/acceDamage.h"
#include "game/economy/acceData.h"
#include "game/economy/acceLevelCheck.h"
#include "game/economy/acceUpgrade.h"
#include "game/economy/levelCheck.h"
#include "game/economy/petData.h"
#include "game/economy/petLevelCheck.h"
#include "game/economy/petUpgrade.h"
#include "game/economy/solUpgrade.h"
#include "game/economy/soldierData.h"
#include "game/scene/EconomyReaders.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/GameReaders.h"
#include "game/scene/ItemReaders.h"
#include "game/scene/LookReaders.h"
#include "game/scene/PresentationReaders.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// Grey given to a card's picture when it is built. An owned kind turns its picture white, so a
// picture still in this colour shows that its card was left as not owned.
const engine::Color kUnowned{0.5f, 0.5f, 0.5f, 1.0f};

// Cards built in code: a button with its picture and the texts a panel writes into.
class ItemPanels : public EconomyScene {
 protected:
  // The picture is created before the texts because the pet and accessory helpers fetch it as
  // Child(0). Its name carries the kind, for example "soldier13" for kind 13.
  static engine::GameObject& Card(engine::World& w, const std::string& picture) {
    auto& card = w.CreateObject("Card-" + picture);
    card.AddComponent<engine::Button>();
    w.CreateObject(picture, &card).AddComponent<engine::Image>().color = kUnowned;
    for (const char* name : {"Level", "Level00", "Cost", "Count", "Before", "After"})
      TextObject(w, name, &card);
    return card;
  }
  static engine::GameObject* Part(engine::GameObject& card, const std::string& name) {
    return card.Find(name);
  }
  static std::string Text(engine::GameObject& card, const std::string& name) {
    return card.Find(name)->GetComponent<engine::Text>()->text;
  }
  // Shared by the three panel types. The `if constexpr` leaves the before and after assignments
  // out for solUpgrade, so that panel needs no such members to compile.
  template <class Panel>
  static void Texts(engine::GameObject& card, Panel& panel) {
    panel.levelText = Part(card, "Level");
    panel.levelText00 = Part(card, "Level00");
    panel.costText = Part(card, "Cost");
    if constexpr (!std::is_same_v<Panel, solUpgrade>) {
      panel.beforeText = Part(card, "Before");
      panel.afterText = Part(card, "After");
    }
  }

  engine::GameObject& SoldierCard(engine::World& w, int kind) {
    auto& card = Card(w, "soldier" + std::to_string(kind));
    auto& bar = w.CreateObject("Copies", &card).AddComponent<engine::Slider>();
    // The bar is full at five copies; a larger count is held at 5.
    bar.maxValue = 5.0f;
    auto& data = card.AddComponent<soldierData>();
    data.solImage = card.Find("soldier" + std::to_string(kind));
    data.sCount = Part(card, "Count");
    data.Slider = &bar.gameObject();
    auto& panel = card.AddComponent<solUpgrade>();
    panel.upNumber = &data;
    Texts(card, panel);
    return card;
  }
  engine::GameObject& PetCard(engine::World& w, petType type, int kind, float basic, float up) {
    // Both prefixes have four letters, so one prefix length serves ground and sky pets and the
    // digits after it are the kind.
    auto& card = Card(w, (type == petType::ground ? "petg" : "pets") + std::to_string(kind));
    auto& data = card.AddComponent<petData>();
    data._petType = type;
    data.petImage = &card.Child(0);
    data.soulCount = Part(card, "Count");
    auto& panel = card.AddComponent<petUpgrade>();
    // A pet's damage is basic + up x level: with 10 and 0.5, level 3 gives 11.5.
    panel.basicDamage = basic;
    panel.upDamage = up;
    panel.upNumber = &data;
    Texts(card, panel);
    return card;
  }
  engine::GameObject& AcceCard(engine::World& w, int kind, float basic, float up, float add) {
    auto& card = Card(w, "acce" + std::to_string(kind));
    auto& data = card.AddComponent<acceData>();
    data.acceimage = &card.Child(0);
    data.pieceCount = Part(card, "Count");
    // The stat follows the same formula as a pet's, while addDamage is a separate bonus that does
    // not grow with the level.
    auto& stat = card.AddComponent<acceDamage>();
    stat.basicDamage = basic;
    stat.upDamage = up;
    stat.addDamage = add;
    // Stat and data share one picture, so both work out the same kind and read the same level.
    stat.acceimage = data.acceimage;
    auto& panel = card.AddComponent<acceUpgrade>();
    panel.acceDamage = &stat;
    panel.upNumber = &data;
    Texts(card, panel);
    return card;
  }
  // Goes through the button's click, so the panel's own listener does the work, as in play.
  static void Press(engine::GameObject& card) { card.GetComponent<engine::Button>()->Click(); }
};

// The rest of the name must be a plain number. Nothing after the prefix, a trailing letter as in
// "soldier1a" or a sign as in "acce-1" gives -1, which is never a valid kind.
TEST(ItemKind, TheKindIsTheNumberAfterThePrefixOfThePictureName) {
  const struct {
    const char* name;
    std::size_t prefix;
    int kind;
  } cases[] = {{"soldier13", kSoldierPrefix, 13}, {"soldier0", kSoldierPrefix, 0},
               {"petg11", kPetPrefix, 11},        {"pets8", kPetPrefix, 8},
               {"acce20", kAccePrefix, 20},       {"soldier", kSoldierPrefix, -1},
               {"soldier1a", kSoldierPrefix, -1}, {"acce-1", kAccePrefix, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(KindFromName(c.name, c.prefix), c.kind) << c.name;
}

// Sums such as 5 + 0.1 x 3 are not exact in single precision; the text must hide that and show
// 5.3, and a whole value has no decimal point.
TEST(ItemKind, StatsReadAsShortDecimals) {
  EXPECT_EQ(FloatText(5.0f + 0.1f * 3.0f), "5.3");
  EXPECT_EQ(FloatText(20.0f), "20");
  EXPECT_EQ(FloatText(0.1f), "0.1");
  EXPECT_EQ(FloatText(10.0f + 0.1f * 33.0f), "13.3");
}

TEST_F(ItemPanels, APetWithTwentyFiveSoulsOfTwentyReachesLevelThreeAndShowsTheNextNeed) {
  SaveFirst([](SaveData& d) {
    d.petDown_Buy[0] = true;
    d.petDown_Level[0] = 2;
    // The need is stored with the record, not worked out on loading, so it is set to match level
    // 2: 2 x 10 = 20.
    d.petDown_LevelCost[0] = 20;
    d.petDown_Merge[0] = 25;
  });
  engine::GameObject* card = nullptr;
  extra = [&](engine::World& w) { card = &PetCard(w, petType::ground, 0, 10.0f, 0.5f); };
  Load();
  EXPECT_EQ(Text(*card, "Level"), "Lv 2");
  EXPECT_EQ(Text(*card, "Cost"), "20");
  EXPECT_EQ(Text(*card, "Count"), "25");

  Press(*card);
  // 25 souls less the 20 needed leave 5, and the next need is 3 x 10 = 30. The preview shows level
  // 3 and level 4: 10 + 0.5 x 3 = 11.5 and 10 + 0.5 x 4 = 12.
  EXPECT_EQ(record().petDown_Level[0], 3);
  EXPECT_EQ(Text(*card, "Level"), "Lv 3");
  EXPECT_EQ(Text(*card, "Level00"), "Lv 3");
  EXPECT_EQ(Text(*card, "Cost"), "30");
  EXPECT_EQ(Text(*card, "Count"), "5");
  EXPECT_EQ(Text(*card, "Before"), "11.5");
  EXPECT_EQ(Text(*card, "After"), "12");

  // A refused press leaves the card as it was and makes the archer speak.
  Press(*card);
  EXPECT_EQ(Text(*card, "Level"), "Lv 3") << "5 souls do not pay for 30";
  EXPECT_EQ(BubbleText(ui->thomasText), "Not enough pet souls!");
}

// The cards sit in panels the player may never open: the game controller takes the equipped
// items' stats from the record when the scene starts and on every equip, and the cards only
// show them.
TEST_F(ItemPanels, TheEquippedItemsStatsHoldFromTheStartWithTheirCardsNeverShown) {
  SaveFirst([](SaveData& d) {
    d.petDown_Level[4] = 3;
    d.petUp_Level[2] = 6;
    d.accesLevel[7] = 4;
    d.accesLevel[8] = 9;
    d.petDownName = "petg4";
    d.petUpName = "pets2";
    d.accesName = "acce7";
  });
  engine::GameObject* acce = nullptr;
  extra = [&](engine::World& w) {
    // The parent is inactive, so cards moved under it stay out of sight until the test opens it
    // near the end.
    auto& hidden = w.CreateObject("ClosedPanel", nullptr, false);
    for (engine::GameObject* card :
         {&PetCard(w, petType::ground, 4, 10.0f, 0.5f), &PetCard(w, petType::sky, 2, 1.0f, 0.25f),
          &PetCard(w, petType::sky, 3, 50.0f, 1.0f), &AcceCard(w, 7, 5.0f, 0.1f, 5.0f),
          &AcceCard(w, 8, 5.0f, 0.1f, 10.0f)})
      card->SetParent(&hidden);
    acce = hidden.Find("Card-acce7");
  };
  Load();
  // Taken from the saved levels: 10 + 0.5 x 3 = 11.5 for the ground pet, 1 + 0.25 x 6 = 2.5 for
  // the sky pet and 5 + 0.1 x 4 = 5.4 for the accessory.
  EXPECT_FLOAT_EQ(gm->petDamage, 11.5f);
  EXPECT_FLOAT_EQ(gm->petSkyDamage, 2.5f);
  EXPECT_FLOAT_EQ(gm->acceDamage, 5.4f);
  EXPECT_FLOAT_EQ(gm->acceAddDamage, 5.0f);
  // The starting castle of level 6 (600) with the accessory's 5.4 % and its 5 % on top.
  EXPECT_FLOAT_EQ(gm->castleHealth, 600.0f * 1.054f * 1.05f);

  // Equipping by name replaces both accessory values: level 9 gives 5 + 0.1 x 9 = 5.9, with an
  // added 10.
  eventManger::instance->AcceOnOff("acce8");
  EXPECT_FLOAT_EQ(gm->acceDamage, 5.9f);
  EXPECT_FLOAT_EQ(gm->acceAddDamage, 10.0f);
  // The name's prefix decides which of the two pet slots changes, so equipping a sky pet must not
  // touch the ground pet's damage.
  eventManger::instance->PetOnOff("pets3");
  EXPECT_FLOAT_EQ(gm->petSkyDamage, 51.0f) << "level 1 of the starting record";
  EXPECT_FLOAT_EQ(gm->petDamage, 11.5f) << "the ground pet stays";
  // "null" is the name that stands for an empty slot, and it has to clear both values instead of
  // keeping the last ones.
  eventManger::instance->AcceOnOff("null");
  EXPECT_FLOAT_EQ(gm->acceDamage, 0.0f) << "nothing equipped, no bonus";
  EXPECT_FLOAT_EQ(gm->acceAddDamage, 0.0f);

  // Opens the panel for the first time with no accessory equipped. The card previews level 4 and
  // level 5, yet the controller's bonus must stay at 0.
  acce->parent()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Text(*acce, "Before"), "5.4");
  EXPECT_EQ(Text(*acce, "After"), "5.5");
  EXPECT_FLOAT_EQ(gm->acceDamage, 0.0f) << "showing a card equips nothing";
}

// Levelling the equipped accessory keeps it equipped (the castle is asked to recompute its
// health directly, not through the equip event) and hands the new stat on.
TEST_F(ItemPanels, AnAccessoryLevelSpendsItsPiecesAndRefreshesThePreview) {
  SaveFirst([](SaveData& d) {
    d.accesBuy[3] = true;
    d.accesMerge[3] = 14;
  });
  engine::GameObject* card = nullptr;
  extra = [&](engine::World& w) { card = &AcceCard(w, 3, 5.0f, 0.1f, 0.0f); };
  Load();
  // Set directly instead of through the equip event, so the only thing that can bring the new stat
  // to the controller is the level-up.
  gm->acceName = "acce3";
  Press(*card);
  // 14 pieces less the first need of 10 leave 4, and level 2 needs 2 x 10 = 20. The preview is 5 +
  // 0.1 x 2 = 5.2 against 5.3 for level 3.
  EXPECT_EQ(Text(*card, "Level"), "Lv 2");
  EXPECT_EQ(Text(*card, "Cost"), "20");
  EXPECT_EQ(Text(*card, "Count"), "4");
  EXPECT_EQ(Text(*card, "Before"), "5.2");
  EXPECT_EQ(Text(*card, "After"), "5.3");
  EXPECT_EQ(gm->acceName, "acce3");
  EXPECT_FLOAT_EQ(gm->acceDamage, 5.2f);
}

// Cards start inside hidden panels, before their first layout: the sparkle of a level-up must
// still show over the pressed card, not at the screen's corner.
TEST_F(ItemPanels, TheLevelUpSparkleShowsOverThePressedCard) {
  SaveFirst([](SaveData& d) {
    d.soldierBuy[4] = true;
    d.petDown_Buy[1] = true;
    d.petDown_Merge[1] = 100;
    d.accesBuy[2] = true;
    d.accesMerge[2] = 100;
    // Gold, souls and pieces are far more than one level costs, so each press succeeds and
    // produces a sparkle.
    d.Jc() = 1e6;
  });
  engine::Canvas* canvas = nullptr;
  engine::GameObject* cards[3] = {};
  extra = [&](engine::World& w) {
    // The camera and the canvas are both needed to turn a card's rectangle into a world position.
    w.CreateObject("Camera").AddComponent<engine::Camera>();
    auto& screen = w.CreateObject("Screen");
    canvas = &screen.AddComponent<engine::Canvas>();
    cards[0] = &SoldierCard(w, 4);
    cards[1] = &PetCard(w, petType::ground, 1, 5.0f, 0.1f);
    cards[2] = &AcceCard(w, 2, 5.0f, 0.1f, 0.0f);
    for (int i = 0; i < 3; ++i) {
      cards[i]->SetParent(&screen);
      // Spread over x = -300, 0 and 300, so a sparkle placed over the wrong card or at a default
      // position fails the comparison.
      cards[i]->AddComponent<engine::RectTransform>().anchoredPosition = {-300.0f + 300.0f * i,
                                                                          -150.0f};
    }
  };
  Load();
  const auto* camera = world.FindObjectOfType<engine::Camera>();
  for (engine::GameObject* card : cards) {
    const std::size_t effects = spawner->effectObjList.size();
    Press(*card);
    // Exactly one new effect, which makes back() the sparkle of this press.
    ASSERT_EQ(spawner->effectObjList.size(), effects + 1) << card->name();
    const engine::Vec2 sparkle = spawner->effectObjList.back()->transform().Position();
    // Laid out only after the sparkle's position has been read. Doing it before the press would
    // hide a level-up that relies on a layout that has not happened yet.
    canvas->Layout();
    const engine::Rect box =
        canvas->CanvasToScreen(card->GetComponent<engine::RectTransform>()->rect());
    // The expected point is the centre of the card's box on screen, carried into the world by the
    // camera.
    const engine::Vec2 over = camera->ScreenToWorld({box.x + box.w * 0.5f, box.y + box.h * 0.5f});
    EXPECT_NEAR(sparkle.x, over.x, 1e-4f) << card->name();
    EXPECT_NEAR(sparkle.y, over.y, 1e-4f) << card->name();
  }
}

TEST_F(ItemPanels, ACardOfAKindNotOwnedChangesNothingAndTheArcherSaysWhy) {
  engine::GameObject* soldier = nullptr;
  engine::GameObject* pet = nullptr;
  engine::GameObject* acce = nullptr;
  extra = [&](engine::World& w) {
    soldier = &SoldierCard(w, 5);
    pet = &PetCard(w, petType::sky, 1, 1.0f, 0.1f);
    acce = &AcceCard(w, 2, 5.0f, 0.1f, 0.0f);
  };
  Load();
  // Everything a level costs is at hand, so not owning the kind is the only reason left to refuse.
  record().Jc() = 1e6;
  // The interface keeps its own gold total next to the record's, and the two are set together.
  ui->totalCoin = 1e6;
  record().petUp_Merge[1] = 100;
  record().accesMerge[2] = 100;
  // Copied after the funds are added; the comparison at the end covers the whole record, so a
  // refused press may not spend or change anything.
  const SaveData before = record();
  const struct {
    engine::GameObject* card;
    const char* says;
  } cases[] = {{soldier, "You don't have this soldier yet!"},
               {pet, "You don't have this pet yet!"},
               {acce, "You don't have this accessory yet!"}};
  for (const auto& c : cases) {
    Press(*c.card);
    EXPECT_EQ(BubbleText(ui->thomasText), c.says);
    // A kind that is not owned still shows the level of the starting record.
    EXPECT_EQ(Text(*c.card, "Level"), "Lv 1");
  }
  EXPECT_EQ(record(), before);
}

TEST_F(ItemPanels, AnOwnedSoldierCardShowsItsCopiesAndBuysLevelsWithGold) {
  SaveFirst([](SaveData& d) {
    d.soldierBuy[13] = true;
    d.soldierMerge[13] = 12;
  });
  engine::GameObject* card = nullptr;
  engine::GameObject* unowned = nullptr;
  extra = [&](engine::World& w) {
    card = &SoldierCard(w, 13);
    unowned = &SoldierCard(w, 14);
  };
  Load();
  EXPECT_EQ(Text(*card, "Count"), "12");
  // 12 copies against a maximum of 5: the text shows the true count while the bar stops at its
  // end.
  EXPECT_FLOAT_EQ(card->Find("Copies")->GetComponent<engine::Slider>()->value(), 5.0f);
  EXPECT_EQ(card->Find("soldier13")->GetComponent<engine::Image>()->color, engine::Color::White());
  // The second card is there for contrast: same build, but its kind is not bought, so its picture
  // keeps the grey.
  EXPECT_EQ(unowned->Find("soldier14")->GetComponent<engine::Image>()->color, kUnowned);

  record().Jc() = 60;
  ui->totalCoin = 60;
  // 60 gold covers the first level. Level 2 then costs 2 x 50 = 100, and both level texts must
  // follow the change.
  Press(*card);
  EXPECT_EQ(record().soldierLevel[13], 2);
  EXPECT_EQ(Text(*card, "Level"), "Lv 2");
  EXPECT_EQ(Text(*card, "Level00"), "Lv 2");
  EXPECT_EQ(Text(*card, "Cost"), "100");
}

TEST_F(ItemPanels, LevelDisplaysShowTheLevelOnceWhenCreated) {
  SaveFirst([](SaveData& d) {
    d.soldierLevel[3] = 7;
    // The two pet types hold different levels for the same kind 8, so a display that read the
    // wrong list would show 9 instead of 4.
    d.petUp_Level[8] = 4;
    d.petDown_Level[8] = 9;
    d.accesLevel[20] = 11;
  });
  engine::GameObject* texts[3] = {};
  extra = [&](engine::World& w) {
    // The pictures are separate objects: a display needs only the name to find its kind, not a
    // card around it.
    auto& pictures = w.CreateObject("Pictures");
    auto& soldier = TextObject(w, "SoldierLevel");
    soldier.AddComponent<levelCheck>().solImage = &w.CreateObject("soldier3", &pictures);
    auto& pet = TextObject(w, "PetLevel");
    auto& petCheck = pet.AddComponent<petLevelCheck>();
    petCheck._petType = petType::sky;
    petCheck.petImage = &w.CreateObject("pets8", &pictures);
    auto& acce = TextObject(w, "AcceLevel");
    acce.AddComponent<acceLevelCheck>().acceImage = &w.CreateObject("acce20", &pictures);
    texts[0] = &soldier;
    texts[1] = &pet;
    texts[2] = &acce;
  };
  Load();
  const char* shown[] = {"Lv 7", "Lv 4", "Lv 11"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(texts[i]->GetComponent<engine::Text>()->text, shown[i]);
  // A later change of the record is not followed, since the display wrote its text once; the old
  // level must still be there after two frames.
  record().soldierLevel[3] = 8;
  Frames(2);
  EXPECT_EQ(texts[0]->GetComponent<engine::Text>()->text, "Lv 7");
}

// The panel file itself, built under the interface canvas with the game's readers.
class ItemsContent : public ItemPanels {
 protected:
  void BuildItems(engine::World& w) {
    PrefabBuilder builder;
    // Readers are registered before the text is built, because building looks each component type
    // up among them.
    RegisterEngineReaders(builder);
    RegisterGameReaders(builder);
    RegisterPresentationReaders(builder);
    RegisterEconomyReaders(builder);
    RegisterItemReaders(builder);
    RegisterLookReaders(builder);
    const auto text = w.content().Read("scenes/items.json");
    ASSERT_TRUE(text.has_value());
    // The panel goes under the scene's canvas, which exists by now because `extra` runs at the end
    // of the builder. The file name is passed along for error messages.
    builder.BuildText(w, *text, "scenes/items.json", w.Find("Canvas"));
  }
};

TEST_F(ItemsContent, EveryCardNamesItsKindAndTheBackKeyClosesThePanel) {
  extra = [&](engine::World& w) { BuildItems(w); };
  Load();
  auto* panel = world.Find("Canvas/ItemsButton/ItemsPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  // The pet button opens the shared panel, and doing so must also raise the panel flag that the
  // back key relies on.
  world.Find("Canvas/ItemsButton/PetButton")->GetComponent<engine::Button>()->Click();
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(ui->pannelOnflag);

  const auto soldiers = panel->GetComponentsInChildren<soldierData>(true);
  const auto pets = panel->GetComponentsInChildren<petData>(true);
  const auto acces = panel->GetComponentsInChildren<acceData>(true);
  ASSERT_EQ(soldiers.size(), 21u);
  ASSERT_EQ(pets.size(), 21u);
  ASSERT_EQ(acces.size(), 21u);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(soldiers[static_cast<std::size_t>(i)]->Kind(), i);
    EXPECT_EQ(acces[static_cast<std::size_t>(i)]->Kind(), i);
    // The pet cards list the ground kinds first, then the sky kinds counted from 0 again. Card i
    // is thus ground kind i, or sky kind i - kGroundPetKinds.
    const bool ground = i < kGroundPetKinds;
    EXPECT_EQ(pets[static_cast<std::size_t>(i)]->_petType, ground ? petType::ground : petType::sky);
    EXPECT_EQ(pets[static_cast<std::size_t>(i)]->Kind(), ground ? i : i - kGroundPetKinds);
  }
  // Presses a card from the content to show that its button, panel and data are wired as in the
  // cards built by hand.
  Press(*world.Find("Canvas/ItemsButton/ItemsPanel/PetPage/PetS3"));
  EXPECT_EQ(BubbleText(ui->thomasText), "You don't have this pet yet!");

  // The back key has to reach the panel's own close button, which hides the panel and lowers the
  // flag.
  Back();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(ui->pannelOnflag);
}

TEST_F(ItemsContent, APictureNamedOutsideItsKindsIsAContentError) {
  extra = [&](engine::World& w) {
    PrefabBuilder builder;
    RegisterEngineReaders(builder);
    RegisterItemReaders(builder);
    // Soldier kinds run from 0 to 20, so 21 is the first number outside. The picture itself exists
    // in the text, which leaves its number as the only error.
    const char* bad = R"({"name": "Card", "components": [
        {"type": "soldierData", "solImage": "./soldier21"}],
      "children": [{"name": "soldier21", "components": []}]})";
    // Caught inside the builder so that the scene still finishes loading and the test ends
    // normally.
    try {
      builder.BuildText(w, bad, "bad.json", nullptr);
      ADD_FAILURE() << "soldier 21 was accepted";
    } catch (const std::runtime_error& e) {
      // The message must name both the picture and the file, so that whoever edits the content can
      // find the mistake.
      EXPECT_NE(std::string(e.what()).find("soldier21"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    }
  };
  Load();
}

}  // namespace
}  // namespace game::testing

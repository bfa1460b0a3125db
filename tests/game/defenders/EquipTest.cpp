/*
 * Checks the cards that equip soldiers, pets, accessories and costumes by building them in a small
 * scene, clicking their buttons and reading what changed. Each test passes Open a save edit that
 * decides what is owned and a builder that creates its cards, then works through the pointers the
 * builder filled in. A click is judged by the name held in the game manager or the save record, by
 * the card's marker and, on a refusal, by the text in the hero's bubble. The picture test clicks
 * nothing: it activates a card and reads its images.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/defenders/equipAcce.h"
#include "game/defenders/equipPet.h"
#include "game/defenders/equipSoldier.h"
#include "game/defenders/scEtext.h"
#include "game/defenders/solEtext.h"
#include "game/defenders/varlanChange.h"
#include "game/defenders/varlanCostumeData.h"
#include "game/economy/petimageChange.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/solimageChange.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

// The economy scene with the field's soldier group and, per test, cards built by `cards`.
class Equip : public EconomyScene {
 protected:
  // The save is edited before Load, so the scene starts with the ownership a test asks for. The
  // builder is copied into `extra`, which outlives this call, but it may still capture a test's
  // locals by reference because it runs before the test ends. Two frames then pass before a test
  // touches its cards.
  void Open(const std::function<void(SaveData&)>& edit,
            const std::function<void(engine::World&)>& cards) {
    SaveFirst(edit);
    extra = [this, cards](engine::World& w) {
      auto& soldiers = w.CreateObject("Soldiers");
      for (int k = 0; k < 3; ++k)
        w.CreateObject("soldier" + std::to_string(k), &soldiers, false);
      // The soldier objects start inactive and are named soldier0 to soldier2, the same names the
      // soldier cards carry.
      gm->soldierObj = &soldiers;
      cards(w);
    };
    Load();
    Frames(2);
  }

  // A button carrying the equip card T, with its marker as a hidden child.
  template <class T>
  T& Card(engine::World& w, const std::string& name) {
    auto& button = w.CreateObject("Card-" + name);
    button.AddComponent<engine::Button>();
    T& card = button.AddComponent<T>();
    card.equipTex = &w.CreateObject("Mark", &button, false);
    return card;
  }
  // Going through the Button instead of calling the card also tests that the card has hooked
  // itself to the click.
  static void Press(engine::Component& card) {
    card.gameObject().GetComponent<engine::Button>()->Click();
  }
  static bool Marked(const engine::Component& card) {
    return card.gameObject().Find("Mark")->activeSelf();
  }
};

TEST_F(Equip, EquippingASoldierMarksOnlyItsCard) {
  std::vector<equipSoldier*> cards;
  // Soldier 0 stays out of the edit so that its card can show the refusal.
  Open([](SaveData& d) { d.soldierBuy[1] = d.soldierBuy[2] = true; },
       [&](engine::World& w) {
         for (int k = 0; k < 3; ++k) {
           cards.push_back(&Card<equipSoldier>(w, "soldier" + std::to_string(k)));
           cards.back()->name = "soldier" + std::to_string(k);
         }
       });
  Press(*cards[1]);
  EXPECT_EQ(gm->soldierName, "soldier1");
  EXPECT_EQ(record().soldierName, "soldier1");
  // Comparing all three markers at once catches both a missing mark and one left on the card
  // equipped before.
  EXPECT_EQ((std::vector<bool>{Marked(*cards[0]), Marked(*cards[1]), Marked(*cards[2])}),
            (std::vector<bool>{false, true, false}));
  Press(*cards[2]);
  EXPECT_EQ((std::vector<bool>{Marked(*cards[0]), Marked(*cards[1]), Marked(*cards[2])}),
            (std::vector<bool>{false, false, true}));

  // A refused press must leave the earlier choice, soldier2, in force.
  Press(*cards[0]);
  EXPECT_EQ(gm->soldierName, "soldier2");
  EXPECT_EQ(BubbleText(ui->thomasText), "You don't have this soldier yet!");
}

TEST_F(Equip, PetAndAccessoryCardsEquipOwnedItemsAndAClearedCardNothing) {
  equipPet* ground = nullptr;
  equipPet* sky = nullptr;
  equipAcce* acce = nullptr;
  Open(
      [](SaveData& d) {
        d.petDown_Buy[3] = true;
        d.petUp_Buy[6] = true;
        d.accesBuy[4] = true;
      },
      [&](engine::World& w) {
        // Which field is filled decides the slot: gname equips the ground pet, sname the sky pet,
        // and the two are held side by side.
        ground = &Card<equipPet>(w, "petg3");
        ground->gname = "petg3";
        sky = &Card<equipPet>(w, "pets6");
        sky->sname = "pets6";
        acce = &Card<equipAcce>(w, "acce4");
        acce->name = "acce4";
      });
  std::vector<std::string> raised;
  // Records every pet name raised from here on, so a press that does nothing can be told from one
  // that equips the same pet again.
  eventManger::instance->petOnOff.Add(this, [&](const std::string& n) { raised.push_back(n); });
  Press(*ground);
  Press(*sky);
  EXPECT_EQ(gm->petGroundName, "petg3");
  EXPECT_EQ(gm->petSkyName, "pets6");
  EXPECT_TRUE(Marked(*ground));
  EXPECT_TRUE(Marked(*sky));
  Press(*acce);
  EXPECT_EQ(gm->acceName, "acce4");
  EXPECT_EQ(record().accesName, "acce4");
  EXPECT_TRUE(Marked(*acce));

  // With its name cleared the card raises nothing, so the list still holds just the two earlier
  // presses.
  ground->nameNull();
  Press(*ground);
  EXPECT_EQ(raised, (std::vector<std::string>{"petg3", "pets6"}));

  acce->name = "acce5";
  Press(*acce);
  EXPECT_EQ(gm->acceName, "acce4");
  EXPECT_EQ(BubbleText(ui->thomasText), "You don't have this accessory yet!");
}

TEST_F(Equip, ASkyPetDrawnAsKindSixShowsPictureEighteenWithTheTopDecoration) {
  petimageChange* card = nullptr;
  Open([](SaveData&) {},
       [&](engine::World& w) {
         auto& panelObject = w.CreateObject("Pets");
         auto& panel = panelObject.AddComponent<soldierPannel>();
         for (int i = 0; i < 21; ++i)
           panel.solimage.push_back("picture" + std::to_string(i));
         panel.gradeimage = {"frame0", "frame1", "frame2"};
         // The card is created inactive so that its kind and type can be set before it first
         // shows. No frame runs between activation and the checks, so activation itself must
         // choose the pictures.
         auto& cardObject = w.CreateObject("Card0", &panelObject, false);
         cardObject.AddComponent<engine::Image>();
         card = &cardObject.AddComponent<petimageChange>();
         card->petPannel = &panel;
         card->petImage = &w.CreateObject("Picture", &cardObject);
         card->petImage->AddComponent<engine::Image>();
         for (std::size_t e = 0; e < 4; ++e) {
           card->gradeEffect[e] = &w.CreateObject("Effect" + std::to_string(e), &cardObject, false);
           card->gradeEffect[e]->AddComponent<engine::Image>();
         }
       });
  card->myNum = 6;
  card->typeNum = 1;
  card->gameObject().SetActive(true);
  EXPECT_EQ(card->petImage->GetComponent<engine::Image>()->sprite, "picture18");
  EXPECT_EQ(card->gameObject().GetComponent<engine::Image>()->sprite, "frame2");
  std::vector<bool> shown;
  for (const auto& e : card->gradeEffect)
    shown.push_back(e->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true}));
  const engine::Color red = card->gradeEffect[0]->GetComponent<engine::Image>()->color;
  EXPECT_FLOAT_EQ(red.r, 1.0f);
  EXPECT_FLOAT_EQ(red.g, 0.0f);

  // The cases sit on both sides of each grade boundary. With Grade(5, 4), kind 4 is grade 0, kinds
  // 5 to 8 are grade 1 and kind 9, which is 5 + 4, is grade 2. With Grade(3, 3), grade 1 starts at
  // kind 3 and still holds at 5.
  const struct {
    int type;
    int kind;
    int grade;
  } grades[] = {{0, 4, 0}, {0, 5, 1}, {0, 8, 1}, {0, 9, 2}, {1, 2, 0}, {1, 3, 1}, {1, 5, 1}};
  for (const auto& g : grades) {
    card->myNum = g.kind;
    card->typeNum = g.type;
    EXPECT_EQ(g.type == 0 ? card->Grade(5, 4) : card->Grade(3, 3), g.grade) << g.kind;
  }
}

TEST_F(Equip, TheWornCostumeDressesTheHeroAndAnUnreadableNameShowsCostumeZero) {
  varlanChange* body = nullptr;
  varlanCostumeData* owned = nullptr;
  varlanCostumeData* notOwned = nullptr;
  scEtext* ownedMark = nullptr;
  scEtext* classicMark = nullptr;
  Open(
      [](SaveData& d) {
        d.varlanCostumeBuy[2] = true;
        d.Jj() = 1000;
      },
      [&](engine::World& w) {
        auto& part = w.CreateObject("body");
        part.AddComponent<engine::SpriteRenderer>();
        body = &part.AddComponent<varlanChange>();
        body->Sprite = {"c0", "c1", "c2", "c3", "c4", "c5"};
        // Neither the card nor the mark is told its costume; only the holder above them carries
        // the name, so the hierarchy matters.
        auto costume = [&](const std::string& name, scEtext*& mark) {
          auto& holder = w.CreateObject(name);
          auto& button = w.CreateObject("Button", &holder);
          button.AddComponent<engine::Button>();
          auto& card = button.AddComponent<varlanCostumeData>();
          card.cost = 300;
          card.text[0] = &w.CreateObject("Price", &button);
          card.text[1] = &w.CreateObject("Owned", &button);
          auto& markObject = w.CreateObject("Mark", &holder);
          markObject.AddComponent<engine::Text>();
          mark = &markObject.AddComponent<scEtext>();
          return &card;
        };
        scEtext* unused = nullptr;
        owned = costume("varlan_2", ownedMark);
        notOwned = costume("varlan_4", unused);
        costume("varlan_0", classicMark);
      });
  auto sprite = [&] { return body->gameObject().GetComponent<engine::SpriteRenderer>()->sprite; };
  auto mark = [](scEtext* m) { return m->gameObject().GetComponent<engine::Text>()->text; };
  Seconds(0.2);
  EXPECT_EQ(sprite(), "c0");
  EXPECT_EQ(mark(classicMark), "Equip");
  EXPECT_TRUE(owned->buttonChange);
  EXPECT_FALSE(owned->text[0]->activeSelf());

  owned->gameObject().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(record().varlanCoustumeName, "varlan_2");
  // The marks are read straight after the click, with no frame between, while the body is given a
  // moment to change its sprite.
  EXPECT_EQ(mark(ownedMark), "Equip");
  EXPECT_EQ(mark(classicMark), "");
  Seconds(0.05);
  EXPECT_EQ(sprite(), "c2");

  // Buying does not put the costume on.
  notOwned->gameObject().GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(record().varlanCostumeBuy[4]);
  EXPECT_TRUE(notOwned->buttonChange);
  // The price of 300 comes off the 1000 in the save.
  EXPECT_EQ(ui->totaljj, 700);
  EXPECT_EQ(record().varlanCoustumeName, "varlan_2");

  // Six sprites are loaded, so 9 is out of range, while "null" and "varlan_" hold no number; all
  // three fall back to c0. The valid varlan_3 comes last to show that the body still follows a
  // good name afterwards.
  for (const std::string worn : {"null", "varlan_9", "varlan_", "varlan_3"}) {
    record().varlanCoustumeName = worn;
    eventManger::instance->SCostumeOnOff(worn);
    Seconds(0.05);
    EXPECT_EQ(sprite(), worn == "varlan_3" ? "c3" : "c0") << worn;
  }
}

}  // namespace
}  // namespace game::testing

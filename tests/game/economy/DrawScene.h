/*
 * Fixture that puts the store's draw screen into a test world, so that draws, reveals and merges
 * run through the real components. Open saves the edited record, hands BuildQuest and then
 * BuildStore to Load through the extra hook, and lets two frames pass. BuildStore must create the
 * backdrop and the close and skip buttons before it calls ResultPanel, which reads all three. The
 * tests then reach panels and soldier cards through ui and the small accessors at the end.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/economy/petimageChange.h"
#include "game/economy/solUpgrade.h"
#include "game/economy/soldierData.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/solimageChange.h"
#include "tests/game/economy/QuestScene.h"

namespace game::testing {

// The quest scene with the store's result panels (eleven cards each, the pool's pictures, two
// buy-again buttons) and a list of all soldier cards.
class DrawScene : public QuestScene {
 protected:
  static std::vector<std::string> Pictures(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k)
      out.push_back("pictures/items/" + prefix + std::to_string(k) + ".svg");
    return out;
  }

  // Card is solimageChange or petimageChange. The returned reference is the panel's own component,
  // so its gameObject() is what ui has to point at.
  template <class Card>
  soldierPannel& ResultPanel(engine::World& w, const std::string& name,
                             std::vector<std::string> pictures, const std::string& nameKey = "") {
    auto& panel = w.CreateObject(name, backdrop, false);
    panel.AddComponent<engine::GridLayoutGroup>();
    auto& cards = panel.AddComponent<soldierPannel>();
    cards.solimage = std::move(pictures);
    cards.gradeimage = {"frame0", "frame1", "frame2"};
    cards.skipButton = skip;
    cards.closeButton = close;
    for (std::size_t i = 0; i < 2; ++i) {
      // The buy-again buttons hang under the backdrop, not the panel: ShownCards counts the
      // panel's children, and a button among them would be counted as a card.
      auto& again = w.CreateObject(name + "Again" + std::to_string(i), backdrop, false);
      again.AddComponent<engine::Button>();
      cards.rebuyButton[i] = &again;
    }
    for (int i = 0; i < 11; ++i) {
      auto& card = w.CreateObject("Card" + std::to_string(i), &panel, false);
      card.AddComponent<engine::Image>();
      auto& picture = w.CreateObject("Picture", &card);
      picture.AddComponent<engine::Image>();
      TextObject(w, "Name", &card);
      TextObject(w, "Tier", &card);
      auto& result = card.AddComponent<Card>();
      for (std::size_t e = 0; e < 4; ++e) {
        auto& effect = w.CreateObject("Effect" + std::to_string(e), &card, false);
        effect.AddComponent<engine::Image>();
        result.gradeEffect[e] = &effect;
      }
      // The two card types name their links differently, so only the matching branch may be
      // compiled. Pet cards get no name key here.
      if constexpr (std::is_same_v<Card, petimageChange>) {
        result.petPannel = &cards;
        result.petImage = &picture;
      } else {
        result.soldierPannel = &cards;
        result.soldierimage = &picture;
        result.nameKey = nameKey;
      }
    }
    return cards;
  }

  // The edit has to be saved before Load, since the game starts from the saved record; later
  // changes go through record().
  void Open(const std::function<void(SaveData&)>& edit = {}) {
    if (edit) SaveFirst(edit);
    extra = [this](engine::World& w) {
      BuildQuest(w);
      BuildStore(w);
    };
    Load();
    Frames(2);
  }

  void BuildStore(engine::World& w) {
    backdrop = &w.CreateObject("Backdrop", nullptr, false);
    ui->solPetSpawnPannel = backdrop;
    close = &w.CreateObject("Close", backdrop);
    close->AddComponent<engine::Button>().AddListener([this] { ui->SolPetPannleOff(); });
    skip = &w.CreateObject("Skip", backdrop, false);
    skip->AddComponent<engine::Button>();
    ui->soldierSpannel =
        &ResultPanel<solimageChange>(w, "Soldiers", Pictures("soldier", 21), "soldiername")
             .gameObject();
    // One list serves both kinds of pet: the twelve petg pictures fill entries 0 to 11 and the
    // nine pets pictures 12 to 20, so pets0 is entry 12.
    std::vector<std::string> pets = Pictures("petg", 12);
    for (const std::string& p : Pictures("pets", 9))
      pets.push_back(p);
    ui->petStorePannel = &ResultPanel<petimageChange>(w, "Pets", pets).gameObject();
    ui->acceSpannel =
        &ResultPanel<solimageChange>(w, "Acces", Pictures("acce", 21), "accename").gameObject();
    auto& list = w.CreateObject("SoldierList");
    ui->soldierDatas = &list;
    for (int k = 0; k < 21; ++k) {
      auto& card = w.CreateObject("Soldier" + std::to_string(k), &list);
      auto& data = card.AddComponent<soldierData>();
      data.solImage = &w.CreateObject("soldier" + std::to_string(k), &card);
      data.solImage->AddComponent<engine::Image>();
      data.sCount = &TextObject(w, "Count", &card);
      auto& bar = w.CreateObject("Copies", &card).AddComponent<engine::Slider>();
      // Full at five, the number of copies one merge takes.
      bar.maxValue = 5.0f;
      data.Slider = &bar.gameObject();
      card.AddComponent<solUpgrade>().upNumber = &data;
    }
  }

  soldierPannel& Panel(const engine::Handle<engine::GameObject>& panel) {
    return *panel->GetComponent<soldierPannel>();
  }
  // Counts each child's own active flag, so cards can count as shown even while the panel or the
  // backdrop above them is hidden.
  int ShownCards(const engine::Handle<engine::GameObject>& panel) {
    int shown = 0;
    for (std::size_t i = 0; i < panel->ChildCount(); ++i)
      shown += panel->Child(i).activeSelf();
    return shown;
  }
  // The child index equals the kind because BuildStore creates Soldier0 to Soldier20 in that order
  // and puts nothing else in the list.
  soldierData& SoldierCard(int kind) {
    return *ui->soldierDatas->Child(static_cast<std::size_t>(kind)).GetComponent<soldierData>();
  }
  int Copies(int kind) { return record().soldierMerge[static_cast<std::size_t>(kind)]; }

  engine::GameObject* backdrop = nullptr;
  engine::GameObject* close = nullptr;  // OK, shared by the pools as in the store
  engine::GameObject* skip = nullptr;   // the layer that takes taps during a reveal
};

}  // namespace game::testing

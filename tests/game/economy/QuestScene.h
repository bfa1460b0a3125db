#pragma once

#include <memory>
#include <string>

#include "game/economy/Achieve.h"
#include "game/economy/AchieveList.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {

// The economy scene with the quest box on an object of its own: the catalogue of the game's
// content, every kind drawable, and the box's texts.
class QuestScene : public EconomyScene {
 protected:
  void LoadQuest(const std::function<void(SaveData&)>& edit = {}) {
    if (edit) SaveFirst(edit);
    extra = [this](engine::World& w) { BuildQuest(w); };
    Load();
    Frames(2);
  }

  void BuildQuest(engine::World& w) {
    auto& holder = w.CreateObject("Quest");
    quest = &holder.AddComponent<Achieve>();
    auto list = std::make_shared<AchieveList>();
    ASSERT_EQ(ParseAchieveList(*w.content().Read("achievements.json"), *list), "");
    quest->achieveList = list;
    for (int k = 0; k < kQuestKinds; ++k)
      quest->aListNum.push_back(k);
    quest->questBox = &w.CreateObject("QuestBox", &holder, false);
    quest->desAText = &TextObject(w, "Description", quest->questBox.get());
    quest->AchieveNum = &TextObject(w, "Progress", quest->questBox.get());
    quest->rewardNum = &TextObject(w, "Reward", quest->questBox.get());
    quest->rewardEffect = &w.CreateObject("Ready", quest->questBox.get(), false);
    quest->jamAni = &w.CreateObject("JewelFly", quest->questBox.get(), false);
    ui->achieve = quest;
  }

  // Empties the quest slot and draws again on `day`.
  void Redraw(int day) {
    gm->Day = day;
    record().nowAchieve[1] = -1;
    quest->AchieveCheck();
  }

  std::string Reward() { return TextOf(quest->rewardNum); }

  Achieve* quest = nullptr;
};

}  // namespace game::testing

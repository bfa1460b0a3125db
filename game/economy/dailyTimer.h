#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

struct SaveData;

// One slot of the daily calendar, on its toggle. The slot after the last claimed one opens when
// a new day has begun since that claim; pressing an open slot claims it and pays its reward.
class dailyTimer : public engine::Behaviour<dailyTimer> {
 public:
  engine::Handle<engine::GameObject> dailyText;
  int dailyNum = 1;  // 1 to 10; a scene setting
  engine::Handle<engine::Toggle> switchOff;
  engine::Handle<engine::GameObject> openMark;  // lit while this slot can be claimed

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void DailyButton(bool t);
  void DailyAdd(bool t);
  void UpdateTimer();
  void StoreTextChange(const std::string& key);

 private:
  SaveData& Record() const;
  void Refuse();
};

}  // namespace game

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

// The hub through which the big moments of play are announced. Every event is a list of
// handlers; raising calls them in the order they were added. Handlers are identified by a
// subscription id so that an object can take its own handler out again (a monster does so when
// it dies).
class eventManger : public engine::Behaviour<eventManger> {
 public:
  using _EventMessage = std::function<void(const std::string& message)>;
  using _EventMessage_ = std::function<void(const std::string& message, engine::Vec2 pos)>;
  using EventMessage = std::function<void(const std::string& message, const std::string& key)>;
  using CEventMessage = std::function<void(float damage)>;

  // One multicast event. Add appends; Remove takes out the last occurrence of the id. A raise
  // works on a copy of the list, so handlers that add or remove during it change later raises
  // only. An exception from a handler stops the raise and reaches the raiser.
  template <class Handler>
  class Event {
   public:
    using Id = const void*;
    void Add(Id owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
    void Remove(Id owner) {
      for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (it->owner == owner) {
          handlers_.erase(std::next(it).base());
          return;
        }
      }
    }
    template <class... Args>
    void Raise(const Args&... args) const {
      const auto snapshot = handlers_;
      for (const auto& entry : snapshot)
        entry.handler(args...);
    }
    std::size_t Count() const { return handlers_.size(); }

   private:
    struct Entry {
      Id owner;
      Handler handler;
    };
    std::vector<Entry> handlers_;
  };

  static inline engine::Handle<eventManger> instance;

  Event<_EventMessage> gameOver;
  Event<_EventMessage> stageClear;
  Event<_EventMessage> gameStart;
  Event<_EventMessage> skillClick;
  Event<_EventMessage> coinGet;
  Event<_EventMessage> soldierOnOff;
  Event<_EventMessage> petOnOff;
  Event<_EventMessage> acceOnOff;
  Event<_EventMessage> sCostumeOnOff;
  Event<_EventMessage> tCostumeOnOff;
  Event<_EventMessage> sCosSpeedBuy;
  Event<_EventMessage> tCosSpeedBuy;
  Event<_EventMessage> soldierArrow;
  Event<_EventMessage> petGroundArrow;
  Event<_EventMessage> petSkyArrow;
  Event<_EventMessage> acceArrow;
  Event<_EventMessage_> levelUp;
  Event<EventMessage> thomastextChange;
  Event<CEventMessage> monsterCastleAttack;
  Event<CEventMessage> bgSound;
  Event<CEventMessage> sfxSound;

  // The hub takes the shared slot when there is none; a second hub removes itself.
  void Awake() override;

  void GameOver() { gameOver.Raise(std::string("GameOver")); }
  void StageClear() { stageClear.Raise(std::string("stageClear")); }
  void GameStart() { gameStart.Raise(std::string("gameStart")); }
  void SkillClick(const std::string& skillName) { skillClick.Raise(skillName); }
  void CoinGet(const std::string& name) { coinGet.Raise(name); }
  void SoldierOnOff(const std::string& soidierName) { soldierOnOff.Raise(soidierName); }
  void PetOnOff(const std::string& petName) { petOnOff.Raise(petName); }
  void AcceOnOff(const std::string& acceName) { acceOnOff.Raise(acceName); }
  void SCostumeOnOff(const std::string& scName) { sCostumeOnOff.Raise(scName); }
  void TCostumeOnOff(const std::string& tcName) { tCostumeOnOff.Raise(tcName); }
  void SCosSpeedBuy(const std::string& buy) { sCosSpeedBuy.Raise(buy); }
  void TCosSpeedBuy(const std::string& buy) { tCosSpeedBuy.Raise(buy); }
  void SoldierArrow(const std::string& check) { soldierArrow.Raise(check); }
  void PetGroundArrow(const std::string& check) { petGroundArrow.Raise(check); }
  void PetSkyArrow(const std::string& check) { petSkyArrow.Raise(check); }
  void AcceArrow(const std::string& check) { acceArrow.Raise(check); }
  void LevelUp(int _levelUp, engine::Vec2 pos) { levelUp.Raise(std::to_string(_levelUp), pos); }
  void ThomasTextChange(const std::string& player, const std::string& key) {
    thomastextChange.Raise(player, key);
  }
  void MonsterCastleAttack(float damage) { monsterCastleAttack.Raise(damage); }
  void BgSound(float _volume) { bgSound.Raise(_volume); }
  void SfxSound(float _volume) { sfxSound.Raise(_volume); }
};

}  // namespace game

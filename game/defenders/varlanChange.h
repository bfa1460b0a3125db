#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Dresses one part of a hero in the worn costume: the part's sprite is the costume's picture.
class varlanChange : public engine::Behaviour<varlanChange> {
 public:
  int charType = 0;                 // 0 the knight, any other value the archer
  std::vector<std::string> Sprite;  // pictures by costume number
  int num = 0;

  void Awake() override;
  void Start() override { Dress(); }
  void OnDestroy() override;
  void SCostumeOnOff(const std::string& _name);
  // The costume number of a worn name; 0 for a name without one or beyond the pictures.
  int CostumeOf(const std::string& worn) const;

 private:
  bool subscribed_ = false;
  void Dress();
  engine::Routine ScostumeEquipCheck();
};

}  // namespace game

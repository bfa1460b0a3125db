#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "game/defenders/attackButton.h"
#include "tests/game/support/HeroScene.h"

namespace game::testing {
namespace {

// The hero scene with the on-screen attack control wired to the knight.
class AttackControl : public HeroScene {
 protected:
  void LoadWithButton() {
    extra = [this](engine::World& w) {
      auto& object = w.CreateObject("AttackButton");
      button = &object.AddComponent<engine::Button>();
      object.AddComponent<attackButton>().knight = w.Find("Heroes/varlan")->GetComponent<player>();
    };
    Load();
    gm->gameStart = true;
  }

  // Swings begun in `seconds` while `press` runs before every frame; a swing begins as the
  // sword is raised (attackCheck turns on).
  int SwingsIn(double seconds, const std::function<void(int frame)>& press) {
    int swings = 0;
    bool swinging = knight->attackCheck;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      press(i);
      Frames(1);
      if (knight->attackCheck && !swinging) ++swings;
      swinging = knight->attackCheck;
    }
    return swings;
  }

  engine::Button* button = nullptr;
};

// A swing lasts half a second; pressing again while it plays must neither cut it short nor
// stack more swings behind it.
TEST_F(AttackControl, TappingOrHoldingSwingsOneWholeSwingAfterAnother) {
  for (const bool hold : {false, true}) {
    LoadWithButton();
    // A goblin beyond his stretch of ground: he walks toward it between swings, where a press
    // would otherwise start a new swing at once.
    PlaceKnight(-2.0f);
    Monster(3.0f);
    if (hold) button->OnPointerDown({});
    const int swings = SwingsIn(6.0, [&](int) {
      if (!hold) button->Click();
    });
    const char* how = hold ? "held down" : "tapped every frame";
    EXPECT_LE(swings, 13) << how;
    EXPECT_GE(swings, 10) << how;
  }
}

TEST_F(AttackControl, OnePressIsOneSwing) {
  LoadWithButton();
  PlaceKnight(0.0f);
  Monster(0.4f);
  EXPECT_EQ(SwingsIn(0.5, [](int) {}), 0) << "auto attack is off";
  EXPECT_EQ(SwingsIn(2.0,
                     [&](int frame) {
                       if (frame == 0) button->Click();
                     }),
            1);
}

}  // namespace
}  // namespace game::testing

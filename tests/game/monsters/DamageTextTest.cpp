#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "game/monsters/damageText.h"

namespace {

using game::damageText;

// Damage numbers as the spawner makes them: a copy of a template whose text is a child, placed
// at the hit and then shown.
class DamageTextSpread : public ::testing::Test {
 protected:
  DamageTextSpread() : number_(world_.CreateTemplate("cri")) {
    engine::GameObject& text = world_.CreateObject("number", &number_);
    text.transform().SetLocalPosition({0.0f, 0.1f});
    number_.AddComponent<damageText>().damagetext = &text;
  }

  engine::GameObject& Hit(engine::Vec2 at) {
    engine::GameObject& copy = world_.Instantiate(number_);
    copy.transform().SetPosition(at);
    copy.SetActive(true);
    return copy;
  }
  static engine::Vec2 TextOffset(const engine::GameObject& number) {
    return number.GetComponent<damageText>()->damagetext->transform().LocalPosition();
  }

  engine::World world_;
  engine::GameObject& number_;
};

TEST_F(DamageTextSpread, HitsInOnePlaceFanOutAndAFarHitStaysOnItsMark) {
  std::set<std::pair<float, float>> offsets;
  for (int i = 0; i < damageText::kSpreadPlaces; ++i) {
    const engine::Vec2 o = TextOffset(Hit({3.0f + 0.05f * i, 1.0f}));
    offsets.emplace(o.x, o.y);
  }
  EXPECT_EQ(offsets.size(), static_cast<std::size_t>(damageText::kSpreadPlaces));
  // The first hit keeps the text where the template put it.
  EXPECT_EQ(offsets.count({0.0f, 0.1f}), 1u);
  const engine::GameObject& far = Hit({8.0f, 1.0f});
  EXPECT_EQ(far.GetComponent<damageText>()->place(), 0);
  EXPECT_FLOAT_EQ(TextOffset(far).y, 0.1f);
}

TEST_F(DamageTextSpread, ANewNumberTakesThePlaceOfOneThatIsGone) {
  std::vector<engine::GameObject*> shown;
  for (int i = 0; i < 3; ++i)
    shown.push_back(&Hit({0.0f, 0.0f}));
  world_.Destroy(*shown[1]);
  world_.Frame(0.0);
  EXPECT_EQ(Hit({0.0f, 0.0f}).GetComponent<damageText>()->place(), 1);
  // With every place taken the fan starts again rather than running off.
  for (int i = 0; i < 2 * damageText::kSpreadPlaces; ++i) {
    const int place = Hit({0.0f, 0.0f}).GetComponent<damageText>()->place();
    EXPECT_GE(place, 0);
    EXPECT_LT(place, damageText::kSpreadPlaces);
  }
}

// Only the numbers shown in the same world count: one hidden (back in its pool) or shown by
// another world leaves its place free, and one shown again takes a place of its own.
TEST_F(DamageTextSpread, HiddenNumbersAndThoseOfAnotherWorldLeaveTheirPlacesFree) {
  engine::World elsewhere;
  engine::GameObject& far = elsewhere.CreateObject("cri");
  elsewhere.CreateObject("number", &far);
  far.AddComponent<damageText>().damagetext = &far.Child(0);
  engine::GameObject& first = Hit({0.0f, 0.0f});
  EXPECT_EQ(first.GetComponent<damageText>()->place(), 0);
  first.SetActive(false);
  engine::GameObject& second = Hit({0.0f, 0.0f});
  EXPECT_EQ(second.GetComponent<damageText>()->place(), 0);
  first.SetActive(true);
  EXPECT_EQ(first.GetComponent<damageText>()->place(), 1);
  second.GetComponent<damageText>()->SetEnabled(false);
  EXPECT_EQ(Hit({0.0f, 0.0f}).GetComponent<damageText>()->place(), 0);
}

TEST(DamageTextOffsets, PlacesDoNotOverlapANumberOfThreeDigits) {
  // A three-digit number at the game's size is about 0.85 wide and 0.35 high (world units).
  for (int a = 0; a < damageText::kSpreadPlaces; ++a) {
    for (int b = a + 1; b < damageText::kSpreadPlaces; ++b) {
      const engine::Vec2 pa = damageText::SpreadOffset(a);
      const engine::Vec2 pb = damageText::SpreadOffset(b);
      const bool apart = std::fabs(pa.x - pb.x) >= 0.85f || std::fabs(pa.y - pb.y) >= 0.35f;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
}

}  // namespace

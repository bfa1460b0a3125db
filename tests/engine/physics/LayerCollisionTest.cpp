/*
 * Checks which layers meet, both in a running scene and in the matrix loaded from JSON. The scene
 * tests change the rules on the fixture's physics world, give objects layer numbers and read the
 * outcome from positions and ContactLog counts. The loader tests work on a bare LayerMatrix with
 * no world: they look at the returned flag, the error text and what Collide answers afterwards.
 * Layers are numbered by their place in the "layers" array, and pairs not listed under "ignore"
 * meet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PhysicsTestScene.h"
#include "tests/SharedTestData.h"

namespace physics_test {
namespace {

using engine::GameObject;

// Default is 0, Ground 1 and Monster 2. The only pair kept apart is Monster with itself, so
// monsters still meet the ground and the wall.
constexpr const char* kLayers = R"({
  "layers": ["Default", "Ground", "Monster"],
  "ignore": [["Monster", "Monster"]]
})";

// The parameter says whether the matrix is loaded; when false, the physics world keeps its
// starting rules, under which all the layers used here meet.
class LayerCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// Two monsters made from one template walk at each other along the floor toward a wall.
TEST_P(LayerCollisionTest, MonsterLayerDecidesWhetherMonstersPassThroughEachOther) {
  const bool ignoreEachOther = GetParam();
  if (ignoreEachOther) {
    std::string error;
    ASSERT_TRUE(physics.LoadLayerMatrix(kLayers, error)) << error;
  }
  // These numbers must match the order of the names in kLayers, because objects carry the number
  // and not the name.
  const int monsterLayer = 2;
  const int groundLayer = 1;
  GameObject* east = nullptr;
  GameObject* west = nullptr;
  Load([&](engine::World& w) {
    Ground(w).SetLayer(groundLayer);
    GameObject& wall = w.CreateObject("wall");
    wall.SetTag("wall");
    wall.transform().SetPosition({4.5f, 1.0f});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 2.0f});

    GameObject& monster = w.CreateTemplate("monster");
    monster.SetTag("monster");
    monster.SetLayer(monsterLayer);
    monster.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    monster.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 1.0f});
    monster.AddComponent<Walker>();
    monster.AddComponent<ContactLog>();

    east = &w.Instantiate(monster);
    east->transform().SetPosition({-1.0f, 0.5f});
    // Each copy has its own Walker, so opposite speeds can be set here without touching the
    // template or the other copy.
    east->GetComponent<Walker>()->speed = 1.0f;
    east->SetActive(true);
    west = &w.Instantiate(monster);
    west->transform().SetPosition({1.0f, 0.5f});
    west->GetComponent<Walker>()->speed = -1.0f;
    west->SetActive(true);
  });
  // 5 s at 1 unit/s: unhindered, west goes from 1 to -4, and east would go from -1 to 4 but meets
  // the wall first.
  Steps(250);

  const engine::Vec2 e = east->transform().Position();
  const engine::Vec2 w = west->transform().Position();
  EXPECT_NEAR(e.y, 0.5f, 0.03f) << "stands on the ground";
  EXPECT_NEAR(w.y, 0.5f, 0.03f) << "stands on the ground";
  const ContactLog& eastLog = *east->GetComponent<ContactLog>();
  if (ignoreEachOther) {
    EXPECT_LT(w.x, -3.9f) << "walked through the other";
    EXPECT_EQ(eastLog.Count(Heard::kCollision, "monster"), 0);
    // The wall's face is at x = 4; the monster's front is 0.25 ahead of its centre.
    EXPECT_NEAR(e.x, 3.75f, 0.02f) << "stopped at the wall";
    EXPECT_EQ(eastLog.Count(Heard::kCollision, "wall"), 1);
  } else {
    // The boxes touch when their centres are 0.5 apart, after about 0.75 s. Pushing equally hard
    // they stay there, so east never gets past west.
    EXPECT_LT(e.x, w.x) << "they blocked each other";
    EXPECT_EQ(eastLog.Count(Heard::kCollision, "monster"), 1);
  }
  // Holds in both cases: the ground contact begins once and lasts the whole walk, whatever happens
  // between the monsters.
  EXPECT_EQ(eastLog.Count(Heard::kCollision, "ground"), 1);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerCollisionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "MonstersIgnoreMonsters" : "EverythingMeets";
                         });

TEST_F(PhysicsTest, TriggersReportOnlyBetweenLayersThatMeet) {
  // Only this pair is switched off, by number alone; no layer names are loaded in this test.
  physics.SetLayerCollision(3, 4, false);
  GameObject* monster = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    // Both triggers cover the same spot as the monster, so the layer is the only reason for one to
    // be heard and the other not.
    Trigger(w, "ui_coin", {0.0f, 0.5f}).SetLayer(4);
    Trigger(w, "spray", {0.0f, 0.5f}).SetLayer(5);
    monster = &Monster(w, 0.0f);
    // Set after the body and collider were added, so the layer must take effect whatever the
    // order.
    monster->SetLayer(3);
    monster->AddComponent<ContactLog>();
  });
  Steps(3);
  const ContactLog& log = *monster->GetComponent<ContactLog>();
  EXPECT_EQ(log.Count(Heard::kEnter, "ui_coin"), 0);
  EXPECT_EQ(log.Count(Heard::kEnter, "spray"), 1);

  // Moving the monster to a layer that meets the coin counter lets them meet from the next step.
  monster->SetLayer(5);
  // Nothing has moved, so the new enter can only come from checking the overlapping pair again
  // under its new layers, 5 and 4.
  Steps(1);
  EXPECT_EQ(log.Count(Heard::kEnter, "ui_coin"), 1);
}

struct BadMatrix {
  const char* name;
  const char* json;
  // A part of the expected message, not the whole, so the wording around it may change.
  const char* error;
  friend void PrintTo(const BadMatrix& m, std::ostream* os) { *os << m.name; }
};

// Needs no world, so it takes plain TestWithParam instead of the physics fixture.
class LayerMatrixLoadTest : public ::testing::TestWithParam<BadMatrix> {};

TEST_P(LayerMatrixLoadTest, BadMatrixIsRefusedWithItsReasonAndChangesNothing) {
  engine::LayerMatrix matrix;
  std::string error;
  ASSERT_TRUE(matrix.Load(kLayers, error)) << error;
  // Loads into the matrix that already holds kLayers. A loader that wrote as it read would fail
  // the checks below: IgnoreUnknown, for one, has a valid list of names before its bad pair, and
  // would leave "Monster" unknown.
  EXPECT_FALSE(matrix.Load(GetParam().json, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  EXPECT_EQ(matrix.LayerIndex("Monster"), 2);
  EXPECT_FALSE(matrix.Collide(2, 2));
  EXPECT_TRUE(matrix.Collide(1, 2));
}

// NotJson fails in parsing; the others are valid JSON with the wrong content. TooManyLayers names
// 33 layers, "0" to "32", one over the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMatrixLoadTest,
    ::testing::Values(
        BadMatrix{"NotJson", R"({"layers": [)", "not valid JSON"},
        BadMatrix{"NotAnObject", R"(["Default"])", "must be a JSON object"},
        BadMatrix{"NoLayers", R"({"ignore": []})", "\"layers\" must be an array"},
        BadMatrix{"UnknownMember", R"({"layers": [], "ignored": []})",
                  "unknown member \"ignored\""},
        BadMatrix{"EmptyName", R"({"layers": ["A", ""]})", "layers[1] must be a non-empty string"},
        BadMatrix{"NumberName", R"({"layers": [7]})", "layers[0] must be a non-empty string"},
        BadMatrix{"NameTwice", R"({"layers": ["A", "B", "A"]})",
                  "layers[2]: layer \"A\" is named twice"},
        BadMatrix{"TooManyLayers",
                  R"({"layers": ["0","1","2","3","4","5","6","7","8","9","10","11","12","13","14",
                     "15","16","17","18","19","20","21","22","23","24","25","26","27","28","29",
                     "30","31","32"]})",
                  "at most 32"},
        BadMatrix{"IgnoreNotArray", R"({"layers": ["A"], "ignore": {"A": "A"}})",
                  "\"ignore\" must be"},
        BadMatrix{"IgnoreOneName", R"({"layers": ["A"], "ignore": [["A"]]})",
                  "ignore[0] must be a pair"},
        BadMatrix{"IgnoreUnknown", R"({"layers": ["A"], "ignore": [["A", "B"]]})",
                  "ignore[0]: unknown layer \"B\""}),
    [](const ::testing::TestParamInfo<BadMatrix>& info) { return std::string(info.param.name); });

TEST(LayerMatrixTest, LoadedMatrixNamesLayersAndSeparatesTheIgnoredPairsOnly) {
  engine::LayerMatrix matrix;
  std::string error;
  ASSERT_TRUE(matrix.Load(R"({"layers": ["Default", "Ground", "Monster", "Hero"],
                              "ignore": [["Monster", "Monster"], ["Hero", "Monster"]]})",
                          error))
      << error;
  EXPECT_EQ(matrix.LayerIndex("Hero"), 3);
  EXPECT_EQ(matrix.LayerIndex("Nothing"), -1);
  EXPECT_EQ(matrix.LayerName(1), "Ground");
  EXPECT_FALSE(matrix.Collide(2, 2));
  EXPECT_FALSE(matrix.Collide(2, 3));
  // The file lists the pair once, as Hero then Monster, yet it must hold in both orders.
  EXPECT_FALSE(matrix.Collide(3, 2));
  // Hero is ignored only with Monster, so it still meets itself.
  EXPECT_TRUE(matrix.Collide(3, 3));
  EXPECT_TRUE(matrix.Collide(1, 2));
  // Layer 31 has no name here but is within the 32 allowed, and an unnamed layer meets the others.
  EXPECT_TRUE(matrix.Collide(2, 31));
  EXPECT_TRUE(matrix.Collide(-1, 2)) << "layers out of range meet everything";
}

// The matrix may come from a content folder on disk, so it must take any bytes calmly.
TEST(LayerMatrixTest, RefusesEveryCaseOfTheJsonTestSuiteWithoutHarm) {
  const std::filesystem::path folder = castle::testing::JsonTestSuiteCases();
  CASTLE_NEED_JSON_TEST_SUITE(folder);
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Binary mode keeps the bytes exactly as stored, with no newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A new matrix and error string for each file, so a message or rule seen below cannot come
    // from an earlier one.
    engine::LayerMatrix matrix;
    std::string error;
    // None of them is a layer matrix, valid JSON or not.
    EXPECT_FALSE(matrix.Load(text, error)) << entry.path().filename();
    EXPECT_FALSE(error.empty()) << entry.path().filename();
    // After a refused load the matrix still has its starting rule that a layer meets itself.
    EXPECT_TRUE(matrix.Collide(2, 2));
    ++cases;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(cases, 300);
}

}  // namespace
}  // namespace physics_test

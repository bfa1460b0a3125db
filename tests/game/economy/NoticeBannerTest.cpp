/*
 * Checks on the loaded scene that the notice banner covers no close control. The controls are
 * collected by name from the object tree and all shown at once, the canvases are laid out, and
 * only then are rectangles compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using NoticeBanner = GameWorld;

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 are apart.
bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void CollectCloses(engine::GameObject& o, const std::string& path,
                   std::vector<std::pair<std::string, engine::GameObject*>>& out) {
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    engine::GameObject& child = o.Child(i);
    const std::string at = path + "/" + child.name();
    if (child.name() == "Close" || child.name() == "CloseButton") out.emplace_back(at, &child);
    CollectCloses(child, at, out);
  }
}

// A control shows only if all its parents are active, so the walk goes up to the root.
void ShowWithParents(engine::GameObject* o) {
  for (; o; o = o->parent())
    if (!o->activeSelf()) o->SetActive(true);
}

// The notice comes up over whatever panel is open, mostly right after a tap in it: it leaves
// every panel's close control in sight and under the finger.
TEST_F(NoticeBanner, LeavesEveryCloseControlClear) {
  InstallGame(world);
  world.LoadSceneNow("varlan");
  Frames(1);
  std::vector<std::pair<std::string, engine::GameObject*>> closes;
  for (const auto& root : world.roots())
    CollectCloses(*root, root->name(), closes);
  // Without this minimum, renamed controls could leave an empty list and the test would pass
  // having compared nothing.
  ASSERT_GE(closes.size(), 5u);
  engine::GameObject* notice = world.Find("Overlay/StoreText");
  ASSERT_NE(notice, nullptr);
  notice->SetActive(true);
  for (const auto& [path, close] : closes)
    ShowWithParents(close);
  Frames(1);
  for (const auto& root : world.roots())
    for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>())
      canvas->Layout();
  const engine::Rect banner = notice->GetComponent<engine::RectTransform>()->rect();
  for (const auto& [path, close] : closes) {
    const engine::Rect r = close->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FALSE(Overlap(banner, r)) << path;
  }
}

}  // namespace
}  // namespace game::testing

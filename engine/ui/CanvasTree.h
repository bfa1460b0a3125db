#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;
class Selectable;

// The shown objects under a canvas in drawing order (parents before their children), with the
// components its layout, drawing and hit tests use. The walk is kept while the world's
// structure stays the same, so an idle interface does not look its components up every frame.
// An object or component destroyed since the walk stays in it, not alive, until the end of the
// frame frees it: users skip what is not alive, and check the components' enabled flags, which
// a control's layout may switch.
class CanvasTree {
 public:
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // none: the node takes its parent's rectangle
    LayoutGroup* group = nullptr;
    bool masked = false;            // a RectMask clips what lies under it
    int parent = -1;                // index of the parent node; -1 for the canvas's own object
    std::size_t end = 0;            // one past the last node under this one
    std::size_t graphicsBegin = 0;  // its graphics in Graphics(), enabled or not
    std::size_t graphicsEnd = 0;
    std::size_t selectablesBegin = 0;  // its selectables in selectables()
    std::size_t selectablesEnd = 0;
  };

  // Walks the shown objects under `root` again if the world's structure changed since the last
  // walk.
  void Refresh(GameObject& root);
  const std::vector<Node>& nodes() const { return nodes_; }
  std::span<Graphic* const> Graphics(const Node& node) const;
  std::span<Selectable* const> Selectables(const Node& node) const;

 private:
  void Walk(GameObject& object, int parent);

  std::vector<Node> nodes_;
  std::vector<Graphic*> graphics_;
  std::vector<Selectable*> selectables_;
  std::uint64_t version_ = 0;
  const GameObject* root_ = nullptr;
};

}  // namespace engine

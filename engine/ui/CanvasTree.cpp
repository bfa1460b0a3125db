/*
 * Flattens the active objects under a canvas into one depth-first list, rebuilt only when the root
 * or the world's structure version changes. Graphics and selectables go into two shared arrays,
 * and each node keeps index ranges into them. The spans handed out are therefore views that a
 * rebuild invalidates.
 */
#include "engine/ui/CanvasTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasTree::Refresh(GameObject& root) {
  const std::uint64_t version = root.world().StructureVersion();
  if (root_ == &root && version_ == version && !nodes_.empty()) return;
  nodes_.clear();
  graphics_.clear();
  selectables_.clear();
  Walk(root, -1);
  root_ = &root;
  version_ = version;
}

void CanvasTree::Walk(GameObject& object, int parent) {
  // The index is kept instead of a reference because the recursive calls grow nodes_ and may move
  // its elements.
  const std::size_t index = nodes_.size();
  Node node;
  node.object = &object;
  node.rect = object.GetComponent<RectTransform>();
  node.masked = object.GetComponent<RectMask>() != nullptr;
  node.parent = parent;
  node.group = object.GetComponent<LayoutGroup>();
  node.graphicsBegin = graphics_.size();
  // Graphics keep their component order, which is the order they are drawn in within one object.
  for (const auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics_.push_back(g);
  }
  node.graphicsEnd = graphics_.size();
  node.selectablesBegin = selectables_.size();
  for (Selectable* s : object.GetComponents<Selectable>())
    selectables_.push_back(s);
  node.selectablesEnd = selectables_.size();
  nodes_.push_back(node);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.IsAlive() && child.activeInHierarchy()) Walk(child, static_cast<int>(index));
  }
  // The end is known only once the subtree is in the list: a root with two leaf children gets 3,
  // and the leaves get 2 and 3.
  nodes_[index].end = nodes_.size();
}

std::span<Graphic* const> CanvasTree::Graphics(const Node& node) const {
  return {graphics_.data() + node.graphicsBegin, node.graphicsEnd - node.graphicsBegin};
}

std::span<Selectable* const> CanvasTree::Selectables(const Node& node) const {
  return {selectables_.data() + node.selectablesBegin, node.selectablesEnd - node.selectablesBegin};
}

}  // namespace engine

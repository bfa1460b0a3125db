#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Draws an SVG picture of the content at its object's transform: position, rotation and scale
// through the whole parent chain, so a negative x scale anywhere above mirrors it.
class SpriteRenderer final : public Behaviour<SpriteRenderer> {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spritePath) : sprite(std::move(spritePath)) {}

  std::string sprite;  // content path such as "pictures/knight/body.svg"; empty draws nothing
  Color color = Color::White();
  // Drawn by sorting layer, then order, then hierarchy order. A named layer, when set, is
  // looked up in the render system's list of layer names and wins over the number.
  int sortingLayer = 0;
  std::string sortingLayerName;
  int sortingOrder = 0;
  // Set for a world picture that must show over the interface (a pointing finger on a
  // button): it is drawn after the screen layers of this order or lower instead of with the
  // world.
  std::optional<int> screenOrder;
  Vec2 pivot{0.5f, 0.5f};        // in fractions of the picture, from its bottom-left corner
  float pixelsPerUnit = 100.0f;  // SVG pixels per world unit
  bool flipX = false;
  bool flipY = false;

  void SetSprite(std::string path) { sprite = std::move(path); }
};

}  // namespace engine

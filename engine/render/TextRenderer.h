#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/TextLayout.h"

namespace engine {

// A line of text placed in the world (a damage number over a monster): centred on its object's
// position, sized in world units and scaled with the object. It is drawn over the world
// sprites, below the interface canvases.
class TextRenderer final : public Behaviour<TextRenderer>, public ScreenLayer {
 public:
  std::string text;
  float fontSize = 0.5f;  // world units
  Color color = Color::White();
  bool bold = false;
  std::string language = "English";
  // An edge around the letters, in world units; none when 0 or see-through.
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  void SetText(std::string value) { text = std::move(value); }

  int ScreenOrder() const override { return -1000; }
  void DrawScreen(Painter& painter) override;

 private:
  struct Cache {
    std::string key;
    TextLayout layout;
  };
  Cache cache_;
};

}  // namespace engine

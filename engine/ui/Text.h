#pragma once

#include <string>

#include "engine/render/Alignment.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Plain text in the face of a language, in its rectangle. With best fit the size shrinks from
// maxSize down to minSize until the text fits the rectangle. Texts catch no pointer unless
// asked to, so a button's label never hides the button.
class Text final : public Behaviour<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string value) : Text() { text = std::move(value); }

  std::string text;
  float fontSize = 28.0f;  // canvas units
  Alignment alignment = Alignment::kUpperLeft;
  bool bold = false;
  bool wrap = true;  // break lines at the rectangle's width; else lines run past it
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;
  // The language whose face draws this text; empty for the canvas's language.
  std::string language;

  void SetText(std::string value) { text = std::move(value); }
  // The language in effect: the text's own, else its canvas's.
  std::string EffectiveLanguage(const Canvas* canvas) const;

  void Draw(UiDrawContext& context) override;

  // How the text was last set by Draw, in pixels: its size, its box, and the box its glyphs'
  // pixels cover, from the box's top-left corner; `size` is 0 until it is first drawn.
  struct Fitting {
    int size = 0;
    Vec2 box{};
    Rect ink{};
    float pixelsPerUnit = 1.0f;
  };
  Fitting LastFitting() const;

 private:
  // What a layout depends on besides the text and its language.
  struct LayoutShape {
    bool bold = false;
    long width = 0;  // the box, in 1/16 of a pixel
    long height = 0;
    int largest = 0;
    int smallest = 0;
    long lineSpacing = 0;  // in 1/16
    Alignment alignment = Alignment::kUpperLeft;
    bool wrap = false;
    bool bestFit = false;
    const void* fonts = nullptr;
    bool operator==(const LayoutShape&) const = default;
  };
  // The last layout, kept while nothing it depends on changes.
  struct Cache {
    std::string text;
    std::string language;
    LayoutShape shape;
    int pixelSize = 0;
    TextLayout layout;
    Vec2 box{};
    float pixelsPerUnit = 1.0f;
  };
  Cache cache_;
};

}  // namespace engine

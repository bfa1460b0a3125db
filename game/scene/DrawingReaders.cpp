/*
 * Fills drawing and interface components from their JSON entries, in two groups: things drawn in
 * the world, and the canvas with its controls. A reader adds the component, reads its values with
 * a fallback for absent keys, and hands links to other objects to Context::Reference as callbacks
 * that report a problem by returning text. Helpers shared by the readers check picture names,
 * translate alignment names and fill the part common to buttons, toggles and sliders. Several
 * fallbacks depend on values read just before, so the order of reads inside a reader matters.
 */
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/common/WorldBar.h"
#include "game/scene/EngineReaders.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

// Searches the nine names for an exact match, and an absent key gives middleCenter. The function
// ends in Fail without a return, so Fail must not come back.
engine::Alignment AlignmentOf(Context& c, const json& s) {
  static const std::pair<const char*, engine::Alignment> kNames[] = {
      {"upperLeft", engine::Alignment::kUpperLeft},
      {"upperCenter", engine::Alignment::kUpperCenter},
      {"upperRight", engine::Alignment::kUpperRight},
      {"middleLeft", engine::Alignment::kMiddleLeft},
      {"middleCenter", engine::Alignment::kMiddleCenter},
      {"middleRight", engine::Alignment::kMiddleRight},
      {"lowerLeft", engine::Alignment::kLowerLeft},
      {"lowerCenter", engine::Alignment::kLowerCenter},
      {"lowerRight", engine::Alignment::kLowerRight}};
  const std::string name = c.String(s, "alignment", "middleCenter");
  for (const auto& [n, a] : kNames) {
    if (name == n) return a;
  }
  c.Fail("unknown \"alignment\" \"" + name + "\"");
}

// A misspelt picture is caught while the scene is being built. An empty name skips the check and
// is returned as it is, so a component may go without a picture.
std::string Picture(Context& c, const json& s) {
  std::string sprite = c.String(s, "sprite", "");
  if (!sprite.empty() && !c.world().content().Exists(sprite))
    c.Fail("no picture \"" + sprite + "\"");
  return sprite;
}

// Points `out` at a component of type T on the referenced object.
template <class T>
PrefabBuilder::Context::Assign Into(engine::Handle<T>& out, const char* what) {
  // The callback holds `out` by reference, so the component owning that field must stay in place
  // for as long as the callback may run. An empty string means success; other text is the error.
  return [&out, what](engine::GameObject& g) -> std::string {
    T* component = g.GetComponent<T>();
    if (!component) return "\"" + g.Path() + "\" has no " + what;
    out = component;
    return "";
  };
}

// Takes the base class, so Button, Toggle and Slider read these two keys in the same way.
void ReadSelectable(engine::Selectable& control, const json& s, Context& c) {
  control.interactable = c.Bool(s, "interactable", true);
  c.Reference(s, "targetGraphic", Into(control.targetGraphic, "image or text"));
}

// ---- The interface's components ----

void ReadCanvas(engine::GameObject& o, const json& s, Context& c) {
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.referenceResolution = c.Vector(s, "referenceResolution", canvas.referenceResolution);
  canvas.sortingOrder = c.Int(s, "sortingOrder", 0);
}

// The anchors must be read before the size, whose fallback is chosen by comparing them.
void ReadRectTransform(engine::GameObject& o, const json& s, Context& c) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = c.Vector(s, "anchorMin", rect.anchorMin);
  rect.anchorMax = c.Vector(s, "anchorMax", rect.anchorMax);
  rect.pivot = c.Vector(s, "pivot", rect.pivot);
  rect.anchoredPosition = c.Vector(s, "position", rect.anchoredPosition);
  // Stretched rectangles default to the parent's size; fixed ones to 100 x 100.
  const bool stretched = rect.anchorMin != rect.anchorMax;
  // With anchors (0,0) and (1,1) and no "size", sizeDelta becomes (0,0); with two equal anchors it
  // keeps the component's default.
  rect.sizeDelta = c.Vector(s, "size", stretched ? engine::Vec2{} : rect.sizeDelta);
}

void ReadImage(engine::GameObject& o, const json& s, Context& c) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = Picture(c, s);
  image.color = c.Colour(s, "color", image.color);
  image.raycastTarget = c.Bool(s, "raycastTarget", true);
  image.preserveAspect = c.Bool(s, "preserveAspect", false);
  const std::string fill = c.String(s, "fill", "");
  // Without "fill" the image keeps its default type, and "fillAmount", "clockwise" and
  // "fillOrigin" are ignored even if they are written.
  if (fill.empty()) return;
  image.type = engine::Image::Type::kFilled;
  if (fill == "horizontal") {
    image.fillMethod = engine::Image::FillMethod::kHorizontal;
  } else if (fill == "vertical") {
    image.fillMethod = engine::Image::FillMethod::kVertical;
  } else if (fill == "radial") {
    image.fillMethod = engine::Image::FillMethod::kRadial360;
  } else {
    c.Fail("\"fill\" must be horizontal, vertical or radial");
  }
  // A filled image starts full unless the entry says otherwise.
  image.fillAmount = c.Float(s, "fillAmount", 1.0f);
  image.fillClockwise = c.Bool(s, "clockwise", true);
  image.fillOrigin = c.Int(s, "fillOrigin", 0);
}

void ReadText(engine::GameObject& o, const json& s, Context& c) {
  auto& text = o.AddComponent<engine::Text>();
  text.text = c.String(s, "text", "");
  text.fontSize = c.Float(s, "fontSize", text.fontSize);
  text.color = c.Colour(s, "color", text.color);
  text.bold = c.Bool(s, "bold", false);
  text.wrap = c.Bool(s, "wrap", true);
  text.bestFit = c.Bool(s, "bestFit", false);
  text.minSize = c.Float(s, "minSize", text.minSize);
  // The fallback is the font size read above, not the class default: with "fontSize": 30 and no
  // "maxSize", maxSize is 30. Reading this before fontSize would pick up the old size.
  text.maxSize = c.Float(s, "maxSize", text.fontSize);
  text.alignment = AlignmentOf(c, s);
  // A text in a language of its own (a language's name on the language panel) keeps its
  // face whatever the interface's language.
  text.language = c.String(s, "language", "");
}

void ReadToggle(engine::GameObject& o, const json& s, Context& c) {
  auto& toggle = o.AddComponent<engine::Toggle>();
  ReadSelectable(toggle, s, c);
  // The starting state is set without notifying, so building the scene does not count as a change
  // made by the player.
  toggle.SetIsOnWithoutNotify(c.Bool(s, "isOn", false));
  c.Reference(s, "graphic", Into(toggle.graphic, "image or text"));
}

void ReadGridLayoutGroup(engine::GameObject& o, const json& s, Context& c) {
  auto& grid = o.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = c.Vector(s, "cellSize", grid.cellSize);
  grid.spacing = c.Vector(s, "spacing", grid.spacing);
  grid.constraintCount = c.Int(s, "constraintCount", 0);
  if (grid.constraintCount < 0) c.Fail("\"constraintCount\" must not be negative");
  // Zero leaves the constraint at its default, so the column count is not fixed; 3, for example,
  // fixes the grid at three columns.
  if (grid.constraintCount > 0)
    grid.constraint = engine::GridLayoutGroup::Constraint::kFixedColumnCount;
  // Accepts three of the nine alignments and falls back to upperLeft, so AlignmentOf, with its
  // middleCenter fallback, would not do here.
  const std::string align = c.String(s, "childAlignment", "upperLeft");
  if (align == "upperLeft") {
    grid.childAlignment = engine::Alignment::kUpperLeft;
  } else if (align == "upperCenter") {
    grid.childAlignment = engine::Alignment::kUpperCenter;
  } else if (align == "middleCenter") {
    grid.childAlignment = engine::Alignment::kMiddleCenter;
  } else {
    c.Fail("\"childAlignment\" must be upperLeft, upperCenter or middleCenter");
  }
}

void ReadSlider(engine::GameObject& o, const json& s, Context& c) {
  auto& slider = o.AddComponent<engine::Slider>();
  ReadSelectable(slider, s, c);
  slider.minValue = c.Float(s, "minValue", 0.0f);
  slider.maxValue = c.Float(s, "maxValue", 1.0f);
  slider.wholeNumbers = c.Bool(s, "wholeNumbers", false);
  // Range and rounding are set before the value, whose fallback is the maximum: with "maxValue":
  // 10 and no "value", the slider starts at 10. As with the toggle, listeners are not told.
  slider.SetValueWithoutNotify(c.Float(s, "value", slider.maxValue));
  // Both parts are optional links to rect transforms; the slider's own numbers do not depend on
  // them.
  c.Reference(s, "fillRect", Into(slider.fillRect, "rect transform"));
  c.Reference(s, "handleRect", Into(slider.handleRect, "rect transform"));
}

}  // namespace

// These components are short enough to be read in place, while most interface readers are
// functions of their own.
void RegisterDrawingReaders(PrefabBuilder& b) {
  b.Register("Camera", [](engine::GameObject& o, const json& s, Context& c) {
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = c.Float(s, "orthographicSize", camera.orthographicSize);
    camera.backgroundColor = c.Colour(s, "backgroundColor", camera.backgroundColor);
  });
  b.Register("SpriteRenderer", [](engine::GameObject& o, const json& s, Context& c) {
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(c, s);
    sprite.color = c.Colour(s, "color", sprite.color);
    sprite.sortingLayerName = c.String(s, "sortingLayer", "");
    sprite.sortingOrder = c.Int(s, "sortingOrder", 0);
    // Written only when the key is present, so an entry without it stays distinct from one that
    // asks for order 0.
    if (s.contains("screenOrder")) sprite.screenOrder = c.Int(s, "screenOrder", 0);
    sprite.pivot = c.Vector(s, "pivot", sprite.pivot);
    sprite.pixelsPerUnit = c.Float(s, "pixelsPerUnit", sprite.pixelsPerUnit);
  });
  b.Register("Animator", [](engine::GameObject& o, const json& s, Context& c) {
    auto& animator = o.AddComponent<engine::Animator>();
    const std::string controller = c.String(s, "controller", "");
    // An animator cannot go without a controller, so an absent key and an empty one fail alike,
    // before anything is loaded.
    if (controller.empty()) c.Fail("needs a \"controller\"");
    // The path is the key under which the controller is shared, and loading is passed as a
    // callback for Shared to run if needed. The callback captures this function's locals by
    // reference, so it must not be kept beyond the call.
    animator.SetController(c.Shared<engine::AnimatorController>(controller, [&] {
      return engine::LoadAnimatorController(c.world().content(), controller);
    }));
    animator.speed = c.Float(s, "speed", 1.0f);
  });
  b.Register("TextRenderer", [](engine::GameObject& o, const json& s, Context& c) {
    auto& text = o.AddComponent<engine::TextRenderer>();
    text.text = c.String(s, "text", "");
    text.fontSize = c.Float(s, "fontSize", text.fontSize);
    text.color = c.Colour(s, "color", text.color);
    text.bold = c.Bool(s, "bold", false);
    text.outlineWidth = c.Float(s, "outlineWidth", 0.0f);
    // Zero, the fallback, is allowed and means no outline.
    if (text.outlineWidth < 0.0f) c.Fail("\"outlineWidth\" must not be negative");
    text.outlineColor = c.Colour(s, "outlineColor", text.outlineColor);
  });
  b.Register("WorldBar", [](engine::GameObject& o, const json& s, Context& c) {
    auto& bar = o.AddComponent<WorldBar>();
    bar.maxValue = c.Float(s, "maxValue", 1.0f);
    // The fill may be any object, so there is no component to look up and the callback cannot
    // fail; that is why it does not use Into.
    c.Reference(s, "fill", [&bar](engine::GameObject& fill) -> std::string {
      bar.fill = &fill;
      return "";
    });
  });
}

void RegisterInterfaceReaders(PrefabBuilder& b) {
  b.Register("Canvas", ReadCanvas);
  b.Register("RectTransform", ReadRectTransform);
  b.Register("Image", ReadImage);
  b.Register("Text", ReadText);
  b.Register("Button", [](engine::GameObject& o, const json& s, Context& c) {
    // A button has no keys beyond the shared ones; what it does when pressed is not set here.
    ReadSelectable(o.AddComponent<engine::Button>(), s, c);
  });
  b.Register("Toggle", ReadToggle);
  b.Register("GridLayoutGroup", ReadGridLayoutGroup);
  b.Register("Slider", ReadSlider);
}

}  // namespace game

// Draws one scene headless and writes it as a PNG: a cut-out knight walking over the ground,
// a row of buttons, a toggle, a slider, a radial cooldown over a skill icon and one line of
// text in each of the five languages.
//
//   media_demo [out.png] [content folder]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MediaSystems.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Walks its object to the right and tells the animator how fast.
class Walker final : public engine::Behaviour<Walker> {
 public:
  // World units per second, also handed to the animator as "walk" so that the motion and the
  // animation share one number.
  float speed = 0.65f;
  int steps = 0;
  void Awake() override {
    RegisterEvent("Step", [this] { ++steps; });
  }
  void Update() override {
    // Scaled by the frame time, so the distance does not depend on the frame rate: 72 frames of
    // 1/60 s cover about 0.78 units.
    transform().Translate({speed * Time().DeltaTime(), 0.0f});
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
      animator->SetFloat("walk", speed);
  }
};

// Makes one picture of the cut-out figure. The position is relative to the parent, the pivot is
// the point of the picture that sits there and about which it turns, and a higher order is drawn
// in front.
GameObject& Part(engine::World& world, const char* name, GameObject& parent, Vec2 at,
                 const char* picture, Vec2 pivot, int order) {
  GameObject& part = world.CreateObject(name, &parent);
  part.transform().SetLocalPosition(at);
  auto& sprite = part.AddComponent<engine::SpriteRenderer>(picture);
  sprite.pivot = pivot;
  sprite.sortingOrder = order;
  return part;
}

// The head and arm hang from the body and follow it, while the legs hang from the knight itself.
// The orders run back leg 10, body 12, head 13, front leg 14, arm 15, so the legs enclose the body
// and the arm covers everything.
void BuildKnight(engine::World& world, Vec2 at) {
  GameObject& knight = world.CreateObject("Knight");
  knight.transform().SetPosition(at);
  knight.transform().SetLocalScale({1.5f, 1.5f});
  // The pivot lies near the top of the picture, so the leg swings from the hip; both legs use the
  // same picture.
  Part(world, "LegBack", knight, {-0.08f, 0.5f}, "pictures/leg.svg", {0.5f, 0.95f}, 10);
  GameObject& body =
      Part(world, "Body", knight, {0.0f, 0.85f}, "pictures/body.svg", {0.5f, 0.5f}, 12);
  Part(world, "Head", body, {0.03f, 0.4f}, "pictures/head.svg", {0.5f, 0.2f}, 13);
  Part(world, "Arm", body, {0.12f, 0.2f}, "pictures/arm.svg", {0.5f, 0.92f}, 15);
  Part(world, "LegFront", knight, {0.08f, 0.5f}, "pictures/leg.svg", {0.5f, 0.95f}, 14);
  knight.AddComponent<engine::Animator>().SetController("anim/knight.controller.json");
  knight.AddComponent<Walker>();
}

// Uses one point as both anchors and as pivot, so the size stays fixed and the position is the
// offset between that point of the box and the same point of its parent. With {0, 1} and {30, -30}
// the box's top left corner lies 30 right of and 30 below the parent's.
GameObject& Box(engine::World& world, const std::string& name, GameObject& parent, Vec2 anchor,
                Vec2 position, Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.pivot = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

// Fills the parent with the text, so the parent's box sets the room it has. The label is returned
// for callers to change its weight, colour or fitting afterwards.
engine::Text& Label(engine::World& world, GameObject& parent, const std::string& text, float size,
                    engine::Alignment alignment = engine::Alignment::kMiddleCenter) {
  GameObject& o = world.CreateObject("Text", &parent);
  o.AddComponent<engine::RectTransform>().Stretch();
  auto& label = o.AddComponent<engine::Text>(text);
  label.fontSize = size;
  label.alignment = alignment;
  label.color = {0.18f, 0.1f, 0.02f, 1.0f};
  return label;
}

void BuildInterface(engine::World& world) {
  GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();

  // A row of buttons along the bottom.
  GameObject& row = Box(world, "Buttons", canvasObject, {0.5f, 0.0f}, {0, 24}, {1040, 90});
  // Four buttons of 230 and three gaps of 24 take 992 of the row's 1040.
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 24;
  layout.childAlignment = engine::Alignment::kMiddleCenter;
  for (const char* name : {"Attack", "Upgrade", "Store", "Options"}) {
    // The anchor and offset are only placeholders here, as the layout group positions the buttons.
    GameObject& b = Box(world, name, row, {0, 0}, {}, {230, 80});
    b.AddComponent<engine::Image>("pictures/button.svg");
    b.AddComponent<engine::Button>();
    Label(world, b, name, 34).bold = true;
  }
  // Found by its path from the root, so renaming the canvas, the row or the button must be
  // followed here.
  world.Find("Canvas/Buttons/Store")->GetComponent<engine::Button>()->interactable = false;

  // A toggle with its check mark and label.
  GameObject& toggle = Box(world, "Auto", canvasObject, {0, 1}, {30, -30}, {60, 60});
  toggle.AddComponent<engine::Image>("pictures/box.svg");
  auto& t = toggle.AddComponent<engine::Toggle>();
  GameObject& check = Box(world, "Check", toggle, {0.5f, 0.5f}, {}, {60, 60});
  // The check mark is attached before the toggle is switched on, so the new state has a graphic to
  // show.
  t.graphic = &check.AddComponent<engine::Image>("pictures/check.svg");
  t.SetIsOn(true);
  // Anchor and pivot are the right edge, so an offset of 190 with a width of 180 starts the label
  // 10 past the toggle.
  GameObject& autoLabel = Box(world, "Label", toggle, {1, 0.5f}, {190, 0}, {180, 60});
  Label(world, autoLabel, "Auto attack", 28, engine::Alignment::kMiddleLeft).color =
      engine::Color::White();

  // A slider: track, fill and knob.
  GameObject& slider = Box(world, "Music", canvasObject, {0, 1}, {40, -120}, {300, 24});
  slider.AddComponent<engine::Image>("pictures/track.svg");
  auto& s = slider.AddComponent<engine::Slider>();
  GameObject& fill = world.CreateObject("Fill", &slider);
  auto& fillRect = fill.AddComponent<engine::RectTransform>();
  fillRect.Stretch();
  fill.AddComponent<engine::Image>("pictures/fill.svg");
  GameObject& knob = world.CreateObject("Knob", &slider);
  auto& knobRect = knob.AddComponent<engine::RectTransform>();
  knobRect.sizeDelta = {44, 44};
  knob.AddComponent<engine::Image>("pictures/knob.svg");
  // Both parts are connected before the value is set, so that the fill and the knob can take their
  // places from it.
  s.fillRect = &fillRect;
  s.handleRect = &knobRect;
  s.SetValue(0.7f);

  // A skill icon with its cooldown a third of the way run down.
  GameObject& skill = Box(world, "varlanSkill01", canvasObject, {1, 0}, {-40, 140}, {120, 120});
  skill.AddComponent<engine::Image>("pictures/skill.svg");
  GameObject& cool = world.CreateObject("Cool", &skill);
  cool.AddComponent<engine::RectTransform>().Stretch();
  // The icon's own picture in translucent black, so the shade keeps to the icon's outline.
  auto& fillImage = cool.AddComponent<engine::Image>("pictures/skill.svg");
  fillImage.color = {0.0f, 0.0f, 0.0f, 0.6f};
  fillImage.type = engine::Image::Type::kFilled;
  fillImage.fillMethod = engine::Image::FillMethod::kRadial360;
  fillImage.fillOrigin = static_cast<int>(engine::RadialOrigin::kTop);
  fillImage.fillClockwise = false;
  // The share still covered: 0.65 shaded leaves 0.35 of the circle clear, measured from the top.
  fillImage.fillAmount = 0.65f;

  // The start-screen prompt in every language, each in its own face.
  GameObject& lines = Box(world, "Lines", canvasObject, {1, 1}, {-30, -24}, {560, 330});
  // Five lines of 60 and four gaps of 6 need 324 of the 330 available.
  auto& column = lines.AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 6;
  column.controlChildWidth = true;
  const std::pair<const char*, const char*> samples[] = {
      {"Korean", "화면을 터치하세요!"},  {"Japanese", "画面をタップしましょう！"},
      {"Spanish", "¡Toca la pantalla!"}, {"ChineseSimplified", "请点击画面！"},
      {"English", "Tap the screen!"},
  };
  for (const auto& [language, text] : samples) {
    GameObject& line = Box(world, language, lines, {0, 0}, {}, {560, 60});
    auto& label = Label(world, line, text, 44, engine::Alignment::kMiddleRight);
    // Set for each line separately, since one picture shows all the languages at once and each
    // needs a face with its own characters.
    label.language = language;
    label.color = engine::Color::White();
    // Longer prompts may shrink from 44 down to 20 to fit their 560 by 60 box.
    label.bestFit = true;
    label.maxSize = 44;
    label.minSize = 20;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "media_demo.png";
  // The content folder can only be given after an output name; otherwise the path built in at
  // compile time is used.
  const std::string content = argc > 2 ? argv[2] : MEDIA_DEMO_CONTENT;
  engine::World world;
  world.SetContent(engine::ContentSource::Folder(content));
  // The systems are added before the scene is loaded, and the renderer is kept for the screenshot
  // at the end.
  engine::RenderSystem& render = engine::AddMediaSystems(world, {});
  try {
    world.RegisterScene("demo", [](engine::World& w) {
      auto& camera = w.CreateObject("Main Camera").AddComponent<engine::Camera>();
      camera.backgroundColor = {0.47f, 0.7f, 0.9f, 1.0f};
      GameObject& ground = w.CreateObject("Ground");
      ground.transform().SetPosition({0.0f, -3.0f});
      // The pivot is the top edge, so the ground's surface lies at y = -3, the height at which the
      // knight is placed.
      ground.AddComponent<engine::SpriteRenderer>("pictures/ground.svg").pivot = {0.5f, 1.0f};
      BuildKnight(w, {-3.0f, -3.0f});
      BuildInterface(w);
    });
    world.LoadSceneNow("demo");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "media_demo: %s\n", e.what());
    return EXIT_FAILURE;
  }
  // Into the second step of the walk, where the legs are furthest apart.
  for (int i = 0; i < 72; ++i)
    world.Frame(1.0 / 60.0);
  std::string error;
  // Taken after 72 frames, 1.2 seconds of world time; a failure ends the program with the reason
  // on stderr.
  if (!render.SaveScreenshot(out, error)) {
    std::fprintf(stderr, "media_demo: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  // Log lines go to stderr even on success, which leaves stdout with just the final message.
  for (const std::string& line : world.log().Lines())
    std::fprintf(stderr, "log: %s\n", line.c_str());
  std::printf("wrote %s\n", out.c_str());
  return EXIT_SUCCESS;
}

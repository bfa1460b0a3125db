#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using K = engine::PointerEvent::Kind;

class ControlsTest : public ui_test::InterfaceFixture, public ::testing::Test {
 protected:
  // Each click appends the button's name to `clicked`, so one string shows which buttons fired and
  // in what order. The handler keeps the pointer, so the string has to outlive the clicks.
  engine::Button& AddButton(const std::string& name, float x, float y, std::string* clicked,
                            engine::GameObject* parent = nullptr) {
    engine::GameObject& o = Box(name, x, y, 200, 100, parent);
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    button.AddListener([clicked, name] { *clicked += name; });
    return button;
  }
};

TEST_F(ControlsTest, APressReachesOnlyTheTopMostControlUnderThePointer) {
  struct Case {
    const char* cover;  // what lies over the lower button
    const char* clicked;
  };
  const Case cases[] = {
      {"button", "upper"},  // the later sibling is on top and takes it alone
      {"disabled", ""},     // a control that cannot be used swallows the press
      {"panel", ""},        // a backdrop image blocks what is behind it
      {"label", "lower"},   // a text catches no pointer
      {"hidden", "lower"},  // a hidden control is not there
  };
  for (const Case& c : cases) {
    std::string clicked;
    // Everything in a case hangs under one object, so a single Destroy clears it.
    engine::GameObject& scene = Box("Scene", 640, 360, 1280, 720);
    AddButton("lower", 500, 300, &clicked, &scene);
    const std::string cover = c.cover;
    if (cover == "button" || cover == "disabled" || cover == "hidden") {
      engine::Button& upper = AddButton("upper", 550, 320, &clicked, &scene);
      upper.interactable = cover != "disabled";
      if (cover == "hidden") upper.gameObject().SetActive(false);
    } else if (cover == "panel") {
      Box("Panel", 640, 360, 1280, 720, &scene).AddComponent<engine::Image>().color = {0, 0, 0,
                                                                                       0.5f};
    } else {
      Box("Label", 520, 310, 300, 100, &scene).AddComponent<engine::Text>("Hello");
    }
    // The point lies in every rectangle used: lower spans x 400..600 and y 250..350, upper
    // 450..650 and 270..370, the label 370..670 and 260..360, and the panel the whole canvas. What
    // differs between cases is therefore the cover, not the aim.
    Tap(530, 310);
    EXPECT_EQ(clicked, c.clicked) << c.cover;
    world_.Destroy(scene);
    // Steps a frame after the removal, before the next case builds another Scene.
    world_.Frame(1.0 / 60.0);
  }
}

TEST_F(ControlsTest, AClickNeedsTheReleaseOverThePressedControl) {
  std::string clicked;
  AddButton("a", 300, 300, &clicked);
  AddButton("b", 700, 300, &clicked);
  // The press gets a frame of its own so that the pressed state can be seen before the release.
  Pointer(K::kDown, 300, 300);
  world_.Frame(1.0 / 60.0);
  EXPECT_TRUE(world_.Find("Canvas/a")->GetComponent<engine::Button>()->IsPressed());
  // Button a spans x 200..400 and b 600..800. The release lands on b, which was not pressed, so
  // neither of them clicks, and a still has to drop its pressed state.
  Pointer(K::kMove, 700, 300);
  Pointer(K::kUp, 700, 300);
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(clicked, "");
  EXPECT_FALSE(world_.Find("Canvas/a")->GetComponent<engine::Button>()->IsPressed());
}

TEST_F(ControlsTest, TouchThatSdlAlsoReportsAsMouseIsHandledOnce) {
  std::string clicked;
  AddButton("b", 640, 360, &clicked);
  // SDL gives finger positions as fractions of the window. With this mapping 0.5 becomes 640
  // across and 360 down, the centre of the button and the same spot as the mouse events.
  input_->SetScreenMapping({1280, 720}, {0, 0, 1280, 720}, {1280, 720});
  auto finger = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    input_->HandleEvent(e);
  };
  auto mouse = [&](Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    // SDL sets this to SDL_TOUCH_MOUSEID on mouse events it makes up from touches, which is how
    // they are told from a real mouse.
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    input_->HandleEvent(e);
  };
  finger(SDL_FINGERDOWN);
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP);
  mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(clicked, "b");
  // A real mouse still clicks.
  mouse(SDL_MOUSEBUTTONDOWN, 0);
  mouse(SDL_MOUSEBUTTONUP, 0);
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(clicked, "bb");
}

TEST_F(ControlsTest, ButtonClickFromCodeRunsHandlersOnlyWhenUsable) {
  std::string clicked;
  engine::Button& b = AddButton("b", 640, 360, &clicked);
  EXPECT_TRUE(b.Click());
  b.interactable = false;
  EXPECT_FALSE(b.Click());
  // Made usable again first, so that the refusal below can come from the inactive object alone.
  b.interactable = true;
  b.gameObject().SetActive(false);
  EXPECT_FALSE(b.Click());
  EXPECT_EQ(clicked, "b");
}

TEST_F(ControlsTest, AToggleSwitchedByCodeRunsItsHandlersOnEveryChange) {
  engine::GameObject& o = Box("Toggle", 640, 360, 100, 100);
  o.AddComponent<engine::Image>();
  auto& toggle = o.AddComponent<engine::Toggle>();
  auto& check = Box("Check", 0, 0, 50, 50, &o).AddComponent<engine::Image>();
  // The toggle shows or hides this image by its enabled flag, in step with its own state.
  toggle.graphic = &check;
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);  // no change, no call
  toggle.SetIsOn(false);
  // Changes the state and the check mark but calls no handler, so `seen` stays at two entries.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(check.enabled());
  Tap(640, 360);  // a press flips it
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(ControlsTest, AToggleGroupKeepsOneOn) {
  auto& group = canvasObject_->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::string log;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& o = Box("T" + std::to_string(i), 200.0f + 200 * i, 360, 100, 100);
    o.AddComponent<engine::Image>();
    auto& t = o.AddComponent<engine::Toggle>();
    // Logs the toggle's index with + for on and - for off.
    t.onValueChanged.AddListener(
        [&log, i](bool on) { log += std::to_string(i) + (on ? "+" : "-"); });
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  // Switching on toggle 2 turns toggle 0 off before the handler of toggle 2 runs, so a listener is
  // not told of the new choice while the old one still awaits its notice.
  EXPECT_EQ(log, "0+0-2+");
  Tap(600, 360);  // pressing the one that is on leaves it on
  EXPECT_TRUE(toggles[2]->isOn());
  Tap(400, 360);
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(ControlsTest, ASliderClampsItsValueAndFollowsThePointer) {
  engine::GameObject& o = Box("Slider", 640, 360, 400, 40);
  o.AddComponent<engine::Image>();
  auto& slider = o.AddComponent<engine::Slider>();
  auto& fill = *Box("Fill", 0, 0, 0, 0, &o).GetComponent<engine::RectTransform>();
  slider.fillRect = &fill;
  slider.minValue = 0;
  slider.maxValue = 10;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // 25 is clamped to 10 and reported once; setting 10 again is no change and makes no call. With
  // whole numbers on, 3.4 is stored and reported as 3.
  slider.SetValue(25.0f);
  slider.SetValue(10.0f);
  slider.wholeNumbers = true;
  slider.SetValue(3.4f);
  EXPECT_EQ(seen, (std::vector<float>{10.0f, 3.0f}));
  // Pressing a quarter of the way along and dragging to three quarters.
  Pointer(K::kDown, 540, 360);
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(slider.value(), 3.0f);  // 2.5 rounds to the nearest whole number
  Pointer(K::kMove, 740, 360);
  Pointer(K::kUp, 740, 360);
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(slider.value(), 8.0f);  // 7.5 rounds up too
  // The fill is sized through its anchor, from the rounded value: 8 / 10, not 0.75.
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.8f);
}

TEST_F(ControlsTest, DraggingAScrollViewScrollsWithinItsContentAndCancelsThePress) {
  engine::GameObject& view = Box("View", 640, 360, 400, 300);
  view.AddComponent<engine::Image>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  engine::GameObject& content = world_.CreateObject("Content", &view);
  auto& rt = content.AddComponent<engine::RectTransform>();
  // Hung from the top edge of the view with its pivot there, so anchoredPosition.y is the distance
  // scrolled: 0 at the top and 900 - 300 = 600 at the bottom.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.pivot = {0.5f, 1.0f};
  rt.sizeDelta = {0, 900};
  scroll.content = &rt;
  std::string clicked;
  // Lands at x 540..740 and y 410..510 on the canvas, under the press below. Without the drag
  // cancelling it, that press could become a click.
  AddButton("Item", 200, 850, &clicked, &content);
  Pointer(K::kDown, 640, 480);
  Pointer(K::kMove, 640, 560);  // up by 80: the content follows
  world_.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 80.0f);
  Pointer(K::kMove, 640, 2000);  // far past the end: stops at the bottom of the content
  Pointer(K::kUp, 640, 2000);
  world_.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 600.0f);
  // The normalized position counts from the bottom, so 0 is the far end of the content.
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0.0f, 1e-5f);
  EXPECT_EQ(clicked, "");
  // Injected directly in screen units; the centre is the same point whichever way y runs. A
  // positive wheel step goes back towards the top, hence the subtraction below.
  input_->InjectPointer({K::kWheel, {640, 360}, {0, 2}});
  world_.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 600.0f - 2 * scroll.scrollSensitivity);
}

TEST_F(ControlsTest, TheBackKeyCountsOnReleaseForOneFrame) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  input_->HandleEvent(e);
  world_.Frame(1.0 / 60.0);
  EXPECT_FALSE(input_->BackPressed());
  e.type = SDL_KEYUP;
  input_->HandleEvent(e);
  world_.Frame(1.0 / 60.0);
  EXPECT_TRUE(input_->BackPressed());
  world_.Frame(1.0 / 60.0);
  EXPECT_FALSE(input_->BackPressed());
  // The event is still a key release, so this key counts without a press before it.
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  input_->HandleEvent(e);
  world_.Frame(1.0 / 60.0);
  EXPECT_TRUE(input_->BackPressed());
  // The next frame drops the earlier press, so a true result after it comes from this call.
  input_->InjectBackPress();
  world_.Frame(1.0 / 60.0);
  EXPECT_TRUE(input_->BackPressed());
}

// Keys by name, whatever the keyboard's layout puts on the digits' row; a tap between two frames
// still counts once, a key held down repeats nothing, and a desktop shortcut is no key.
TEST_F(ControlsTest, KeysArePressedOnceAndHeldUntilLetGo) {
  auto key = [this](Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                    Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    input_->HandleEvent(e);
  };
  auto frame = [this] { world_.Frame(1.0 / 60.0); };

  key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE);
  frame();
  EXPECT_TRUE(input_->KeyPressed("space"));
  EXPECT_TRUE(input_->KeyHeld("space"));
  key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 1);
  frame();
  EXPECT_FALSE(input_->KeyPressed("space")) << "held, it repeats nothing";
  EXPECT_TRUE(input_->KeyHeld("space"));
  key(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE);
  frame();
  EXPECT_FALSE(input_->KeyHeld("space"));
  EXPECT_FALSE(input_->AnyKeys());

  // The top row's first key on a French keyboard gives '&', on the keypad KP_1: both are "1".
  key(SDL_KEYDOWN, SDL_SCANCODE_1, SDLK_AMPERSAND);
  key(SDL_KEYUP, SDL_SCANCODE_1, SDLK_AMPERSAND);
  frame();
  EXPECT_TRUE(input_->KeyPressed("1")) << "a tap between two frames";
  EXPECT_FALSE(input_->KeyHeld("1"));
  key(SDL_KEYDOWN, SDL_SCANCODE_KP_1, SDLK_KP_1);
  key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a);
  frame();
  EXPECT_TRUE(input_->KeyPressed("1"));
  EXPECT_TRUE(input_->KeyPressed("a")) << "the letter printed on the key";
  EXPECT_FALSE(input_->KeyPressed("q"));
  key(SDL_KEYUP, SDL_SCANCODE_KP_1, SDLK_KP_1);
  key(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_a);

  key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL);
  frame();
  EXPECT_FALSE(input_->KeyPressed("s")) << "Ctrl+S is the desktop's";
  input_->InjectKey("s", true);
  input_->InjectKey("s", false);
  frame();
  EXPECT_TRUE(input_->KeyPressed("s"));
  EXPECT_FALSE(input_->AnyKeys() && input_->KeyHeld("s"));
}

}  // namespace

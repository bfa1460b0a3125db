#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/MediaFixture.h"

namespace {

// A real window of SDL's offscreen driver: it reports its size as a desktop window does.
class WindowView : public ::testing::Test {
 protected:
  WindowView()
      : content_({{"pictures/split.svg", media_test::SolidSvg(200, 100, "#ff0000", "#0000ff")},
                  {"pictures/see_through.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\">"
                   "<circle cx=\"30\" cy=\"30\" r=\"25\" fill=\"#00ff00\" "
                   "fill-opacity=\"0.6\"/></svg>"},
                  {"pictures/panel.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                   "<rect x=\"4\" y=\"4\" width=\"292\" height=\"192\" rx=\"30\" "
                   "fill=\"#8a5a30\" stroke=\"#2b1b2e\" stroke-width=\"4\"/>"
                   "<rect x=\"40\" y=\"40\" width=\"220\" height=\"120\" "
                   "fill=\"#f7e8c4\" fill-opacity=\"0.7\"/></svg>"}}) {
    world_.SetContent(content_.Source());
    engine::RenderOptions options;
    options.window = true;
    options.drawEveryFrame = true;
    render_ = &engine::AddRenderSystem(world_, options);
  }
  // Lets SDL deliver the window's own events, as the game's loop does every frame.
  static void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }
  SDL_Point WindowPixels() const {
    SDL_Point size{};
    SDL_GetWindowSizeInPixels(render_->window(), &size.x, &size.y);
    return size;
  }
  // The view fills the drawable in one direction and is centred in the other.
  void ExpectLetterboxedIn(SDL_Point drawable) const {
    const engine::Rect v = render_->Viewport();
    const float scale = std::min(drawable.x / 1280.0f, drawable.y / 720.0f);
    EXPECT_NEAR(v.w, 1280.0f * scale, 0.5f);
    EXPECT_NEAR(v.h, 720.0f * scale, 0.5f);
    EXPECT_NEAR(v.x * 2.0f + v.w, static_cast<float>(drawable.x), 1.0f);
    EXPECT_NEAR(v.y * 2.0f + v.h, static_cast<float>(drawable.y), 1.0f);
  }

  std::vector<std::uint32_t> Shown() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(render_->renderer(), &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderReadPixels(render_->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         w * 4);
    return pixels;
  }

  // How many pixels the frames drawn so far, change by change, leave other than a frame drawn
  // whole would.
  std::size_t DifferingFromWhole() const {
    const std::vector<std::uint32_t> changes = Shown();
    render_->Draw();
    const std::vector<std::uint32_t> whole = Shown();
    if (changes.size() != whole.size()) return whole.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
      differing += (changes[i] | 0xFF000000u) != (whole[i] | 0xFF000000u);
    return differing;
  }

  media_test::TempContent content_;
  engine::World world_;
  engine::RenderSystem* render_ = nullptr;
};

// Frames that draw only what changed end on the same picture as one drawn whole: nothing that
// moved, turned, grew or changed its text leaves a trace behind.
TEST_F(WindowView, DrawingOnlyTheChangesEndsOnTheWholeFramesPicture) {
  world_.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::GameObject& walker = world_.CreateObject("Walker");
  walker.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  engine::GameObject& spinner = world_.CreateObject("Spinner");
  spinner.transform().SetPosition({-3.0f, 1.0f});
  spinner.AddComponent<engine::SpriteRenderer>("pictures/see_through.svg").sortingOrder = 1;
  engine::GameObject& grower = world_.CreateObject("Grower");
  grower.transform().SetPosition({3.0f, -2.0f});
  grower.AddComponent<engine::SpriteRenderer>("pictures/see_through.svg");
  engine::GameObject& label = world_.CreateObject("Label");
  label.transform().SetPosition({0.0f, 3.0f});
  auto& text = label.AddComponent<engine::TextRenderer>();
  text.outlineWidth = 0.05f;
  for (int i = 0; i < 40; ++i) {
    walker.transform().SetPosition({-4.0f + 0.13f * i, 0.3f * std::sin(0.4f * i)});
    spinner.transform().SetLocalRotation(9.0f * i);
    grower.transform().SetLocalScale({1.0f + 0.05f * i, 1.0f + 0.05f * i});
    text.SetText(std::to_string(i * 37));
    world_.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(DifferingFromWhole(), 0u);
}

// A picture over the whole view (the sky, opaque or see-through), see-through pictures over each
// other on it and one under it: after the scene has moved and come back, the frame drawn change
// by change is the first one again.
TEST_F(WindowView, UnderAndOverASkyAMovedSceneComesBackToItsFirstPicture) {
  world_.CreateObject("Main Camera").AddComponent<engine::Camera>();
  const struct {
    const char* picture;
    engine::Vec2 scale;  // just over the view
  } skies[] = {{"pictures/split.svg", {9.0f, 10.5f}}, {"pictures/see_through.svg", {30.0f, 17.0f}}};
  for (const auto& [skyPicture, skyScale] : skies) {
    engine::GameObject& scene = world_.CreateObject("Scene");
    engine::GameObject& underSky = world_.CreateObject("Under the sky", &scene);
    underSky.AddComponent<engine::SpriteRenderer>("pictures/see_through.svg").sortingOrder = -2;
    engine::GameObject& sky = world_.CreateObject("Sky", &scene);
    sky.transform().SetLocalScale(skyScale);
    sky.AddComponent<engine::SpriteRenderer>(skyPicture).sortingOrder = -1;
    // A small see-through picture under a larger see-through one: both show.
    engine::GameObject& small = world_.CreateObject("Small", &scene);
    small.transform().SetPosition({1.0f, 1.0f});
    small.transform().SetLocalScale({0.5f, 0.5f});
    small.AddComponent<engine::SpriteRenderer>("pictures/see_through.svg");
    engine::GameObject& walker = world_.CreateObject("Walker", &scene);
    walker.transform().SetPosition({1.0f, 1.0f});
    walker.AddComponent<engine::SpriteRenderer>("pictures/see_through.svg").sortingOrder = 1;
    render_->Invalidate();
    Pump();
    world_.Frame(1.0 / 60.0);
    const std::vector<std::uint32_t> first = Shown();
    for (int i = 0; i <= 20; ++i) {
      const float away = static_cast<float>(i < 10 ? i : 20 - i);
      walker.transform().SetPosition({1.0f - 0.37f * away, 1.0f});
      underSky.transform().SetPosition({0.21f * away, 0.0f});
      Pump();
      world_.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(Shown(), first) << skyPicture;
    EXPECT_EQ(DifferingFromWhole(), 0u) << skyPicture;
    world_.Destroy(scene);
    world_.Frame(1.0 / 60.0);
  }
}

// An opaque panel over the whole view (the logo) hides everything under it: while it shows,
// the pictures under it are not drawn, yet they are made for when it goes; once it fades or
// goes, the frame is the one drawn whole.
TEST_F(WindowView, APanelOverTheWholeViewHidesWhatIsUnderItUntilItFadesOrGoes) {
  world_.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::GameObject& walker = world_.CreateObject("Walker");
  walker.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  engine::GameObject& cover = world_.CreateObject("Cover");
  cover.AddComponent<engine::Canvas>().sortingOrder = 100;
  engine::GameObject& panel = world_.CreateObject("Panel", &cover);
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.sizeDelta = {0, 0};
  auto& image = panel.AddComponent<engine::Image>();
  image.color = {0.2f, 0.3f, 0.4f, 1.0f};
  const auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      walker.transform().SetPosition({-4.0f + 0.37f * static_cast<float>(i), 0.5f});
      Pump();
      world_.Frame(1.0 / 60.0);
    }
  };
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(render_->pictures().MadeCount(), 0u) << "the first frame waits for no picture";
  walk(6);
  EXPECT_EQ(render_->DrawnSprites(), 0u);
  const std::vector<std::uint32_t> covered = Shown();
  const std::uint32_t fill = covered[covered.size() / 2] | 0xFF000000u;
  EXPECT_EQ(fill, 0xFF334D66u);
  for (const std::uint32_t p : covered)
    ASSERT_EQ(p | 0xFF000000u, fill) << "only the panel shows";
  image.color.a = 0.5f;  // the same objects, no longer opaque
  walk(3);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel faded";
  image.color.a = 1.0f;
  walk(3);
  panel.SetActive(false);
  walk(3);
  EXPECT_GT(render_->pictures().MadeCount(), 0u);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel gone";
}

// A panel with a see-through dim under it, opened over a battle that goes on: walkers under it
// and beside it, some coming and going, a number changing, a sparkle moving over the panel. What
// changes under the panel's opaque part is left out; the frames end on the whole frame's picture
// while the panel stays, while it is see-through for a while and once it closes.
TEST_F(WindowView, APanelOverAMovingBattleEndsOnTheWholeFramesPicture) {
  world_.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::GameObject& sky = world_.CreateObject("Sky");
  sky.transform().SetLocalScale({9.0f, 10.5f});
  sky.AddComponent<engine::SpriteRenderer>("pictures/split.svg").sortingOrder = -1;
  std::vector<engine::GameObject*> walkers;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& walker = world_.CreateObject("Walker");
    walker.AddComponent<engine::SpriteRenderer>(i % 2 ? "pictures/see_through.svg"
                                                      : "pictures/split.svg");
    walkers.push_back(&walker);
  }
  engine::GameObject& number = world_.CreateObject("Number");
  auto& text = number.AddComponent<engine::TextRenderer>();
  engine::GameObject& ui = world_.CreateObject("Canvas");
  ui.AddComponent<engine::Canvas>().sortingOrder = 10;
  engine::GameObject& panel = world_.CreateObject("Panel", &ui);
  auto& whole = panel.AddComponent<engine::RectTransform>();
  whole.SetAnchors({0, 0}, {1, 1});
  whole.sizeDelta = {0, 0};
  panel.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};  // the dim
  engine::GameObject& frame = world_.CreateObject("Frame", &panel);
  auto& frameRect = frame.AddComponent<engine::RectTransform>();
  frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  frameRect.sizeDelta = {760, 440};
  auto& frameImage = frame.AddComponent<engine::Image>("pictures/panel.svg");
  engine::GameObject& sparkle = world_.CreateObject("Sparkle", &frame);
  auto& sparkleRect = sparkle.AddComponent<engine::RectTransform>();
  sparkleRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  sparkleRect.sizeDelta = {24, 24};
  sparkle.AddComponent<engine::Image>("pictures/see_through.svg");
  int frameCount = 0;
  const auto battle = [&](int frames) {
    for (int f = 0; f < frames; ++f, ++frameCount) {
      const float t = static_cast<float>(frameCount);
      for (std::size_t i = 0; i < walkers.size(); ++i) {
        const float x = -9.0f + std::fmod(0.23f * t + 3.1f * static_cast<float>(i), 18.0f);
        walkers[i]->transform().SetPosition({x, -3.0f + 1.2f * static_cast<float>(i)});
      }
      walkers[frameCount % walkers.size()]->SetActive(frameCount % 3 != 0);
      number.SetActive(frameCount % 4 != 0);
      number.transform().SetPosition({-6.0f + 0.5f * static_cast<float>(frameCount % 24), 2.0f});
      text.SetText(std::to_string(frameCount * 13));
      sparkleRect.anchoredPosition = {-300.0f + 25.0f * static_cast<float>(frameCount % 24), 0.0f};
      Pump();
      world_.Frame(1.0 / 60.0);
    }
  };
  battle(30);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel opaque";
  battle(30);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel opaque, drawn whole before";
  frameImage.color.a = 0.6f;
  battle(8);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel see-through";
  battle(2);
  frameImage.color.a = 1.0f;
  battle(8);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel opaque again";
  battle(2);
  panel.SetActive(false);
  battle(8);
  EXPECT_EQ(DifferingFromWhole(), 0u) << "panel closed";
}

TEST_F(WindowView, FullScreenAndBackLetterboxTheViewIntoTheWindowsOwnSize) {
  ExpectLetterboxedIn({1280, 720});
  for (bool fullscreen : {true, false}) {
    render_->ToggleFullscreen();
    Pump();
    world_.Frame(1.0 / 60.0);
    EXPECT_EQ(render_->Fullscreen(), fullscreen);
    ExpectLetterboxedIn(WindowPixels());
    // What is drawn is what the window shows: the frame has the window's size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(render_->renderer(), &w, &h);
    EXPECT_EQ(w, WindowPixels().x);
    EXPECT_EQ(h, WindowPixels().y);
  }
  ExpectLetterboxedIn({1280, 720});
}

// A window left to open after the scene is built opens before the scene wakes, so that what
// its objects do as they wake (ask for the window, its screen mapping) finds it there.
struct WindowProbe : engine::Behaviour<WindowProbe> {
  void Awake() override {
    const auto* render = world().GetSystem<engine::RenderSystem>();
    sawWindow = render && render->window() != nullptr;
  }
  bool sawWindow = false;
};

TEST(WindowAfterScene, OpensWhenTheSceneIsBuiltBeforeItWakes) {
  engine::World world;
  engine::RenderOptions options;
  options.window = true;
  options.windowAfterScene = true;
  engine::RenderSystem& render = engine::AddRenderSystem(world, options);
  EXPECT_EQ(render.window(), nullptr);
  WindowProbe* probe = nullptr;
  world.RegisterScene("start", [&](engine::World& w) {
    w.CreateObject("Main Camera").AddComponent<engine::Camera>();
    probe = &w.CreateObject("Probe").AddComponent<WindowProbe>();
  });
  world.LoadSceneNow("start");
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->sawWindow);
  ASSERT_NE(render.window(), nullptr);
  world.Frame(1.0 / 60.0);  // draws and shows in the window opened late
  world.LoadSceneNow("start");
  EXPECT_TRUE(probe->sawWindow) << "a later scene finds the same window";
}

// A first picture shown while the scene is built opens the window early; the scene then keeps
// that window, and its first frame is drawn whole.
TEST(WindowAfterScene, AFirstPictureShownWhileTheSceneIsBuiltOpensItSooner) {
  engine::World world;
  engine::RenderOptions options;
  options.window = true;
  options.windowAfterScene = true;
  options.drawEveryFrame = true;
  engine::RenderSystem& render = engine::AddRenderSystem(world, options);
  EXPECT_FALSE(render.ReadyToShow()) << "the video system was not started early";
  engine::World logo;
  engine::GameObject& canvas = logo.CreateObject("Cover");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& panel = logo.CreateObject("Panel", &canvas);
  panel.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
  panel.AddComponent<engine::Image>().color = {0.2f, 0.3f, 0.4f, 1.0f};
  render.ShowNow(logo);
  SDL_Window* window = render.window();
  ASSERT_NE(window, nullptr);
  EXPECT_GT(render.FirstShownSeconds(), 0.0);
  world.RegisterScene("start", [](engine::World& w) {
    w.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor =
        engine::Color::Black();
  });
  world.LoadSceneNow("start");
  EXPECT_EQ(render.window(), window);
  world.Frame(1.0 / 60.0);
  engine::FramePixels shown;
  std::string error;
  ASSERT_TRUE(render.ReadFrame(shown, error)) << error;
  EXPECT_EQ(shown.At(640, 360), 0xFF000000u) << "the scene's black, not the logo's blue";
}

// A picture drawn in memory while the display was not ready (the logo) is shown as it is in the
// window left to open, which the scene then keeps.
TEST(WindowAfterScene, APictureDrawnAheadIsShownPixelForPixel) {
  engine::World world;
  engine::RenderOptions options;
  options.window = true;
  options.windowAfterScene = true;
  options.drawEveryFrame = true;
  engine::RenderSystem& render = engine::AddRenderSystem(world, options);
  ASSERT_TRUE(render.WindowPending());
  engine::FramePixels picture;
  picture.width = engine::RenderSystem::kLogicalWidth;
  picture.height = engine::RenderSystem::kLogicalHeight;
  picture.argb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x)
      picture.argb[static_cast<std::size_t>(y) * picture.width + x] =
          0xFF000000u | static_cast<std::uint32_t>(x * 7 % 256) << 16 |
          static_cast<std::uint32_t>(y * 3 % 256) << 8 | static_cast<std::uint32_t>((x ^ y) % 256);
  }
  ASSERT_TRUE(render.ShowPicture(picture.argb, picture.width, picture.height));
  EXPECT_FALSE(render.WindowPending());
  EXPECT_GT(render.FirstShownSeconds(), 0.0);
  engine::FramePixels shown;
  std::string error;
  ASSERT_TRUE(render.ReadFrame(shown, error)) << error;
  EXPECT_EQ(shown.width, picture.width);
  EXPECT_EQ(shown.height, picture.height);
  EXPECT_TRUE(shown.argb == picture.argb) << "the picture as it was drawn";
  EXPECT_FALSE(render.ShowPicture(picture.argb, picture.width, picture.height))
      << "only a window still to open takes one";
  SDL_Window* window = render.window();
  world.RegisterScene("start", [](engine::World& w) {
    w.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor =
        engine::Color::Black();
  });
  world.LoadSceneNow("start");
  EXPECT_EQ(render.window(), window);
  world.Frame(1.0 / 60.0);
  ASSERT_TRUE(render.ReadFrame(shown, error)) << error;
  EXPECT_EQ(shown.At(640, 360), 0xFF000000u) << "the scene's first frame is drawn whole";
}

}  // namespace

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/MediaFixture.h"

namespace {

using engine::Vec2;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// A world with a camera on a black background and a picture that is red on its left half and
// blue on its right, 200 x 100 SVG pixels: 2 x 1 world units, 144 x 72 on the screen.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest()
      : content_({{"pictures/split.svg", media_test::SolidSvg(200, 100, "#ff0000", "#0000ff")},
                  {"pictures/dot.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                   "<circle cx=\"20\" cy=\"20\" r=\"15\" fill=\"#ffffff\"/></svg>"}}) {
    world_.SetContent(content_.Source());
    auto& cam = world_.CreateObject("Main Camera").AddComponent<engine::Camera>();
    cam.backgroundColor = engine::Color::Black();
    render_ = &engine::AddRenderSystem(world_, {});
  }

  engine::FramePixels Frame() {
    engine::FramePixels pixels;
    std::string error;
    EXPECT_TRUE(render_->Capture(pixels, error)) << error;
    return pixels;
  }

  media_test::TempContent content_;
  engine::World world_;
  engine::RenderSystem* render_ = nullptr;
};

TEST_F(RenderTest, NegativeScaleMirrorsASpriteAndTheChildrenOfAMirroredParent) {
  struct Case {
    Vec2 parentScale;
    float childRotation;
    bool redOnLeft;
  };
  // Mirroring the parent turns a child's half-turn back into no visible change, and a plain
  // mirror swaps the halves.
  const Case cases[] = {{{1, 1}, 0.0f, true},
                        {{-1, 1}, 0.0f, false},
                        {{-1, 1}, 180.0f, true},
                        {{1, 1}, 180.0f, false}};
  for (const Case& c : cases) {
    engine::GameObject& parent = world_.CreateObject("Knight");
    parent.transform().SetLocalScale(c.parentScale);
    engine::GameObject& part = world_.CreateObject("Body", &parent);
    part.transform().SetLocalRotation(c.childRotation);
    part.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
    const engine::FramePixels f = Frame();
    // The picture spans x 568..712 and y 324..396 around the centre of the screen.
    const std::uint32_t left = f.At(600, 360);
    const std::uint32_t right = f.At(680, 360);
    EXPECT_EQ(left, c.redOnLeft ? kRed : kBlue) << c.parentScale.x << " " << c.childRotation;
    EXPECT_EQ(right, c.redOnLeft ? kBlue : kRed) << c.parentScale.x << " " << c.childRotation;
    world_.Destroy(parent);
    world_.Frame(0.0);
  }
}

TEST_F(RenderTest, SpritesDrawBySortingLayerThenOrderThenHierarchy) {
  render_->SetSortingLayers({"Back", "Default", "Front"});
  auto add = [&](const char* name, const char* colour, const char* layer, int order) {
    auto& o = world_.CreateObject(name);
    auto& s = o.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
    s.color = std::string(colour) == "blue" ? engine::Color{0, 0, 1, 1} : engine::Color{1, 1, 1, 1};
    s.sortingLayerName = layer;
    s.sortingOrder = order;
  };
  // Created front first: drawing order must come from layers and orders alone.
  add("front", "white", "Front", -5);
  add("back", "blue", "Back", 10);
  const engine::FramePixels f = Frame();
  // White tint over the split picture shows its own colours; blue tint would darken red.
  EXPECT_EQ(f.At(600, 360), kRed);
  EXPECT_EQ(f.At(680, 360), kBlue);
}

// A world picture with a screen order (the tutorial's finger on a button) shows over the
// canvases of that order or lower and under the higher ones.
TEST_F(RenderTest, ASpriteWithAScreenOrderDrawsBetweenTheCanvases) {
  auto canvas = [&](const char* name, int order, Vec2 min, Vec2 max, engine::Color colour) {
    engine::GameObject& root = world_.CreateObject(name);
    root.AddComponent<engine::Canvas>().sortingOrder = order;
    engine::GameObject& panel = world_.CreateObject("Panel", &root);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchors(min, max);
    rect.sizeDelta = {0, 0};
    panel.AddComponent<engine::Image>().color = colour;
  };
  const engine::Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
  canvas("Buttons", 10, {0, 0}, {1, 1}, green);
  canvas("Panels", 20, {0.5f, 0}, {1, 1}, white);
  auto& finger =
      world_.CreateObject("Finger").AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  const engine::FramePixels plain = Frame();
  EXPECT_EQ(plain.At(600, 360), 0xFF00FF00u) << "a world picture is drawn under the interface";
  for (int order : {10, 15}) {
    finger.screenOrder = order;
    const engine::FramePixels f = Frame();
    EXPECT_EQ(f.At(600, 360), kRed) << order;
    EXPECT_EQ(f.At(680, 360), 0xFFFFFFFFu) << order;
  }
  finger.screenOrder = 20;
  EXPECT_EQ(Frame().At(680, 360), kBlue);
}

TEST_F(RenderTest, CameraPositionMovesTheView) {
  world_.CreateObject("Pic").AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  world_.Find("Main Camera")->transform().SetPosition({1.0f, 0.0f});
  const engine::FramePixels f = Frame();
  // The view moved right by one unit (72 units of screen): the picture moved left.
  EXPECT_EQ(f.At(600 - 72, 360), kRed);
  EXPECT_EQ(f.At(680 - 72, 360), kBlue);
  EXPECT_EQ(f.At(720, 360), 0xFF000000u);
}

TEST_F(RenderTest, ScreenshotOfASceneIsNotBlank) {
  world_.CreateObject("Pic").AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  engine::GameObject& ui = world_.CreateObject("Canvas");
  ui.AddComponent<engine::Canvas>();
  engine::GameObject& label = world_.CreateObject("Label", &ui);
  auto& rt = label.AddComponent<engine::RectTransform>();
  rt.anchoredPosition = {0, 200};
  rt.sizeDelta = {600, 80};
  auto& text = label.AddComponent<engine::Text>("Tap the screen!");
  text.fontSize = 48;
  const std::filesystem::path file = content_.root() / "shot.png";
  std::string error;
  ASSERT_TRUE(render_->SaveScreenshot(file, error)) << error;
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, engine::RenderSystem::kLogicalWidth);
  EXPECT_EQ(png->h, engine::RenderSystem::kLogicalHeight);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(argb, nullptr);
  std::size_t red = 0, blue = 0, light = 0;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      EXPECT_EQ(row[x] >> 24, 0xFFu) << "screenshots are opaque";
      if (row[x] == kRed) ++red;
      if (row[x] == kBlue) ++blue;
      if ((row[x] & 0xFFu) > 200 && ((row[x] >> 8) & 0xFFu) > 200 && y < 200) ++light;
    }
  }
  SDL_FreeSurface(argb);
  EXPECT_GT(red, 3000u);
  EXPECT_GT(blue, 3000u);
  EXPECT_GT(light, 300u) << "the label's glyphs are drawn";
}

TEST_F(RenderTest, HeadlessRunsDrawOnlyWhenAsked) {
  world_.CreateObject("Pic").AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(render_->DrawnSprites(), 0u);
  EXPECT_EQ(render_->pictures().TextureCount(), 0u);
  render_->SetDrawEveryFrame(true);
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(render_->DrawnSprites(), 1u);
}

// While a cover hides the screen, the pictures of hidden sprites and of their animations are
// rasterised ahead, so that the frame that shows them (the rain of a rainy day) does not wait.
TEST_F(RenderTest, UnderACoverTheHiddenSpritesAndTheirAnimationsPicturesAreAskedFor) {
  auto& rain = world_.CreateObject("Rain");
  rain.SetActive(false);
  auto& sheet = world_.CreateObject("Sheet");
  sheet.SetParent(&rain);
  sheet.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->curves.push_back({.path = "Sheet",
                          .property = engine::CurveProperty::kSprite,
                          .keys = {{.time = 0.0f, .sprite = "pictures/split.svg"},
                                   {.time = 0.5f, .sprite = "pictures/dot.svg"}}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({.name = "fall", .clip = clip});
  rain.AddComponent<engine::Animator>().SetController(controller);
  auto& cover = world_.CreateObject("Cover");
  cover.AddComponent<engine::Canvas>();
  auto& panel = world_.CreateObject("Panel");
  panel.SetParent(&cover);
  auto& rt = panel.AddComponent<engine::RectTransform>();
  rt.anchorMin = {0.0f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  panel.AddComponent<engine::Image>().color = engine::Color::White();
  for (int i = 0; i < 4; ++i)
    Frame();
  EXPECT_EQ(render_->pictures().PendingCount(), 2u);
  EXPECT_EQ(render_->pictures().TextureCount(), 0u) << "nothing hidden is drawn";
  cover.SetActive(false);
  rain.SetActive(true);
  Frame();
  EXPECT_EQ(render_->pictures().PendingCount(), 1u) << "the shown sprite took its own";
}

TEST_F(RenderTest, AMissingPictureIsLoggedOnceAndDrawsNothing) {
  world_.CreateObject("Pic").AddComponent<engine::SpriteRenderer>("pictures/none.svg");
  Frame();
  Frame();
  EXPECT_EQ(world_.log().Count("picture not found: pictures/none.svg"), 1u);
  EXPECT_EQ(render_->DrawnSprites(), 0u);
}

TEST_F(RenderTest, PicturesAreRasterisedAtTheExactSizeAndProportionsTheyAreDrawnAt) {
  engine::PictureCache& cache = render_->pictures();
  for (const SDL_Point size : {SDL_Point{200, 56}, SDL_Point{37, 91}, SDL_Point{1282, 720}}) {
    SDL_Texture* texture = cache.Texture("pictures/split.svg", size.x, size.y);
    ASSERT_NE(texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, size.x);
    EXPECT_EQ(h, size.y);
  }
  // A picture stretched across the screen: red exactly on its left half, blue on its right.
  auto& wide = world_.CreateObject("Wide");
  wide.transform().SetLocalScale({3.0f, 0.5f});
  wide.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
  const engine::FramePixels f = Frame();
  EXPECT_EQ(f.At(640 - 2, 360), kRed);
  EXPECT_EQ(f.At(640 + 2, 360), kBlue);
  EXPECT_EQ(f.At(640 - 214, 360), kRed);
  EXPECT_EQ(f.At(640 + 214, 360), kBlue);
}

TEST_F(RenderTest, OpaquePicturesAreKnownAndAPictureThatKeepsChangingSizeIsRounded) {
  engine::PictureCache& cache = render_->pictures();
  EXPECT_TRUE(cache.IsOpaque(cache.Texture("pictures/split.svg", 50, 20)));
  EXPECT_FALSE(cache.IsOpaque(cache.Texture("pictures/dot.svg", 50, 50)));
  // A new size every time, as a picture animated in scale asks: exact sizes until it is seen
  // to change too often, then sizes rounded up so that it stops rasterising every frame.
  for (int i = 0; i <= engine::PictureCache::kChurnSizes; ++i)
    cache.Texture("pictures/dot.svg", 60 + i, 60 + i);
  EXPECT_TRUE(cache.Animated("pictures/dot.svg"));
  EXPECT_FALSE(cache.Animated("pictures/split.svg"));
  int w = 0, h = 0;
  SDL_QueryTexture(cache.Texture("pictures/dot.svg", 101, 101), nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, engine::PictureCache::RoundedSize(101));
}

// A closed screen's pictures and sizes an animation has left are let go once unused for a
// while; what is drawn on every frame stays, and what was let go is made again when asked.
TEST_F(RenderTest, PicturesUnusedForAWhileAreLetGoAndMadeAgainWhenAsked) {
  using engine::PictureCache;
  PictureCache& cache = render_->pictures();
  SDL_Texture* kept = cache.Texture("pictures/split.svg", 50, 20);
  cache.Texture("pictures/dot.svg", 30, 30);
  cache.Texture("pictures/split.svg", 80, 20);
  cache.Turned("pictures/dot.svg", 30, 30, false, 3);
  cache.Prefetch("pictures/dot.svg", 44, 44, false, false);
  // Asked for ahead on every frame, as a sprite hidden under a cover is: it stays.
  cache.Prefetch("pictures/split.svg", 30, 30, false, false);
  ASSERT_EQ(cache.TextureCount(), 4u);
  const std::size_t made = cache.MadeCount();
  const auto frames = [&](std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
      world_.Frame(1.0 / 60.0);
      EXPECT_EQ(cache.Texture("pictures/split.svg", 50, 20), kept);
      cache.Prefetch("pictures/split.svg", 30, 30, false, false);
      cache.LetGoUnused();
    }
  };
  frames(PictureCache::kUnusedFrames - 1);
  EXPECT_EQ(cache.TextureCount(), 4u) << "nothing is let go before its time";
  frames(PictureCache::kSweepFrames + 1);
  EXPECT_EQ(cache.TextureCount(), 1u);
  EXPECT_EQ(cache.MadeCount(), made) << "the picture drawn on every frame is never made again";
  // The picture asked for ahead is let go once its work is done.
  for (int i = 0; i < 2000 && cache.PendingCount() > 1; ++i) {
    SDL_Delay(1);
    frames(1);
  }
  EXPECT_EQ(cache.PendingCount(), 1u) << "only the picture still asked for is kept";
  SDL_Texture* again = cache.Texture("pictures/dot.svg", 30, 30);
  ASSERT_NE(again, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(again, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 30);
  EXPECT_NE(cache.Turned("pictures/dot.svg", 30, 30, false, 3), nullptr);
  EXPECT_EQ(cache.MadeCount(), made + 2);
  cache.Texture("pictures/split.svg", 30, 30);
  EXPECT_EQ(cache.PendingCount(), 0u) << "the picture asked for ahead is taken when drawn";
}

TEST_F(RenderTest, TurnedSpritesTurnTheWayTheirTransformSays) {
  struct Case {
    float degrees;
    SDL_Point red;
    SDL_Point blue;
  };
  // The world's y is up and a positive angle turns anticlockwise: a quarter turn takes the
  // picture's left (red) half below its centre.
  const Case cases[] = {{90.0f, {640, 385}, {640, 335}},
                        {-90.0f, {640, 335}, {640, 385}},
                        {30.0f, {615, 375}, {665, 345}}};
  for (const Case& c : cases) {
    engine::GameObject& part = world_.CreateObject("Part");
    part.transform().SetLocalRotation(c.degrees);
    part.AddComponent<engine::SpriteRenderer>("pictures/split.svg");
    const engine::FramePixels f = Frame();
    EXPECT_EQ(f.At(c.red.x, c.red.y), kRed) << c.degrees;
    EXPECT_EQ(f.At(c.blue.x, c.blue.y), kBlue) << c.degrees;
    world_.Destroy(part);
    world_.Frame(0.0);
  }
}

TEST_F(RenderTest, AnOutlinedWorldTextIsEdgedInItsOutlineColour) {
  world_.Find("Main Camera")->GetComponent<engine::Camera>()->backgroundColor =
      engine::Color::White();
  auto& text = world_.CreateObject("Number").AddComponent<engine::TextRenderer>();
  text.SetText("88");
  text.fontSize = 1.0f;
  const auto darkPixels = [&] {
    const engine::FramePixels f = Frame();
    std::size_t dark = 0;
    for (std::uint32_t p : f.argb)
      dark += (p & 0xFFu) < 64 && ((p >> 8) & 0xFFu) < 64 && ((p >> 16) & 0xFFu) < 64;
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0u) << "white on white shows nothing";
  text.outlineWidth = 0.06f;
  text.outlineColor = engine::Color::Black();
  EXPECT_GT(darkPixels(), 200u);
}

TEST_F(RenderTest, ASeeThroughBackgroundIsClearedAsIfBlendedOverBlack) {
  world_.Find("Main Camera")->GetComponent<engine::Camera>()->backgroundColor = {1.0f, 0.5f, 0.0f,
                                                                                 0.5f};
  const engine::FramePixels f = Frame();
  EXPECT_EQ(f.At(10, 10), 0xFF804000u);
}

}  // namespace

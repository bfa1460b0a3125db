#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Last: Xlib's macros (None, Bool, Status), which SDL_syswm.h brings too, would otherwise reach
// GoogleTest's and the engine's headers.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// Whether an X server program is on the PATH.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// A bare X server of its own, without a window manager, on a display number it picks itself
// (-displayfd), so that runs side by side never meet on one display.
class BareDisplay {
 public:
  BareDisplay(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",      "-screen", "0",          screen,
                                     "-nolisten", "tcp",     "-displayfd", fd};
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool started = ::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) == 0;
    ::close(fds[1]);
    if (!started) pid_ = 0;
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    // The server writes its display number once it accepts connections.
    while (started && ::poll(&ready, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~BareDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }  // empty when the server did not start

 private:
  pid_t pid_ = 0;
  std::string name_;
};

// Where the window is and how big, as the X server has it (not as SDL believes).
struct Placed {
  int x = 0, y = 0, w = 0, h = 0;
};

class FullScreenDisplay : public ::testing::TestWithParam<SDL_Point> {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no Xvfb to make a display without a window manager";
    display_ = std::make_unique<BareDisplay>(GetParam().x, GetParam().y);
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", display_->name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    x_ = XOpenDisplay(display_->name().c_str());
    ASSERT_NE(x_, nullptr);
  }
  void TearDown() override {
    if (x_) XCloseDisplay(x_);
  }

  Placed Where(SDL_Window* window) const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Placed out;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return out;
    XWindowAttributes a{};
    XGetWindowAttributes(x_, info.info.x11.window, &a);
    ::Window child = 0;
    XTranslateCoordinates(x_, info.info.x11.window, DefaultRootWindow(x_), 0, 0, &out.x, &out.y,
                          &child);
    out.w = a.width;
    out.h = a.height;
    return out;
  }
  // The colour on the display at (x, y), as 0xRRGGBB.
  unsigned long OnScreen(int x, int y) const {
    XSync(x_, False);
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
  }

  std::unique_ptr<BareDisplay> display_;
  Display* x_ = nullptr;
};

// The scene's left and right edges are marked, so a cut-off view shows on the display.
void MarkEdges(engine::World& world) {
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  const struct {
    const char* name;
    engine::Vec2 from, to;
    engine::Color color;
  } parts[] = {{"Back", {0, 0}, {1, 1}, {0.0f, 0.0f, 1.0f, 1.0f}},
               {"Left", {0, 0}, {0.05f, 1}, {0.0f, 1.0f, 0.0f, 1.0f}},
               {"Right", {0.95f, 0}, {1, 1}, {1.0f, 0.0f, 0.0f, 1.0f}}};
  for (const auto& p : parts) {
    engine::GameObject& part = world.CreateObject(p.name, &canvas);
    auto& rect = part.AddComponent<engine::RectTransform>();
    rect.SetAnchors(p.from, p.to);
    rect.sizeDelta = {0, 0};
    part.AddComponent<engine::Image>().color = p.color;
  }
}

// Without a window manager nothing answers a full-screen request, yet F11 must give the whole
// scene on the whole display (letterboxed to its shape) and F11 again the window as it was.
TEST_P(FullScreenDisplay, TheWindowTakesTheWholeDisplayAndGivesItBack) {
  const SDL_Point screen = GetParam();
  engine::World world;
  engine::RenderOptions options;
  options.window = true;
  options.drawEveryFrame = true;
  engine::RenderSystem& render = engine::AddRenderSystem(world, options);
  MarkEdges(world);
  auto frame = [&] {
    for (int i = 0; i < 3; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      world.Frame(1.0 / 60.0);
    }
  };
  frame();
  const Placed windowed = Where(render.window());
  EXPECT_EQ(windowed.w, 1280);
  EXPECT_EQ(windowed.h, 720);

  render.ToggleFullscreen();
  frame();
  const Placed full = Where(render.window());
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.y, 0);
  EXPECT_EQ(full.w, screen.x);
  EXPECT_EQ(full.h, screen.y);
  const engine::Rect view = render.Viewport();
  const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
  EXPECT_NEAR(view.w, 1280.0f * scale, 0.5f);
  EXPECT_NEAR(view.x * 2.0f + view.w, static_cast<float>(screen.x), 1.0f);
  const int middle = screen.y / 2;
  EXPECT_EQ(OnScreen(static_cast<int>(view.x) + 4, middle), 0x00FF00u) << "the left edge";
  EXPECT_EQ(OnScreen(static_cast<int>(view.x + view.w) - 4, middle), 0xFF0000u) << "the right edge";

  render.ToggleFullscreen();
  frame();
  const Placed back = Where(render.window());
  EXPECT_EQ(back.w, windowed.w);
  EXPECT_EQ(back.h, windowed.h);
  EXPECT_EQ(back.x, windowed.x);
  EXPECT_EQ(back.y, windowed.y);
  EXPECT_EQ(OnScreen(back.x + back.w - 4, back.y + back.h / 2), 0xFF0000u) << "the right edge";
}

// A desktop monitor and a phone's shape.
INSTANTIATE_TEST_SUITE_P(Displays, FullScreenDisplay,
                         ::testing::Values(SDL_Point{1920, 1080}, SDL_Point{2340, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/MediaSystems.h"
#include "engine/ui/Text.h"

namespace castle::testing {
namespace {

// The smallest text a player reads at 1280×720, in pixels.
constexpr float kSmallestReadable = 14.0f;

void ShowAll(engine::GameObject& object) {
  object.SetActive(true);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    ShowAll(object.Child(i));
}

// Every panel, page, card, banner and bubble of the interface shown at once in one language,
// drawn once at 1280×720: each text that is laid out too small or beyond its box, as
// "path: "text": why".
std::vector<std::string> TextsThatDoNotFit(const std::string& language) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("castle-textfit-" + std::to_string(::getpid()) + language);
  std::filesystem::remove_all(dir);
  Options options;
  options.headless = true;
  options.dataDir = dir;
  options.lang = language;
  std::vector<std::string> found;
  {
    Session session(options);
    engine::World& world = session.world();
    engine::RenderSystem& render = engine::AddMediaSystems(world, {});
    // The game settles first (the language table, the texts written at the start); then keyed
    // texts take their words a frame after they are shown, and the game may hide some again.
    for (int frame = 0; frame < 120; ++frame)
      world.Frame(1.0 / 60.0);
    for (int round = 0; round < 3; ++round) {
      for (const char* root : {"Canvas", "Overlay"})
        ShowAll(*world.Find(root));
      world.Frame(1.0 / 60.0);
    }
    for (const char* root : {"Canvas", "Overlay"})
      ShowAll(*world.Find(root));
    // The logo covers the whole view, and what it covers is not drawn.
    if (engine::GameObject* logo = world.Find("LogoCanvas")) logo->SetActive(false);
    render.Draw();
    for (const char* root : {"Canvas", "Overlay"}) {
      for (engine::Text* text : world.Find(root)->GetComponentsInChildren<engine::Text>()) {
        const engine::Text::Fitting fit = text->LastFitting();
        const std::string path = text->gameObject().Path();
        if (text->text.empty() || fit.size == 0) continue;
        std::ostringstream why;
        if (static_cast<float>(fit.size) / fit.pixelsPerUnit < kSmallestReadable - 0.5f)
          why << fit.size << " px ";
        const engine::Rect& ink = fit.ink;
        // A pixel of slack: a glyph's antialiased edge may reach past its advance.
        if (ink.x < -1.0f || ink.y < -1.0f || ink.x + ink.w > fit.box.x + 1.0f ||
            ink.y + ink.h > fit.box.y + 1.0f)
          why << "ink " << std::lround(ink.x) << "," << std::lround(ink.y) << " "
              << std::lround(ink.w) << "x" << std::lround(ink.h) << " leaves its box of "
              << std::lround(fit.box.x) << "x" << std::lround(fit.box.y);
        if (!why.str().empty()) found.push_back(path + ": \"" + text->text + "\": " + why.str());
      }
    }
  }
  std::filesystem::remove_all(dir);
  return found;
}

TEST(TextFit, EveryTextOfEveryPanelFitsItsBoxAtAReadableSizeInTheFiveLanguages) {
  for (const char* language : {"Korean", "Japanese", "Spanish", "ChineseSimplified", "English"}) {
    const std::vector<std::string> found = TextsThatDoNotFit(language);
    for (const std::string& text : found)
      ADD_FAILURE() << language << ": " << text;
  }
}

}  // namespace
}  // namespace castle::testing

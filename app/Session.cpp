#include "app/Session.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Language.h"
#include "engine/ui/MediaSystems.h"
#include "game/scene/GameScenes.h"

namespace castle {

namespace {

engine::ContentSource ContentFor(const Options& options) {
  if (!options.content) return engine::ContentSource::Embedded(game::EmbeddedContent());
  std::error_code ec;
  if (!std::filesystem::is_directory(*options.content, ec))
    throw std::runtime_error("--content: no such folder: " + options.content->string());
  return engine::ContentSource::Folder(*options.content);
}

}  // namespace

Session::Session(const Options& options) : world_(options.seed) {
  const bool settableClock = options.headless || options.clock.has_value();
  if (settableClock) {
    manualClock_ =
        std::make_unique<engine::ManualClock>(options.clock.value_or(engine::SystemClock().Now()));
  }
  engine::WallClock& clock =
      manualClock_ ? static_cast<engine::WallClock&>(*manualClock_) : systemClock_;
  const std::filesystem::path dataDir =
      options.dataDir.value_or(engine::Platform::DefaultDataDirectory());
  platform_ = std::make_unique<engine::Platform>(dataDir, clock,
                                                 options.lang.value_or(engine::SystemLanguage()));
  if (!platform_->DataDirectoryProblem().empty())
    throw std::runtime_error("cannot create the data folder " + dataDir.string() + ": " +
                             platform_->DataDirectoryProblem());

  world_.log().OpenFile(platform_->DataPath("log.txt"));
  world_.log().SetEchoToStderr(!options.headless);
  world_.SetPlatform(platform_.get());
  world_.SetContent(ContentFor(options));
  // A window's screenshot is read from the software renderer, as headless ones are.
  engine::AddMediaSystems(world_, {.window = !options.headless,
                                   .title = "Castle Defence",
                                   .drawEveryFrame = !options.headless,
                                   .accelerated = !options.headless && !options.screenshot});
  world_.AddSystem<engine::AudioSystem>(world_,
                                        engine::AudioSettings{.openDevice = !options.headless});
  game::InstallGame(world_);
  world_.LoadSceneNow(kGameScene);
}

}  // namespace castle

#include "app/Session.h"

#include "app/StartMarks.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserFolders.h"
#include "engine/ui/MediaSystems.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/ReplacedProgress.h"
#include "game/persistence/SaveSystem.h"
#include "game/scene/GameScenes.h"
#include "game/services/SaveTransfer.h"

namespace castle {

engine::ContentSource ContentFor(const Options& options) {
  if (!options.content) return engine::ContentSource::Embedded(game::EmbeddedContent());
  // The error_code form keeps is_directory from throwing, so a failed check ends in the same
  // message as a missing folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(*options.content, ec))
    throw std::runtime_error("--content: no such folder: " + options.content->string());
  return engine::ContentSource::Folder(*options.content);
}

namespace {

// Checks the record in `file` (its JSON text or a save file) as the save loader checks a save
// file and makes it the save; the progress it replaces is kept under a name of its own. Throws
// with the reason. Returns where the replaced progress is, when there was any.
std::optional<std::filesystem::path> ImportSave(const std::filesystem::path& file,
                                                engine::World& world) {
  const engine::files::ReadResult read = game::ReadImportFile(file);
  const game::ImportCheck check = game::CheckImport(read, world);
  if (!check.record) {
    // A read's reason names the file already, as the starting record's needs none.
    const bool named = !read.ok() || check.refusal == game::ImportCheck::Refusal::kNoStart;
    throw std::runtime_error("--import-save: " + (named ? "" : file.string() + ": ") +
                             check.problem);
  }
  const auto replaced =
      game::ReplaceProgress(game::SaveSystem::SavePath(world.platform()), *check.record,
                            world.platform().clock().Now(), world.log());
  if (!replaced.saved)
    throw std::runtime_error("--import-save: the save file could not be written");
  world.log().Write("Save imported from " + file.string());
  return replaced.kept;
}

void ExportSave(const std::filesystem::path& file, engine::World& world) {
  const auto* info = world.FindObjectOfType<game::CurrentInfo>();
  if (!info) throw std::runtime_error("--export-save: the game scene holds no save record");
  std::string error;
  if (!engine::files::Write(engine::files::Owner::kPlayer, file, game::ExportText(info->data),
                            &error))
    throw std::runtime_error("--export-save: cannot write " + file.string() + ": " + error);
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
  // Asking for the default folder creates it: only when no other is given.
  const std::filesystem::path dataDir =
      options.dataDir ? *options.dataDir : engine::Platform::DefaultDataDirectory(kProgramName);
  platform_ = std::make_unique<engine::Platform>(dataDir, clock,
                                                 options.lang.value_or(engine::SystemLanguage()));
  if (!platform_->DataDirectoryProblem().empty())
    throw std::runtime_error("cannot create the data folder " + dataDir.string() + ": " +
                             platform_->DataDirectoryProblem());
  // The options' save export goes where the player finds downloads; a headless run keeps to
  // the folders it is given.
  if (!options.headless)
    platform_->SetPlayerFolder(
        engine::DownloadFolder(engine::UserFolderEnvironment::FromProcess(), dataDir));

  // A one-shot export or import changes no file but its own; its log goes to the error stream.
  if (!IsOneShot(options)) world_.log().OpenFile(platform_->DataPath("log.txt"));
  world_.log().SetEchoToStderr(!options.headless || IsOneShot(options));
  world_.SetPlatform(platform_.get());
  world_.SetContent(ContentFor(options));
  // A window's screenshot is read from the software renderer, as headless ones are. The window
  // and the sound device open once the scene is built, before it wakes: the video system
  // connects to the display meanwhile (StartVideoEarly).
  engine::AddMediaSystems(world_, {.window = !options.headless,
                                   .title = "Castle Defence",
                                   .drawEveryFrame = !options.headless,
                                   .accelerated = !options.headless && !options.screenshot,
                                   .windowAfterScene = !options.headless});
  world_.AddSystem<engine::AudioSystem>(
      world_, engine::AudioSettings{.openDevice = !options.headless,
                                    .deviceAfterScene = !options.headless});
  start_marks::Mark("systems");
  game::InstallGame(world_);
  std::optional<std::filesystem::path> replaced;
  if (options.importSave) replaced = ImportSave(*options.importSave, world_);
  // A one-shot export of a folder that holds no save would only make the first start's save
  // there, and export that: the player is told instead.
  if (IsOneShot(options) && options.exportSave && !options.importSave) {
    const auto save = game::SaveSystem::SavePath(*platform_);
    std::error_code ec;
    if (!std::filesystem::exists(save, ec) &&
        !std::filesystem::exists(game::SaveSystem::BackupPath(save), ec))
      throw std::runtime_error("--export-save: there is no save in " + dataDir.string() +
                               " to export");
  }
  world_.LoadSceneNow(kGameScene);
  if (auto* info = world_.FindObjectOfType<game::CurrentInfo>(); info && replaced)
    info->KeptReplacedProgress(*replaced);
  start_marks::Mark("scene");
  if (options.exportSave) ExportSave(*options.exportSave, world_);
}

}  // namespace castle

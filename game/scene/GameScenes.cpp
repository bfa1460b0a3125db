#include "game/scene/GameScenes.h"

#include <span>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "game/localization/StartTexts.h"
#include "game/scene/DefenderReaders.h"
#include "game/scene/EconomyReaders.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/FlowReaders.h"
#include "game/scene/GameReaders.h"
#include "game/scene/ItemReaders.h"
#include "game/scene/LiveDump.h"
#include "game/scene/LookFigures.h"
#include "game/scene/LookReaders.h"
#include "game/scene/Prefab.h"
#include "game/scene/PresentationReaders.h"
#include "game/scene/QuestReaders.h"
#include "game/scene/ReportReaders.h"
#include "game/scene/SceneFileParser.h"
#include "game/scene/ServiceReaders.h"

namespace game {

namespace {

constexpr const char* kSceneFile = "scenes/varlan.json";

constexpr const char* kLogoFile = "scenes/logo.json";

PrefabBuilder GameBuilder() {
  PrefabBuilder builder;
  RegisterEngineReaders(builder);
  RegisterGameReaders(builder);
  RegisterPresentationReaders(builder);
  RegisterLookReaders(builder);
  RegisterEconomyReaders(builder);
  RegisterItemReaders(builder);
  RegisterDefenderReaders(builder);
  RegisterQuestReaders(builder);
  RegisterFlowReaders(builder);
  RegisterServiceReaders(builder);
  RegisterReportReaders(builder);
  return builder;
}

// The settings every component of a type starts from, before its object's own.
void SetDefaultSettings(engine::World& world, PrefabBuilder& builder) {
  const std::string settingsFile = "settings.json";
  const auto settingsText = world.content().Read(settingsFile);
  if (!settingsText)
    throw std::runtime_error(world.content().Describe() + ": " + settingsFile + " is missing");
  nlohmann::json settings = nlohmann::json::parse(*settingsText, nullptr, false);
  if (settings.is_discarded() || !settings.is_object())
    throw std::runtime_error(settingsFile + ": must be an object of component types");
  for (const auto& [type, values] : settings.items()) {
    if (!values.is_object())
      throw std::runtime_error(settingsFile + ": \"" + type + "\" must be an object of settings");
    if (!builder.Has(type))
      throw std::runtime_error(settingsFile + ": \"" + type + "\" is no component type");
  }
  builder.SetDefaults(std::move(settings), settingsFile);
}

// The logo's objects, built asleep in `logoWorld` from the scene's own logo file, speaking the
// language the game starts in; false (logged where it is more than a missing file) when they
// cannot be.
bool BuildLogo(engine::World& world, engine::World& logoWorld) {
  // A logo file that is missing or broken is the scene's build to report.
  const auto text = world.content().Read(kLogoFile);
  if (!text) return false;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  logoWorld.SetPlatform(&world.platform());
  logoWorld.SetContent(world.content());
  try {
    PrefabBuilder builder = GameBuilder();
    builder.ShareLoadedContent();
    SetDefaultSettings(world, builder);
    const StartTexts texts = ReadStartTexts(world);
    logoWorld.BuildAsleep([&] {
      engine::GameObject& logo = builder.Build(logoWorld, doc, kLogoFile, nullptr, false);
      SpeakStartTexts(logo, texts);
    });
  } catch (const std::exception& e) {
    world.log().Write(std::string("the logo could not be shown before the scene: ") + e.what());
    return false;
  }
  return true;
}

// The logo as the window will show it, drawn in memory while the scene is built and the video
// system connects to the display, so that the window only copies it in once it opens.
struct LogoAhead {
  engine::FramePixels drawn;              // drawn here
  std::span<const std::uint32_t> pixels;  // the picture to show: drawn here or offered
  bool tried = false;
};

void DrawLogoAhead(engine::World& world, const engine::RenderSystem& render, LogoAhead& ahead) {
  ahead.tried = true;
  // A logo drawn by the start's helper process, when there is one, else here.
  ahead.pixels = engine::RenderSystem::TakeOfferedFirstPicture();
  if (!ahead.pixels.empty()) return;
  if (DrawLogo(world, ahead.drawn, render.SortingLayers())) ahead.pixels = ahead.drawn.argb;
}

// Shows the logo drawn ahead in the window, opening it (and waiting for the display when it is
// not ready yet); a window of another size than the logical screen's draws it at its own size.
void ShowLogoAhead(engine::World& world, engine::RenderSystem& render, const LogoAhead& ahead) {
  if (!ahead.pixels.empty() && render.ShowPicture(ahead.pixels, engine::RenderSystem::kLogicalWidth,
                                                  engine::RenderSystem::kLogicalHeight))
    return;
  ShowLogo(world);
}

// At the first start the window opens as soon as the display is ready, mid-build, to show the
// logo, drawn ahead in memory as soon as the fonts are looked up; a window open already shows
// the last scene until the new one is up.
void ShowLogoWhenReady(engine::World& world, LogoAhead& ahead) {
  auto* render = world.GetSystem<engine::RenderSystem>();
  if (!render || !render->WindowPending() || !world.HasPlatform()) return;
  if (render->ReadyToShow()) {
    if (!ahead.tried && engine::RenderSystem::FirstPictureOffered())
      DrawLogoAhead(world, *render, ahead);
    ShowLogoAhead(world, *render, ahead);
  } else if (!ahead.tried && engine::FontLibrary::EarlyLookUpDone()) {
    DrawLogoAhead(world, *render, ahead);
  }
}

// Once the scene is built, a window still to open shows the logo before the scene wakes and
// draws its first frame, as soon as the display is ready.
void ShowLogoOnceBuilt(engine::World& world, LogoAhead& ahead) {
  auto* render = world.GetSystem<engine::RenderSystem>();
  if (!render || !render->WindowPending() || !world.HasPlatform()) return;
  if (!ahead.tried && (!render->ReadyToShow() || engine::RenderSystem::FirstPictureOffered()))
    DrawLogoAhead(world, *render, ahead);
  ShowLogoAhead(world, *render, ahead);
}

nlohmann::json ReadSceneFile(engine::World& world) {
  const auto text = world.content().Read(kSceneFile);
  if (!text)
    throw std::runtime_error(world.content().Describe() + ": " + kSceneFile + " is missing");
  nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
  if (scene.is_discarded() || !scene.is_object())
    throw std::runtime_error(std::string(kSceneFile) + ": not a JSON object");
  return scene;
}

// The physics layers and which of them meet; objects name their layer by these names.
void LoadPhysicsLayers(engine::World& world, const nlohmann::json& scene, PrefabBuilder& builder) {
  auto* physics = world.GetSystem<engine::PhysicsWorld>();
  const std::string layersFile = scene.value("physics", std::string("physics_layers.json"));
  const auto layerText = world.content().Read(layersFile);
  if (!layerText)
    throw std::runtime_error(std::string(kSceneFile) + ": the layer file \"" + layersFile +
                             "\" is missing");
  std::string error;
  if (!physics->LoadLayerMatrix(*layerText, error))
    throw std::runtime_error(layersFile + ": " + error);
  std::map<std::string, int, std::less<>> layers;
  for (int i = 0; i < engine::LayerMatrix::kLayerCount; ++i) {
    const std::string& name = physics->layers().LayerName(i);
    if (!name.empty()) layers[name] = i;
  }
  builder.SetLayers(layers);
}

// The drawing order of the named sorting layers, bottom first.
std::vector<std::string> SortingLayersOf(const nlohmann::json& scene) {
  std::vector<std::string> sorting;
  if (const auto it = scene.find("sortingLayers"); it != scene.end() && it->is_array()) {
    for (const auto& name : *it) {
      if (!name.is_string())
        throw std::runtime_error(std::string(kSceneFile) + ": \"sortingLayers\" must list names");
      sorting.push_back(name.get<std::string>());
    }
  }
  return sorting;
}

void LoadSortingLayers(engine::World& world, const nlohmann::json& scene) {
  auto* render = world.GetSystem<engine::RenderSystem>();
  if (render) render->SetSortingLayers(SortingLayersOf(scene));
}

// The files listed under `key`, none when the key is absent.
std::vector<std::string> FileList(const nlohmann::json& scene, const char* key) {
  std::vector<std::string> out;
  const auto it = scene.find(key);
  if (it == scene.end()) return out;
  if (!it->is_array())
    throw std::runtime_error(std::string(kSceneFile) + ": \"" + key + "\" must list files");
  for (const auto& f : *it) {
    if (!f.is_string())
      throw std::runtime_error(std::string(kSceneFile) + ": \"" + key + "\" must list files");
    out.push_back(f.get<std::string>());
  }
  return out;
}

// A file as parsed, with the animator controllers read beside it handed to the builder.
SceneFileParser::Parsed TakeFile(SceneFileParser& parser, std::size_t index,
                                 PrefabBuilder& builder) {
  SceneFileParser::Parsed parsed = parser.Take(index);
  for (const auto& [path, controller] : parsed.controllers)
    builder.ShareLoaded(path, controller);
  return parsed;
}

// A template file holds one template or a list of them (monsters.json, effects.json).
void BuildTemplates(engine::World& world, PrefabBuilder& builder, SceneFileParser& parser,
                    const std::vector<std::string>& files, std::size_t count, LogoAhead& logo) {
  for (std::size_t next = 0; next < count; ++next) {
    ShowLogoWhenReady(world, logo);
    const std::string& file = files[next];
    const auto parsed = TakeFile(parser, next, builder);
    if (!parsed.found)
      throw std::runtime_error(std::string(kSceneFile) + ": the template file \"" + file +
                               "\" is missing");
    const nlohmann::json& doc = parsed.doc;
    if (doc.is_discarded()) throw std::runtime_error(file + ": not valid JSON");
    if (doc.is_array()) {
      for (const auto& one : doc)
        builder.Build(world, one, file, nullptr, true);
    } else {
      builder.Build(world, doc, file, nullptr, true);
    }
  }
}

// The scene's own objects, from `first` on. They may name each other across files: the
// references are resolved once all are built.
void BuildObjects(engine::World& world, PrefabBuilder& builder, SceneFileParser& parser,
                  const std::vector<std::string>& files, std::size_t first, LogoAhead& logo) {
  PrefabBuilder::Deferred deferred;
  for (std::size_t next = first; next < files.size(); ++next) {
    ShowLogoWhenReady(world, logo);
    const std::string& file = files[next];
    const auto parsed = TakeFile(parser, next, builder);
    if (!parsed.found)
      throw std::runtime_error(std::string(kSceneFile) + ": the object file \"" + file +
                               "\" is missing");
    // A file may hang its objects under an object built before it ("parent": "Canvas").
    const nlohmann::json& doc = parsed.doc;
    if (doc.is_discarded()) throw std::runtime_error(file + ": not valid JSON");
    engine::GameObject* parent = nullptr;
    if (const auto p = doc.find("parent"); p != doc.end()) {
      if (!p->is_string() || !(parent = world.Find(p->get<std::string>())))
        throw std::runtime_error(file + ": \"parent\" names no object built before this file");
    }
    builder.Build(world, doc, file, parent, false, &deferred);
  }
  PrefabBuilder::Resolve(world, deferred);
}

// The battle scene, composed from content: the layer names, the templates (monsters, effects),
// then the scene's own objects.
void BuildBattleScene(engine::World& world, const PrefabBuilder& base) {
  LogoAhead logo;
  // A logo drawn elsewhere shows as soon as the display is ready, before anything is read.
  if (engine::RenderSystem::FirstPictureOffered()) ShowLogoWhenReady(world, logo);
  PrefabBuilder builder = base;
  builder.ShareLoadedContent();
  const nlohmann::json scene = ReadSceneFile(world);
  LoadPhysicsLayers(world, scene, builder);
  SetDefaultSettings(world, builder);
  LoadSortingLayers(world, scene);

  const std::vector<std::string> templates = FileList(scene, "templates");
  std::vector<std::string> all = templates;
  for (std::string& file : FileList(scene, "objects"))
    all.push_back(std::move(file));
  // One parser for every file, so that it can read ahead of the building.
  SceneFileParser parser(world.content(), all);
  BuildTemplates(world, builder, parser, all, templates.size(), logo);
  BuildObjects(world, builder, parser, all, templates.size(), logo);
  AddBattleFigures(world);
  AddLookFigures(world);
  AddReportFigures(world);
  ShowLogoOnceBuilt(world, logo);
}

}  // namespace

void InstallGame(engine::World& world) {
  if (!world.GetSystem<engine::PhysicsWorld>()) world.AddSystem<engine::PhysicsWorld>();
  world.RegisterScene(
      "varlan", [builder = GameBuilder()](engine::World& w) { BuildBattleScene(w, builder); });
}

void ShowLogo(engine::World& world) {
  auto* render = world.GetSystem<engine::RenderSystem>();
  if (!render || !world.HasPlatform()) return;
  // A world of its own, so that the scene being built is left as it is.
  engine::World logoWorld;
  if (!BuildLogo(world, logoWorld)) return;
  // A window that cannot open stops the start, as it would once the scene is built.
  render->ShowNow(logoWorld);
}

std::vector<std::string> SceneSortingLayers(engine::World& world) {
  return SortingLayersOf(ReadSceneFile(world));
}

bool DrawLogo(engine::World& world, engine::FramePixels& out,
              const std::vector<std::string>& sortingLayers) {
  if (!world.HasPlatform()) return false;
  engine::World logoWorld;
  if (!BuildLogo(world, logoWorld)) return false;
  engine::RenderSystem& own = engine::AddRenderSystem(logoWorld, {});
  own.SetSortingLayers(sortingLayers);
  own.ShowNow(logoWorld);
  std::string error;
  if (own.ReadFrame(out, error)) return true;
  world.log().Write("the logo could not be drawn ahead: " + error);
  return false;
}

}  // namespace game

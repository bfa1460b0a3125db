#include "game/scene/SceneFileParser.h"

#include <algorithm>
#include <system_error>

namespace game {

namespace {

// A few workers keep ahead of the builder; more would only wait for it.
constexpr unsigned kMaxWorkers = 3;

}  // namespace

SceneFileParser::SceneFileParser(const engine::ContentSource& content,
                                 std::vector<std::string> files)
    : content_(content), files_(std::move(files)), promises_(files_.size()) {
  for (auto& p : promises_)
    futures_.push_back(p.get_future());
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto count = std::min<std::size_t>({kMaxWorkers, cores, files_.size()});
  for (std::size_t i = 0; i < count; ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those started, or Take, do the work
    }
  }
}

SceneFileParser::~SceneFileParser() {
  stop_ = true;
  for (auto& w : workers_)
    w.join();
}

void SceneFileParser::Work() {
  for (std::size_t i = next_++; i < files_.size() && !stop_; i = next_++) {
    try {
      Parsed parsed;
      if (auto text = content_.Read(files_[i])) {
        parsed.found = true;
        parsed.doc = nlohmann::json::parse(*text, nullptr, false);
        ReadControllers(parsed);
      }
      promises_[i].set_value(std::move(parsed));
    } catch (...) {
      promises_[i].set_exception(std::current_exception());
    }
  }
}

namespace {

// The controller paths that the file's animators give as plain text (not a repeat's marker).
void ControllersIn(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    const auto type = node.find("type");
    const auto controller = node.find("controller");
    if (type != node.end() && *type == "Animator" && controller != node.end() &&
        controller->is_string())
      out.push_back(controller->get<std::string>());
    for (const auto& [key, value] : node.items())
      if (value.is_structured()) ControllersIn(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node)
      if (value.is_structured()) ControllersIn(value, out);
  }
}

}  // namespace

void SceneFileParser::ReadControllers(Parsed& parsed) {
  if (parsed.doc.is_discarded()) return;
  std::vector<std::string> paths;
  ControllersIn(parsed.doc, paths);
  for (const std::string& path : paths) {
    {
      const std::lock_guard lock(claimedMutex_);
      if (!claimed_.insert(path).second) continue;
    }
    try {
      parsed.controllers.emplace_back(path, engine::LoadAnimatorController(content_, path));
    } catch (const std::exception&) {
      // The builder reads it again and reports it with the object that names it.
    }
  }
}

SceneFileParser::Parsed SceneFileParser::Take(std::size_t index) {
  if (workers_.empty()) Work();
  return futures_[index].get();
}

}  // namespace game

#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Content.h"

namespace game {

// Reads and parses a scene's files on worker threads, in the order given, while the scene is
// built from the ones before: parsing is the larger half of a scene's start and needs nothing
// of the world. What a file holds is handed out as it was read; the builder checks it.
class SceneFileParser {
 public:
  struct Parsed {
    bool found = false;  // the content holds the file
    nlohmann::json doc;  // discarded when the text is not valid JSON
    // The animator controllers its animators name, read beside it when no other file's worker
    // read them first; one that does not read is left for the builder, which names the entry.
    std::vector<std::pair<std::string, std::shared_ptr<const engine::AnimatorController>>>
        controllers;
  };

  SceneFileParser(const engine::ContentSource& content, std::vector<std::string> files);
  // Waits for the files being parsed; those not begun yet are skipped.
  ~SceneFileParser();
  SceneFileParser(const SceneFileParser&) = delete;
  SceneFileParser& operator=(const SceneFileParser&) = delete;

  // File `index` of the list, waiting until it is parsed. Each is taken once.
  Parsed Take(std::size_t index);

 private:
  void Work();
  void ReadControllers(Parsed& parsed);

  const engine::ContentSource& content_;
  std::vector<std::string> files_;
  std::vector<std::promise<Parsed>> promises_;
  std::vector<std::future<Parsed>> futures_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
  std::mutex claimedMutex_;
  std::set<std::string> claimed_;  // controllers a worker has read or is reading
};

}  // namespace game

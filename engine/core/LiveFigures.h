#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"

namespace engine {

// Figures that components contribute to the state dump of a headless run. Each contribution is
// kept while its owner lives and is asked for its value only when a dump is written.
class LiveFigures {
 public:
  using Writer = std::function<void(nlohmann::ordered_json& out)>;

  void Add(Object& owner, std::string key, Writer writer);
  // Every live contribution, by key, in the order they were added. A key given twice keeps
  // the latest owner's value.
  nlohmann::ordered_json Collect() const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Handle<Object> owner;
    std::string key;
    Writer writer;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

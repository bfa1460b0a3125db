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
  // When an owning component's figures can be read: most read what its Start sets up (and what
  // the components it names set up in theirs); some only what its own Awake did.
  enum class Readable { kAfterStart, kOnceAwake };

  void Add(Object& owner, std::string key, Writer writer,
           Readable readable = Readable::kAfterStart);
  // Every live contribution, by key, in the order they were added. A key given twice keeps
  // the latest owner's value. A component waiting for its Start (shown, enabled, not started:
  // at 0 s, or in the frame a scene is loaded) contributes nothing unless readable once awake.
  nlohmann::ordered_json Collect() const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Handle<Object> owner;
    std::string key;
    Writer writer;
    Readable readable = Readable::kAfterStart;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

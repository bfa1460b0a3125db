/*
 * Keeps named JSON writers alongside handles to their owners, dropping entries of dead owners
 * whenever one is added and calling the rest when a dump is collected.
 */
#include "engine/core/LiveFigures.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {

void LiveFigures::Add(Object& owner, std::string key, Writer writer, Readable readable) {
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  entries_.push_back({Handle<Object>(&owner), std::move(key), std::move(writer), readable});
}

nlohmann::ordered_json LiveFigures::Collect() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const Entry& e : entries_) {
    if (!e.owner) continue;
    // An owner that is no Component fails the cast and is read at any time.
    const auto* c = dynamic_cast<const Component*>(e.owner.get());
    if (c && e.readable == Readable::kAfterStart && !c->started() && c->isActiveAndEnabled())
      continue;
    nlohmann::ordered_json value;
    e.writer(value);
    out[e.key] = std::move(value);
  }
  return out;
}

}  // namespace engine

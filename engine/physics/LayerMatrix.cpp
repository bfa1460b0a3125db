/*
 * Keeps one 32-bit mask per layer, where a set bit means the two layers meet, and fills masks and
 * names from JSON. Load builds a separate matrix, names first because the ignore list refers to
 * them, and assigns it only after the last check. Fixtures already in the simulation are
 * refiltered by PhysicsWorld after a change.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

// Writes both directions so that Collide gives the same answer in either order: parting layers 1
// and 3 clears bit 3 of mask 1 and bit 1 of mask 3.
void LayerMatrix::SetCollision(int a, int b, bool collide) {
  // Also guards the shifts below, which are undefined for a negative count or one of 32 and up.
  if (!InRange(a) || !InRange(b)) return;
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (collide) {
    masks_[a] |= bitB;
    masks_[b] |= bitA;
  } else {
    masks_[a] &= ~bitB;
    masks_[b] &= ~bitA;
  }
}

int LayerMatrix::LayerIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

const std::string& LayerMatrix::LayerName(int layer) const {
  // Static, because the returned reference must outlive the call.
  static const std::string kNone;
  return InRange(layer) ? names_[layer] : kNone;
}

bool LayerMatrix::Load(std::string_view json, std::string& error) {
  // The last argument turns exceptions off; bad text yields a discarded value instead.
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "the layer matrix must be a JSON object";
    return false;
  }
  // A misspelt member fails here rather than being silently ignored.
  for (const auto& [key, value] : doc.items()) {
    if (key != "layers" && key != "ignore") {
      error = "unknown member " + Quote(key);
      return false;
    }
  }

  LayerMatrix loaded;
  const auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) {
    error = "\"layers\" must be an array of layer names";
    return false;
  }
  if (layers->size() > kLayerCount) {
    error = "\"layers\" names " + std::to_string(layers->size()) + " layers, at most " +
            std::to_string(kLayerCount) + " exist";
    return false;
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Json& name = (*layers)[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      error = where + " must be a non-empty string";
      return false;
    }
    const std::string& text = name.get_ref<const std::string&>();
    // Only the names before this one are filled in yet, so a hit means a duplicate.
    if (loaded.LayerIndex(text) >= 0) {
      error = where + ": layer " + Quote(text) + " is named twice";
      return false;
    }
    loaded.names_[i] = text;
  }

  const auto ignore = doc.find("ignore");
  if (ignore != doc.end()) {
    if (!ignore->is_array()) {
      error = "\"ignore\" must be an array of layer pairs";
      return false;
    }
    for (std::size_t i = 0; i < ignore->size(); ++i) {
      const Json& pair = (*ignore)[i];
      const std::string where = "ignore[" + std::to_string(i) + "]";
      // The size is checked before the elements are indexed.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        error = where + " must be a pair of layer names";
        return false;
      }
      int ends[2] = {-1, -1};
      for (int e = 0; e < 2; ++e) {
        const std::string& text = pair[e].get_ref<const std::string&>();
        ends[e] = loaded.LayerIndex(text);
        if (ends[e] < 0) {
          error = where + ": unknown layer " + Quote(text);
          return false;
        }
      }
      // A layer may be paired with itself: for layer 2 this clears bit 2 of its own mask, leaving
      // 0xfffffffb.
      loaded.SetCollision(ends[0], ends[1], false);
    }
  }
  *this = loaded;
  return true;
}

}  // namespace engine

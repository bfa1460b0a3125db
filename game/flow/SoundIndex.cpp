/*
 * Reads the sound index from JSON text into a table of paths, one per numbered clip plus optional
 * music. The first fault found ends the reading and is returned as text.
 */
#include "game/flow/SoundIndex.h"

#include <nlohmann/json.hpp>

namespace game {

std::string ParseSoundIndex(std::string_view text, SoundIndex& out) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  const auto sounds = doc.is_object() ? doc.find("sounds") : doc.end();
  if (!doc.is_object() || sounds == doc.end() || !sounds->is_object())
    return "needs an object with the object \"sounds\"";
  // The table is built aside and moved out at the end, so on a problem the caller's index stays as
  // it was.
  SoundIndex index;
  for (std::size_t i = 0; i < SoundIndex::kClipCount; ++i) {
    const std::string key = std::to_string(i);
    const auto clip = sounds->find(key);
    if (clip == sounds->end() || !clip->is_string() || clip->get<std::string>().empty())
      return "\"sounds\" must name clip \"" + key + "\" by its path";
    index.efclip[i] = clip->get<std::string>();
  }
  // Music may be left out or be an empty string; either leaves the scene without music.
  if (const auto music = sounds->find("music"); music != sounds->end()) {
    if (!music->is_string()) return "\"music\" must be a path";
    index.music = music->get<std::string>();
  }
  out = std::move(index);
  return "";
}

}  // namespace game

/*
 * Finds the save record in use and reads or writes volumes in it. The pointer leads into the
 * CurrentInfo component that owns the record, so it must not outlive that component.
 */
#include "game/flow/LiveRecord.h"

#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

SaveData* LiveRecord(engine::World& world) {
  if (gameManger::instance && gameManger::instance->saveInfo)
    return &gameManger::instance->saveInfo->data;
  CurrentInfo* info = world.FindObjectOfType<CurrentInfo>();
  return info ? &info->data : nullptr;
}

float SavedVolume(const SaveData& record, std::size_t index) {
  return index < record.soundVolum.size() ? record.soundVolum[index] : 1.0f;
}

void SaveVolume(SaveData& record, std::size_t index, float volume) {
  // Storing 0.4 at index 1 of an empty list gives {1.0, 0.4}.
  if (record.soundVolum.size() <= index) record.soundVolum.resize(index + 1, 1.0f);
  record.soundVolum[index] = volume;
}

}  // namespace game

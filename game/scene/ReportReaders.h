#pragma once

#include "engine/core/World.h"
#include "game/scene/Prefab.h"

namespace game {

// Readers of the day's report: the recorder, the report panel and the statistics page.
void RegisterReportReaders(PrefabBuilder& builder);

// Adds the report of the day running (`report`) and of the last day that ended (`lastReport`)
// to the state dump.
void AddReportFigures(engine::World& world);

}  // namespace game

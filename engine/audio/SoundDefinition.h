#pragma once

#include <variant>

#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundPatch.h"

namespace engine {

// What a sound file of the content describes: a short sound or a looping tune.
using SoundDefinition = std::variant<SoundPatch, MusicScore>;

}  // namespace engine

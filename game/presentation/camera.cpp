#include "game/presentation/camera.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

void camera::Start() {
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
  if (eventManger::instance)
    eventManger::instance->skillClick.Add(this,
                                          [this](const std::string& name) { SkillClick(name); });
}

void camera::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(anim);
}

void camera::SkillClick(const std::string& skillName) {
  if (skillName == "varlanSkill02") StartRoutine("CameraShake", CameraShake());
}

// The wait lets the knight's leap come down first. A shop panel open over the battle keeps the
// view still, so its cards do not shake.
engine::Routine camera::CameraShake() {
  co_await engine::WaitSeconds{0.3f};
  if (gameManger::instance && gameManger::instance->storeOnOff) co_return;
  if (anim) anim->SetTrigger("camera");
}

}  // namespace game

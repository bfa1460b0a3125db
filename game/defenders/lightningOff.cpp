/*
 * Disables the bound collider once this trigger meets an object tagged "door"; nothing here
 * enables it again.
 */
#include "game/defenders/lightningOff.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void lightningOff::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("door") && colOff) colOff->SetEnabled(false);
}

}  // namespace game

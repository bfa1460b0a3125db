/*
 * Registers the readers for physics bodies and collider shapes, and is the one call that brings in
 * the drawing and interface readers as well. A collider reader sets its own shape first and then
 * passes the component to a shared helper for the settings common to the shapes. Words such as
 * body types are matched exactly, and an unknown one goes to Context::Fail.
 */
#include "game/scene/EngineReaders.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/common/WorldBar.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

// Takes the base class, so box, circle and capsule accept the same three keys. By default a
// collider is solid, centred on its object and enabled.
void ReadCollider(engine::Collider2D& collider, const json& s, Context& c) {
  collider.SetIsTrigger(c.Bool(s, "isTrigger", false));
  collider.SetOffset(c.Vector(s, "offset", {}));
  collider.SetEnabled(c.Bool(s, "enabled", true));
}

// A negative width or height would be taken as its mirror image without a word.
engine::Vec2 Size(Context& c, const json& s, std::string_view key, engine::Vec2 fallback) {
  const engine::Vec2 size = c.Vector(s, key, fallback);
  // Zero passes, and one negative side is enough to fail. The key is a string_view, so it is
  // copied into a string to build the message.
  if (size.x < 0.0f || size.y < 0.0f) c.Fail("\"" + std::string(key) + "\" must not be negative");
  return size;
}

void RegisterPhysics(PrefabBuilder& b) {
  b.Register("Rigidbody2D", [](engine::GameObject& o, const json& s, Context& c) {
    const std::string type = c.String(s, "bodyType", "dynamic");
    // The type is settled before the body exists because AddComponent passes it to the
    // constructor. An unknown word therefore fails before a body is added.
    engine::RigidbodyType2D kind = engine::RigidbodyType2D::kDynamic;
    if (type == "kinematic") {
      kind = engine::RigidbodyType2D::kKinematic;
    } else if (type == "static") {
      kind = engine::RigidbodyType2D::kStatic;
    } else if (type != "dynamic") {
      c.Fail("\"bodyType\" must be dynamic, kinematic or static, not \"" + type + "\"");
    }
    auto& body = o.AddComponent<engine::Rigidbody2D>(kind);
    body.SetGravityScale(c.Float(s, "gravityScale", 1.0f));
    // Rotation is frozen unless the file says otherwise, so a body meant to tumble needs
    // "freezeRotation": false.
    body.SetFreezeRotation(c.Bool(s, "freezeRotation", true));
    body.SetSimulated(c.Bool(s, "simulated", true));
    const std::string detection = c.String(s, "collisionDetection", "discrete");
    if (detection == "continuous") {
      // The setter is called for continuous alone; discrete leaves the body as it was created.
      body.SetCollisionDetection(engine::CollisionDetectionMode2D::kContinuous);
    } else if (detection != "discrete") {
      c.Fail("\"collisionDetection\" must be discrete or continuous, not \"" + detection + "\"");
    }
  });
  b.Register("BoxCollider2D", [](engine::GameObject& o, const json& s, Context& c) {
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(Size(c, s, "size", {1, 1}));
    ReadCollider(box, s, c);
  });
  b.Register("CircleCollider2D", [](engine::GameObject& o, const json& s, Context& c) {
    auto& circle = o.AddComponent<engine::CircleCollider2D>();
    // A radius of 0.5 gives a circle 1 unit across, matching the default 1 x 1 box.
    const float radius = c.Float(s, "radius", 0.5f);
    if (radius < 0.0f) c.Fail("\"radius\" must not be negative");
    circle.SetRadius(radius);
    ReadCollider(circle, s, c);
  });
  b.Register("CapsuleCollider2D", [](engine::GameObject& o, const json& s, Context& c) {
    auto& capsule = o.AddComponent<engine::CapsuleCollider2D>();
    // The default is half a unit wide and one high, which suits the default vertical direction. A
    // horizontal capsule usually needs its own "size", as the sides are not swapped.
    capsule.SetSize(Size(c, s, "size", {0.5f, 1}));
    const std::string direction = c.String(s, "direction", "vertical");
    // Checked beforehand so that the choice below can take whatever is not vertical as horizontal.
    if (direction != "vertical" && direction != "horizontal")
      c.Fail("\"direction\" must be vertical or horizontal");
    capsule.SetDirection(direction == "vertical" ? engine::CapsuleDirection2D::kVertical
                                                 : engine::CapsuleDirection2D::kHorizontal);
    ReadCollider(capsule, s, c);
  });
}

}  // namespace

// The three groups register different type names, so none replaces another's reader.
void RegisterEngineReaders(PrefabBuilder& builder) {
  RegisterPhysics(builder);
  RegisterDrawingReaders(builder);
  RegisterInterfaceReaders(builder);
}

}  // namespace game

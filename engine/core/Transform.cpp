/*
 * Converts positions, rotations and scales between local and world space by recursing through the
 * parent chain, with nothing cached, so each call costs one visit per ancestor. Going up, each
 * level scales, then rotates, then moves the point; going down, the outermost parent is undone
 * first and the three steps run backwards. World setters turn their value into the parent's space
 * and store it through the local setters, which also raise the version.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = Rotate(p, localRotation_) + localPosition_;
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Transform* up = parent();
  Vec2 p = up ? up->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  // A zero scale cannot be undone, so that axis yields 0 instead of a division by zero.
  return {localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f,
          localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f};
}

Vec2 Transform::Position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 p) {
  const Transform* up = parent();
  SetLocalPosition(up ? up->InverseTransformPoint(p) : p);
}

float Transform::Rotation() const {
  const Transform* up = parent();
  return up ? up->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  const Transform* up = parent();
  // Under parents turned 30 degrees in total, asking for 90 stores 60.
  SetLocalRotation(up ? degrees - up->Rotation() : degrees);
}

Vec2 Transform::LossyScale() const {
  const Transform* up = parent();
  if (!up) return localScale_;
  const Vec2 s = up->LossyScale();
  return {s.x * localScale_.x, s.y * localScale_.y};
}

std::uint64_t Transform::Version() const {
  const Transform* up = parent();
  return up ? version_ + up->Version() : version_;
}

}  // namespace engine

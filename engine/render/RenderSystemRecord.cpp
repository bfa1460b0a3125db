#include "engine/render/RenderSystem.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"

// The render system's record of a frame, and what it asks for ahead of drawing: the pictures of
// the frame, then those hidden under a cover, a step a frame, for when the cover goes.

namespace engine {

// The steps are recorded from the last down to the first that covers the whole view with opaque
// pixels: nothing under it shows, so nothing under it is laid out or asked for. The pictures of
// what it hides are asked for afterwards, a step a frame (LookAhead), for when it goes.
RenderSystem::Recorded RenderSystem::Record(const Frame& frame, bool prefetch) {
  Recorded out;
  const PixelBox view = ViewBox();
  std::vector<FrameDigest> parts(frame.steps.size());
  std::vector<Painter::Wanted> wanted(parts.size());
  for (std::size_t i = parts.size(); i-- > 0;) {
    Painter recorder = MakePainter();
    recorder.RecordInto(parts[i], prefetch);
    Compose(recorder, frame, i, i + 1);
    wanted[i] = recorder.TakeWanted();
    if (parts[i].Covers(view)) {
      out.first = i;
      break;
    }
  }
  Painter::Wanted all;
  for (std::size_t i = out.first; i < parts.size(); ++i) {
    const std::size_t offset = out.record.calls().size();
    for (auto& [call, picture] : wanted[i])
      all.emplace_back(call + offset, std::move(picture));
    out.record.Append(parts[i]);
  }
  out.record.HideCovered(OutputBox());
  Painter::Prefetch(*pictures_, all, out.record);
  if (out.first > 0) LookAhead(frame, out.first);
  return out;
}

void RenderSystem::LookAhead(const Frame& frame, std::size_t first) {
  if (!coveredBefore_ || lookAheadFirst_ != first) {
    // A new cover: the frame that shows it first does nothing more. Objects shown or hidden
    // under it later are asked for when it goes.
    lookAheadFirst_ = first;
    lookAheadNext_ = first;
    hiddenAskedFor_ = false;
    return;
  }
  if (lookAheadNext_ == 0) {
    if (!hiddenAskedFor_) AskForHiddenSprites(frame);
    hiddenAskedFor_ = true;
    return;
  }
  --lookAheadNext_;
  FrameDigest unused;
  Painter recorder = MakePainter();
  recorder.RecordInto(unused, true);
  recorder.WarmGlyphs();
  Compose(recorder, frame, lookAheadNext_, lookAheadNext_ + 1);
  Painter::Prefetch(*pictures_, recorder.TakeWanted(), unused);
}

// The world's sprites that are hidden now (the rain of a rainy day, say) and the pictures their
// animations show, as they would be drawn once shown where they stand: asked for while a cover
// (the logo) hides everything, so that the frame that first shows them does not wait for them.
void RenderSystem::AskForHiddenSprites(const Frame& frame) {
  if (!frame.camera) return;
  FrameDigest unused;
  Painter recorder = MakePainter();
  recorder.RecordInto(unused, true);
  std::vector<const GameObject*> stack;
  for (const auto& root : world_.roots())
    stack.push_back(root.get());
  while (!stack.empty()) {
    const GameObject& object = *stack.back();
    stack.pop_back();
    if (!object.IsAlive()) continue;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
      stack.push_back(&object.Child(i));
    if (object.activeInHierarchy()) continue;
    for (const auto& c : object.components()) {
      if (!c->IsAlive()) continue;
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
        DrawSprite(recorder, *frame.camera, *sprite);
      } else if (const auto* animator = dynamic_cast<const Animator*>(c.get())) {
        AskForAnimatedSprites(recorder, *frame.camera, object, *animator);
      }
    }
  }
  Painter::Prefetch(*pictures_, recorder.TakeWanted(), unused);
}

void RenderSystem::AskForAnimatedSprites(Painter& recorder, const Camera& camera,
                                         const GameObject& object, const Animator& animator) {
  const AnimatorController* controller = animator.controller();
  if (!controller) return;
  for (const AnimatorState& state : controller->states) {
    if (!state.clip) continue;
    for (const AnimationCurve& curve : state.clip->curves) {
      if (curve.property != CurveProperty::kSprite) continue;
      const GameObject* part = curve.path.empty() ? &object : object.Find(curve.path);
      const auto* shown = part ? part->GetComponent<SpriteRenderer>() : nullptr;
      if (!shown) continue;
      // Drawn as the part stands, with each picture the curve gives it.
      for (const Keyframe& key : curve.keys)
        DrawSpriteAs(recorder, camera, *shown, key.sprite);
    }
  }
}

}  // namespace engine

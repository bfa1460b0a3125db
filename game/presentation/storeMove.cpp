#include "game/presentation/storeMove.h"

#include "engine/core/ReferenceMap.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Lower and upper edges above their anchors; the left and right edges stay on theirs.
void Edges(engine::RectTransform* rect, float lower, float upper) {
  if (!rect) return;
  rect->SetOffsetMin({0.0f, lower});
  rect->SetOffsetMax({0.0f, upper});
}

}  // namespace

void storeMove::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(rect);
}

void storeMove::StoreTop() {
  Edges(rect.get(), 62.495f, 240.905f);
}

void storeMove::StoreBottom() {
  Edges(rect.get(), -241.205f, -62.795f);
}

bool storeMove::AtTop() const {
  return rect && rect->offsetMin().y > 0.0f;
}

}  // namespace game

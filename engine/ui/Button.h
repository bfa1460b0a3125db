#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Behaviour<Button, Selectable> {
 public:
  UiEvent<> onClick;
  void AddListener(std::function<void()> call) { onClick.AddListener(std::move(call)); }

  // What a press does: runs the click handlers when interactable and shown. Returns whether
  // they ran.
  bool Click();
  void OnPointerClick() override { Click(); }
};

}  // namespace engine

#pragma once

namespace engine {

class Painter;

// Something drawn over the world in screen space, such as an interface canvas. The render
// system finds the active components that implement it and draws them after the world sprites,
// lower orders first.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int ScreenOrder() const { return 0; }
  virtual void DrawScreen(Painter& painter) = 0;
};

}  // namespace engine

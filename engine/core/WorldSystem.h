#pragma once

namespace engine {

// A part of the engine that the world drives each frame: physics steps after FixedUpdate,
// input is read before Update, drawing happens after LateUpdate.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // After every component's FixedUpdate of one fixed step.
  virtual void FixedStep() {}
  // Once per frame, after the fixed steps and before Update.
  virtual void ProcessInput() {}
  // Once per frame, after LateUpdate.
  virtual void Render() {}
  // Before the objects of the current scene are destroyed by a scene load.
  virtual void SceneUnloading() {}
  // A scene load has made the scene's objects and is about to wake them: a device that was
  // left to open late (so that the scene could be built meanwhile) opens here.
  virtual void SceneBuilt() {}
  // The app went to the background (true) or came back (false).
  virtual void ApplicationPause(bool /*paused*/) {}
};

}  // namespace engine

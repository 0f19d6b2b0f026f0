#pragma once
// A diagnostic behaviour that writes its engine messages to the debug log: the
// smoke scene is made of these, to show that a project loads and its frames run.

#include <string>

#include "platform/engine/core/mono_behaviour.h"

namespace runner {

class MessageLogger : public engine::MonoBehaviour {
 public:
  std::string label = "logger";
  int everyFrames = 60;               // an Update line every this many frames (0: none)
  float spinDegreesPerSecond = 0.0f;  // turns the object about its up axis

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int updates_ = 0;
};

// Registers MessageLogger for scene files.
void RegisterRunnerComponents();

}  // namespace runner

/*
 * Writes a debug log line for each engine callback, prefixed with the label, and registers the
 * type under the names that scene files use. Update also turns the object and reports its yaw
 * every so many frames.
 */
#include "main/runner/message_logger.h"

#include <cstdio>

#include "platform/engine/core/debug.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/transform.h"

namespace runner {

void MessageLogger::Awake() {
  engine::Debug::Log(label + ": Awake");
}
void MessageLogger::OnEnable() {
  engine::Debug::Log(label + ": OnEnable");
}
void MessageLogger::Start() {
  engine::Debug::Log(label + ": Start");
}

void MessageLogger::Update() {
  ++updates_;
  if (spinDegreesPerSecond != 0.0f)
    transform()->Rotate(0, spinDegreesPerSecond * engine::Time::deltaTime(), 0);
  // Counting starts at 1, so 60 logs updates 60, 120 and so on; the test for above zero comes
  // first because a remainder by zero is undefined. The yaw already includes this frame's turn.
  if (everyFrames > 0 && updates_ % everyFrames == 0) {
    char line[160];
    std::snprintf(line, sizeof line, "%s: Update #%d, yaw %.3f", label.c_str(), updates_,
                  static_cast<double>(transform()->eulerAngles().y));
    engine::Debug::Log(line);
  }
}

void MessageLogger::OnDisable() {
  engine::Debug::Log(label + ": OnDisable");
}
void MessageLogger::OnDestroy() {
  engine::Debug::Log(label + ": OnDestroy");
}

void RegisterRunnerComponents() {
  engine::ComponentRegistry::Instance()
      .Register<MessageLogger>("MessageLogger")
      .Field("label", &MessageLogger::label)
      .Field("everyFrames", &MessageLogger::everyFrames)
      .Field("spinDegreesPerSecond", &MessageLogger::spinDegreesPerSecond);
}

}  // namespace runner

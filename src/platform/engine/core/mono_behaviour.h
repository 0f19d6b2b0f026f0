#pragma once
// Behaviours with engine messages. A message not overridden does nothing.
//
// Lifecycle (see player.h for the frame):
//   Awake       when the object is created active (scene load, Instantiate,
//               AddComponent) or first activated; once.
//   OnEnable    after Awake and whenever the behaviour becomes active and enabled.
//   Start       before the behaviour's first Update, at the start of the frame
//               after it became active and enabled; once.
//   FixedUpdate, Update, OnGUI  each frame while active and enabled.
//   OnApplicationPause(paused)  on pause and resume, to behaviours of active objects.
//   OnDisable   when it stops being active and enabled, and before OnDestroy.
//   OnDestroy   once, when it or its object is destroyed (if Awake ran).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/coroutine.h"

namespace engine {

class MonoBehaviour : public Behaviour {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnGUI() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Starts a routine on this behaviour; its first step runs at once.
  Coroutine StartCoroutine(std::unique_ptr<IEnumerator> routine);
  // Starts a routine by the name registered with RegisterCoroutine; an unknown
  // name writes a warning to the debug log and starts nothing.
  Coroutine StartCoroutine(std::string_view methodName);
  void StopAllCoroutines();

  // Which per-frame messages the concrete type overrides, so the frame loop
  // walks only the behaviours that have something to do in each pass.
  enum MessageMask : unsigned { kUpdate = 1, kFixedUpdate = 2, kOnGUI = 4 };
  template <class T>
  static constexpr unsigned MessagesOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>)
      m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>) m |= kOnGUI;
    return m;
  }

  bool awakeCalled() const { return awoken_; }
  bool startCalled() const { return started_; }

  // Engine internals: lifecycle transitions, called by the engine only.
  void EngineAwake();
  void EngineEnable();
  void EngineDisable();
  void EngineStart();

 protected:
  // The behaviour's own table of routines that can be started by name.
  void RegisterCoroutine(std::string name, std::function<std::unique_ptr<IEnumerator>()> factory);
  void OnEnabledChanged() override;
  void OnEngineDestroy() override;

 private:
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable sent and not yet balanced by OnDisable
  std::vector<std::pair<std::string, std::function<std::unique_ptr<IEnumerator>()>>> namedRoutines_;
};

}  // namespace engine

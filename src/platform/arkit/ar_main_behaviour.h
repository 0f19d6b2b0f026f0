#pragma once
// The main AR behaviour: one per AR scene, on the AR camera object. It starts
// the kit, runs the tracking update every frame and tells its callbacks.
//
// Start (the engine's Start message), unless an initialisation error is
// pending: initialise the camera device with the back camera, start it,
// start the image tracker, then call the AR-started callbacks.
//
// Tracking update: a frame hook at FramePhase::BeforeUpdate, i.e. after the
// frame's input and before its Update pass. It runs while the kit has started,
// has no initialisation error, the application is not paused, the behaviour
// is active and enabled and the image tracker is active: it reads the tracking
// source for every trackable (handlers hear of changes here), then calls the
// trackables-updated callbacks.
//
// Application pause: the pause callbacks get true before the kit stops its
// camera and tracker; on resume the kit starts again what it stopped, then
// the callbacks get false.
//
// OnDestroy stops the tracker and the camera and deinitialises the camera, so
// the next scene's kit can start it again.
//
// Callbacks may name an owning engine object: once it is destroyed the
// callback is dropped. The Register(target, method) forms do that for
// behaviours; a Delegate registered without an owner must be unregistered
// before its target goes.

#include <type_traits>

#include "platform/arkit/trackable_behaviour.h"
#include "platform/engine/core/event.h"
#include "platform/engine/core/mono_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace arkit {

class ARMainBehaviour : public engine::MonoBehaviour {
 public:
  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // A callback registered after an error was reported is called at once with
  // the stored code.
  void RegisterInitErrorCallback(engine::Delegate<int> callback,
                                 engine::Ref<engine::Object> owner = nullptr);
  void UnregisterInitErrorCallback(const engine::Delegate<int>& callback);
  // A callback registered after the kit started is called at once.
  void RegisterARStartedCallback(engine::Delegate<> callback,
                                 engine::Ref<engine::Object> owner = nullptr);
  void UnregisterARStartedCallback(const engine::Delegate<>& callback);
  // true before the kit pauses camera and tracker; false after it resumed them.
  void RegisterOnPauseCallback(engine::Delegate<bool> callback,
                               engine::Ref<engine::Object> owner = nullptr);
  void UnregisterOnPauseCallback(const engine::Delegate<bool>& callback);
  // Each frame in which the running kit updated its tracking results, after the update.
  void RegisterTrackablesUpdatedCallback(engine::Delegate<> callback,
                                         engine::Ref<engine::Object> owner = nullptr);
  void UnregisterTrackablesUpdatedCallback(const engine::Delegate<>& callback);

  template <class T>
  void RegisterInitErrorCallback(T* target, void (T::*method)(int)) {
    RegisterInitErrorCallback(engine::Delegate<int>(target, method), OwnerOf(target));
  }
  template <class T>
  void RegisterARStartedCallback(T* target, void (T::*method)()) {
    RegisterARStartedCallback(engine::Delegate<>(target, method), OwnerOf(target));
  }
  template <class T>
  void RegisterOnPauseCallback(T* target, void (T::*method)(bool)) {
    RegisterOnPauseCallback(engine::Delegate<bool>(target, method), OwnerOf(target));
  }
  template <class T>
  void RegisterTrackablesUpdatedCallback(T* target, void (T::*method)()) {
    RegisterTrackablesUpdatedCallback(engine::Delegate<>(target, method), OwnerOf(target));
  }

  // The kit's initialisation result (the scenario event "init-error CODE").
  // A code other than 0 is stored: the kit does not start (or stops
  // tracking, when it had started) and later init-error callbacks get it at
  // registration. Every report, 0 too, is handed to the callbacks; a 0 does
  // not clear a stored error.
  void ReportInitError(int code);

  // The stored initialisation error, 0 when none.
  int initError() const { return initError_; }
  bool started() const { return started_; }
  bool paused() const { return paused_; }
  // Frames in which the tracking update ran.
  int trackingUpdates() const { return trackingUpdates_; }

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  std::string typeName() const override { return "ARMainBehaviour"; }

 private:
  template <class T>
  static engine::Ref<engine::Object> OwnerOf(T* target) {
    if constexpr (std::is_base_of_v<engine::Object, T>)
      return engine::Ref<engine::Object>(static_cast<engine::Object*>(target));
    else
      return nullptr;
  }
  void TrackingUpdate();

  engine::Event<int> initErrorCallbacks_;
  engine::Event<> startedCallbacks_;
  engine::Event<bool> pauseCallbacks_;
  engine::Event<> trackablesUpdatedCallbacks_;
  int initError_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool hooked_ = false;
  bool cameraStoppedByPause_ = false;
  bool trackerStoppedByPause_ = false;
  int trackingUpdates_ = 0;
  std::vector<engine::Ref<TrackableBehaviour>> targetsSnapshot_;  // reused each update
};

}  // namespace arkit

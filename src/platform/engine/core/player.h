#pragma once
// The headless player: owns the run's world, clock, input, screen, log and
// trace sink, and steps frames. One Player is current at a time; the engine's
// static services (Time, Input, Screen, Application, Debug) read it.
//
// One frame, in this order:
//   1. the scene load requested last frame (Application::LoadLevel), then the
//      FrameStart hooks (the scenario's events of the frame, audio)
//   2. Start for behaviours not yet started
//   3. fixed steps: FixedUpdate, as many as the frame time holds, at most
//      kMaxFixedStepsPerFrame (then the fixed clock skips ahead to the frame)
//   4. input for this frame (queued events applied)
//   5. the BeforeUpdate hooks (the AR kit's tracking update and callbacks)
//   6. Update
//   7. coroutines waiting for one frame or for seconds that are over
//   8. deferred destroys
//   9. GUI passes: layout, one per pointer event of the frame, repaint
//  10. coroutines waiting for the end of the frame, then the EndOfFrame hooks
//  11. destroys requested after step 8 (from OnGUI or end-of-frame routines)
// Every pass walks a snapshot: an object created during a pass gets Awake at
// once and its Start and first Update in the next frame; one destroyed during
// a pass gets no message after its OnDestroy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/behaviour_lists.h"
#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/coroutine_scheduler.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/destroy_queue.h"
#include "platform/engine/core/frame_hooks.h"
#include "platform/engine/core/gui_pass.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/input_queue.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/world.h"

namespace engine {

class MonoBehaviour;
class GameObject;

// The most fixed steps one frame runs.
inline constexpr int kMaxFixedStepsPerFrame = 100;

struct PlayerOptions {
  double frameTime = 1.0 / 60.0;
  int screenWidth = 640;
  int screenHeight = 1136;
  float dpi = 326.0f;
  std::string projectPath;  // empty: no project (resources and videos unavailable)
  // Wall-clock ticks at frame 0 of a headless run (local time, 100 ns ticks).
  int64_t wallClockStartTicks = 638000000000000000;  // a fixed date, for reproducible runs
};

class Player {
 public:
  explicit Player(PlayerOptions options = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The current player; throws std::logic_error when there is none.
  static Player& Current();
  static Player* CurrentOrNull();

  const PlayerOptions& options() const { return options_; }
  // The run's state; its modules outlive the scene's objects.
  World& world() { return world_; }

  // --- stepping ---
  void Step();
  void StepFrames(int n);
  // Steps until engine time has advanced by at least `seconds`.
  void StepSeconds(double seconds);
  int frame() const { return frame_; }
  double time() const { return time_; }
  double frameTime() const { return options_.frameTime; }
  // Changes the frame time from the next frame on.
  void set_frameTime(double seconds);
  double deltaTime() const { return deltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void set_fixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  double realtimeSeconds() const;

  // --- input, applied at the input step of the next frame (top-left pixels) ---
  void QueueMouseDown(Vector2 topLeft, int button = 0) { input_.QueueMouseDown(topLeft, button); }
  void QueueMouseUp(Vector2 topLeft, int button = 0) { input_.QueueMouseUp(topLeft, button); }
  void QueueMouseMove(Vector2 topLeft) { input_.QueueMouseMove(topLeft); }
  void QueueKeyDown(int keyCode) { input_.QueueKeyDown(keyCode); }
  void QueueKeyUp(int keyCode) { input_.QueueKeyUp(keyCode); }
  // Replaces the touches of the next frame (positions top-left; deltas derived).
  void QueueTouches(std::vector<Touch> touches) { input_.QueueTouches(std::move(touches)); }
  // What Input reads this frame.
  using InputState = engine::InputState;
  const InputState& input() const { return input_.state(); }

  // --- screen ---
  struct ScreenState {
    int width = 640;
    int height = 1136;
    float dpi = 326.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
  };
  void SetScreen(int width, int height, float dpi);
  ScreenState& screen() { return screen_; }

  // --- application ---
  // Delivers OnApplicationPause(paused) to the behaviours of active objects at once.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void RequestQuit();
  bool quitRequested() const { return quitRequested_; }

  // --- scenes ---
  // Installed by the scene-file module: loads the scene of a build index
  // (creating its objects) or reports an error by throwing.
  using SceneLoader = std::function<void(int buildIndex)>;
  void SetSceneLoader(SceneLoader loader, int levelCount);
  // Loads the scene at step 1 of the next frame.
  void RequestLevelLoad(int buildIndex) { pendingLevel_ = buildIndex; }
  // Destroys every scene object (each OnDestroy once) and loads the scene now.
  void LoadLevelNow(int buildIndex);
  int loadedLevel() const { return loadedLevel_; }
  int levelCount() const { return levelCount_; }
  // Destroys every scene object now (prefabs and assets stay).
  void DestroySceneObjects();
  // Batch creation (scene load, Instantiate): Awake/OnEnable of components
  // added inside are sent, in creation order, when the outermost batch closes.
  void BeginBatch();
  void EndBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  // --- platform hooks ---
  // Runs `fn` at `phase` each frame until removed by its key.
  void AddFrameHook(FramePhase phase, const void* key, std::function<void()> fn) {
    hooks_.Add(phase, key, std::move(fn));
  }
  void RemoveFrameHooks(const void* key) { hooks_.Remove(key); }
  // The player owns its driver; it goes with the player.
  void SetGuiDriver(std::unique_ptr<GuiDriver> driver) { guiDriver_ = std::move(driver); }
  GuiDriver* guiDriver() const { return guiDriver_.get(); }
  // The pass being run, or nullptr outside OnGUI.
  const GuiPass* currentGuiPass() const { return currentGuiPass_; }

  // --- log and trace ---
  const std::vector<LogEntry>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  void AddLog(LogLevel level, std::string_view text);
  void SetTraceSink(Trace::Sink sink) { traceSink_ = std::move(sink); }
  bool hasTraceSink() const { return static_cast<bool>(traceSink_); }
  void EmitTrace(std::string_view kind, nlohmann::json fields);
  // Called for each log line (the runner prints them as they come).
  void SetLogListener(std::function<void(const LogEntry&)> fn) { logListener_ = std::move(fn); }

  // Coroutines not yet ended.
  size_t runningCoroutines() const { return coroutines_.running(); }

 private:
  // The engine's object model reaches the frame loop's bookkeeping.
  friend class Object;
  friend class GameObject;
  friend class MonoBehaviour;

  void RegisterBehaviour(MonoBehaviour* b, unsigned messages) { behaviours_.Register(b, messages); }
  void DeferAwake(MonoBehaviour* b);
  void QueueDestroy(Object* obj) { destroys_.Queue(obj); }
  void DestroyNow(Object* obj);
  Coroutine StartRoutine(MonoBehaviour* owner, std::unique_ptr<IEnumerator> routine) {
    return coroutines_.Start(owner, std::move(routine), frame_, time_);
  }
  void StopRoutinesOf(const MonoBehaviour* owner) { coroutines_.StopRoutinesOf(owner); }

  void AdvanceClock();
  void LoadRequestedLevel();
  void RunFixedSteps();
  void RunGuiPasses();
  void FlushDestroys();

  // Makes the player and its world current for its whole life, from before
  // the world is built until after it is gone.
  struct Activation {
    explicit Activation(Player* player);
    ~Activation();
    Player* player;
    Player* previous;
    World* previousWorld;
  };
  Activation activation_;  // first member: current until the very end
  World world_;            // then the world: destroyed after every other member
  PlayerOptions options_;

  // Clock.
  int frame_ = -1;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double segmentStartTime_ = 0.0;
  int segmentStartFrame_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double fixedTime_ = 0.0;
  int64_t realtimeStartNs_ = 0;

  ScreenState screen_;
  InputQueue input_;
  bool paused_ = false;
  bool quitRequested_ = false;

  int pendingLevel_ = -1;
  int loadedLevel_ = -1;
  int levelCount_ = 0;
  SceneLoader sceneLoader_;

  FrameHooks hooks_;
  std::unique_ptr<GuiDriver> guiDriver_;
  std::vector<GuiPass> guiPasses_;
  const GuiPass* currentGuiPass_ = nullptr;

  std::vector<LogEntry> log_;
  Trace::Sink traceSink_;
  std::function<void(const LogEntry&)> logListener_;

  BehaviourLists behaviours_;
  CoroutineScheduler coroutines_;
  DestroyQueue destroys_;
  int batchDepth_ = 0;
  std::vector<ObjectHandle> deferredAwakes_;
};

}  // namespace engine

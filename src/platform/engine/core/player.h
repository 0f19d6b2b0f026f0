#pragma once
// The headless player: owns the run's clock, input, screen, log and trace
// sink, and steps frames. One Player is current at a time; the engine's static
// services (Time, Input, Screen, Application, Debug) read it.
//
// One frame, in this order:
//   1. the scene load requested last frame (Application::LoadLevel)
//   2. Start for behaviours not yet started (a snapshot taken here)
//   3. fixed steps: FixedUpdate, as many as the frame time holds, at most
//      kMaxFixedStepsPerFrame (then the fixed clock skips ahead to the frame)
//   4. input for this frame (queued events applied)
//   5. platform hooks of phase BeforeUpdate (the AR kit's tracking update)
//   6. Update
//   7. coroutines waiting for one frame or for seconds that are over
//   8. deferred destroys
//   9. GUI passes: layout, one per pointer event of the frame, repaint
//  10. coroutines waiting for the end of the frame
//  11. destroys requested after step 8 (from OnGUI or end-of-frame routines)
// Every pass walks a snapshot: an object created during a pass gets Awake at
// once and its Start and first Update in the next frame; one destroyed during
// a pass gets no message after its OnDestroy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/core/world.h"

namespace engine {

class MonoBehaviour;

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

// One GUI pass of a frame. Positions are GUI coordinates (top-left origin).
struct GuiPass {
  enum class Type { Layout, MouseDown, MouseUp, Repaint };
  Type type = Type::Layout;
  Vector2 mousePosition;
  int button = 0;
};

// Installed by the immediate-mode GUI module: brackets each OnGUI pass.
class GuiDriver {
 public:
  virtual ~GuiDriver() = default;
  virtual void BeginFrame() {}
  virtual void BeginPass(const GuiPass& pass) = 0;
  virtual void EndPass() = 0;
};

enum class FramePhase { FrameStart, BeforeUpdate, AfterUpdate, EndOfFrame };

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

  // --- input, applied at the input step of the next frame (top-left pixels) ---
  void QueueMouseDown(Vector2 topLeft, int button = 0);
  void QueueMouseUp(Vector2 topLeft, int button = 0);
  void QueueMouseMove(Vector2 topLeft);
  void QueueKeyDown(int keyCode);
  void QueueKeyUp(int keyCode);
  // Replaces the touches of the next frame (positions top-left; deltas derived).
  void QueueTouches(std::vector<Touch> touches);

  // --- screen ---
  void SetScreen(int width, int height, float dpi);

  // --- application ---
  // Delivers OnApplicationPause(paused) to the behaviours of active objects at once.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  bool quitRequested() const { return quitRequested_; }

  // --- scenes ---
  // Installed by the scene-file module: loads the scene of a build index
  // (creating its objects) or reports an error by throwing.
  using SceneLoader = std::function<void(int buildIndex)>;
  void SetSceneLoader(SceneLoader loader, int levelCount);
  // Destroys every scene object (each OnDestroy once) and loads the scene now.
  void LoadLevelNow(int buildIndex);
  int loadedLevel() const { return loadedLevel_; }
  // Destroys every scene object now (prefabs and assets stay).
  void DestroySceneObjects();

  // --- platform hooks ---
  // Runs `fn` at `phase` each frame until removed by its key.
  void AddFrameHook(FramePhase phase, const void* key, std::function<void()> fn);
  void RemoveFrameHooks(const void* key);
  // The player owns its driver; it goes with the player.
  void SetGuiDriver(std::unique_ptr<GuiDriver> driver) { guiDriver_ = std::move(driver); }
  GuiDriver* guiDriver() const { return guiDriver_.get(); }
  // The pass being run, or nullptr outside OnGUI.
  const GuiPass* currentGuiPass() const { return currentGuiPass_; }

  // --- log and trace ---
  const std::vector<LogEntry>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  void SetTraceSink(Trace::Sink sink) { traceSink_ = std::move(sink); }
  bool hasTraceSink() const { return static_cast<bool>(traceSink_); }
  // Called for each log line (the runner prints them as they come).
  void SetLogListener(std::function<void(const LogEntry&)> fn) { logListener_ = std::move(fn); }

  // --- engine internals ---
  struct InputState {
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mousePosition;  // bottom-left
    std::vector<int> keysHeld;
    std::vector<int> keysDown;
    std::vector<int> keysUp;
    std::vector<Touch> touches;  // bottom-left
  };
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
  const InputState& input() const { return input_; }
  ScreenState& screen() { return screen_; }
  void AddLog(LogLevel level, std::string_view text);
  void EmitTrace(std::string_view kind, nlohmann::json fields);
  void RequestQuit();
  void RequestLevelLoad(int buildIndex);
  int levelCount() const { return levelCount_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void set_fixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  double realtimeSeconds() const;

  // Behaviours in creation order (the message order); `messages` says which
  // per-frame messages the type overrides (MonoBehaviour::MessagesOf).
  void RegisterBehaviour(MonoBehaviour* b, unsigned messages);
  // Destroy bookkeeping.
  void QueueDestroy(Object* obj);
  void DestroyNow(Object* obj);
  // Batch creation: Awake/OnEnable of components added inside are sent, in
  // creation order, when the outermost batch closes.
  void BeginBatch();
  void EndBatch();
  bool inBatch() const { return batchDepth_ > 0; }
  void DeferAwake(MonoBehaviour* b);

  // Coroutines.
  Coroutine StartRoutine(MonoBehaviour* owner, std::unique_ptr<IEnumerator> routine);
  void StopRoutinesOf(const MonoBehaviour* owner);
  size_t runningCoroutines() const;

 private:
  struct Routine {
    uint64_t id = 0;
    ObjectHandle owner;
    const MonoBehaviour* ownerPtr = nullptr;
    std::unique_ptr<IEnumerator> routine;
    Wait wait;
    float resumeAt = 0.0f;  // for Seconds
    int readyFrame = 0;     // for NextFrame: resume in a frame after this one
    bool finished = false;
  };
  struct Hook {
    FramePhase phase;
    const void* key;
    std::function<void()> fn;
    bool removed = false;
  };
  void Schedule(Routine& r);
  void Advance(Routine& r);
  void RunRoutines(bool endOfFrame);
  void RunHooks(FramePhase phase);
  void ApplyInput();
  void FlushDestroys();
  void RunGuiPasses();
  void Snapshot(const std::vector<ObjectHandle>& list);
  void SnapshotBehaviours() { Snapshot(behaviours_); }
  void CompactBehaviours();
  void CompactHooks();
  Vector2 topLeftMouse() const;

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
  int frame_ = -1;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double segmentStartTime_ = 0.0;
  int segmentStartFrame_ = 0;
  bool inEndOfFrame_ = false;
  bool hooksDirty_ = false;
  std::vector<GuiPass> guiPasses_;
  float fixedDeltaTime_ = 0.02f;
  double fixedTime_ = 0.0;
  ScreenState screen_;
  InputState input_;
  struct QueuedInput {
    enum class Kind { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Touches } kind;
    Vector2 position;
    int code = 0;
    std::vector<Touch> touches;
  };
  std::vector<QueuedInput> queuedInput_;
  std::vector<GuiPass> framePasses_;
  bool paused_ = false;
  bool quitRequested_ = false;
  int pendingLevel_ = -1;
  int loadedLevel_ = -1;
  int levelCount_ = 0;
  SceneLoader sceneLoader_;
  std::vector<Hook> hooks_;
  std::vector<Hook> addedHooks_;
  bool runningHooks_ = false;
  std::unique_ptr<GuiDriver> guiDriver_;
  const GuiPass* currentGuiPass_ = nullptr;
  std::vector<LogEntry> log_;
  Trace::Sink traceSink_;
  std::function<void(const LogEntry&)> logListener_;

  std::vector<ObjectHandle> behaviours_;     // every behaviour
  std::vector<ObjectHandle> unstarted_;      // awaiting Start
  std::vector<ObjectHandle> updaters_;       // override Update
  std::vector<MonoBehaviour*> updaterPtrs_;  // same order as updaters_
  std::vector<MonoBehaviour*> updateSnapshot_;
  std::vector<ObjectHandle> fixedUpdaters_;
  std::vector<ObjectHandle> guiDrawers_;  // override OnGUI
  std::vector<ObjectHandle> snapshot_;
  size_t deadBehaviours_ = 0;
  std::vector<ObjectHandle> pendingDestroys_;
  std::vector<ObjectHandle> destroyScratch_;
  int batchDepth_ = 0;
  std::vector<ObjectHandle> deferredAwakes_;

  std::vector<std::unique_ptr<Routine>> routines_;
  std::vector<Routine*> routineScratch_;
  uint64_t nextRoutineId_ = 1;
  int64_t realtimeStartNs_ = 0;
};

}  // namespace engine

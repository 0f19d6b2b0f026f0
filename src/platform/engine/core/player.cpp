/*
 * Runs one engine world frame by frame and owns its clock, screen, logs and object destruction.
 * Step fixes the order in which time, scene loads, behaviour messages, input, coroutines and GUI
 * passes happen. Destroy requests wait in a queue that Step flushes twice, and both those and
 * immediate destroys end in DestroyNow. Scripts may destroy objects from inside their messages, so
 * walks that send messages keep handles and resolve them again at each turn.
 */
#include "platform/engine/core/player.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/gui/gui.h"

namespace engine {

namespace {
Player* g_current = nullptr;

int64_t SteadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Player::Activation::Activation(Player* p)
    : player(p), previous(g_current), previousWorld(World::CurrentOrNull()) {
  g_current = p;
  World::SetCurrent(&p->world_);
}

Player::Activation::~Activation() {
  // If another player has become current since, it is left in place; only the current player
  // restores its predecessor.
  if (g_current != player) return;
  g_current = previous;
  World::SetCurrent(previousWorld);
}

Player::Player(PlayerOptions options)
    : activation_(this),
      options_(std::move(options)),
      behaviours_(world_.objects()),
      coroutines_(world_.objects()) {
  screen_.width = options_.screenWidth;
  screen_.height = options_.screenHeight;
  screen_.dpi = options_.dpi;
  realtimeStartNs_ = SteadyNowNs();
  InstallImmediateModeGui(*this);
}

Player::~Player() {
  // Scene objects get their OnDisable/OnDestroy; assets and prefabs are freed quietly.
  DestroySceneObjects();
  coroutines_.Clear();
  ObjectRegistry& reg = world_.objects();
  // Every remaining object gets its destroy hook before the loop below frees any, so a hook can
  // still reach other objects. Handles are resolved one at a time in case a hook has released a
  // later entry.
  for (ObjectHandle h : reg.AllHandles()) {
    if (Object* o = reg.Resolve(h)) {
      ObjectRegistry::MarkDestroying(o);
      ObjectRegistry::CallEngineDestroy(o);
    }
  }
  for (ObjectHandle h : reg.AllHandles()) reg.Release(reg.Resolve(h));
  // The world's modules go with world_, after the remaining members.
}

Player& Player::Current() {
  if (!g_current) throw std::logic_error("no engine player is running");
  return *g_current;
}

Player* Player::CurrentOrNull() {
  return g_current;
}

// --- stepping ---

void Player::set_frameTime(double seconds) {
  if (seconds <= 0.0) throw std::invalid_argument("frame time must be positive");
  // Later frames count from the current one, so earlier times stay as they were.
  segmentStartTime_ = time_;
  // Before the first step the frame number can be negative. Clamping it to 0 makes frame 0 fall
  // exactly on the segment's start time.
  segmentStartFrame_ = std::max(frame_, 0);
  options_.frameTime = seconds;
}

void Player::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

// Runs at least one frame, even for zero or negative seconds. From time 2.0 with frames of 0.25, a
// call with 1.0 runs four frames; the small tolerance stops rounding from adding a fifth.
void Player::StepSeconds(double seconds) {
  const double target = time_ + seconds;
  do {
    Step();
  } while (time_ + 1e-9 < target);
}

// The order is part of the contract with scripts: Start precedes the first Update, input is
// applied after the fixed steps, and objects destroyed during Update are gone before OnGUI runs.
void Player::Step() {
  AdvanceClock();
  // 1. The scene load requested last frame; the frame's first hooks.
  LoadRequestedLevel();
  hooks_.Run(FramePhase::FrameStart);
  // 2. Start for behaviours not yet started.
  behaviours_.RunStart();
  // 3. Fixed steps up to this frame's time.
  RunFixedSteps();
  // 4. Input for this frame.
  input_.ApplyFrame(screen_.height);
  // 5. Platform updates (the AR kit's tracking results and callbacks).
  hooks_.Run(FramePhase::BeforeUpdate);
  // 6. Update.
  behaviours_.RunUpdate();
  // 7. Coroutines waiting for a frame or for seconds.
  coroutines_.Resume(false, frame_, time_);
  // 8. Deferred destroys.
  FlushDestroys();
  // 9. GUI passes.
  RunGuiPasses();
  // 10. Coroutines waiting for the end of the frame; the frame's last hooks.
  coroutines_.Resume(true, frame_, time_);
  hooks_.Run(FramePhase::EndOfFrame);
  // 11. Destroys requested since step 8.
  FlushDestroys();
  behaviours_.Compact();
  hooks_.Compact();
}

void Player::AdvanceClock() {
  ++frame_;
  const double previous = time_;
  // Time is computed from the segment start rather than summed, so rounding errors don't build up.
  // If the frame time is set to 0.05 at frame 60 and time 2.0, frame 61 falls at 2.05 and frame 62
  // at 2.10.
  time_ = segmentStartTime_ + static_cast<double>(frame_ - segmentStartFrame_) * options_.frameTime;
  // Frame 0 has no predecessor, so it reports a full frame time instead of zero.
  deltaTime_ = frame_ == 0 ? options_.frameTime : time_ - previous;
}

void Player::LoadRequestedLevel() {
  if (pendingLevel_ < 0) return;
  const int level = pendingLevel_;
  // Cleared before loading, so a level requested during the load survives until the next frame.
  pendingLevel_ = -1;
  LoadLevelNow(level);
}

void Player::RunFixedSteps() {
  // At most kMaxFixedStepsPerFrame: past that the fixed clock skips to this
  // frame (a long frame or a tiny fixed step would otherwise spin here).
  for (int steps = 0; fixedTime_ <= time_ + 1e-9; ++steps) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedTime_ = time_ + fixedDeltaTime_;
      break;
    }
    behaviours_.RunFixedUpdate();
    fixedTime_ += fixedDeltaTime_;
  }
}

void Player::FlushDestroys() {
  destroys_.Flush(world_.objects(), [this](Object* o) { DestroyNow(o); });
}

// --- screen and application ---

void Player::SetScreen(int width, int height, float dpi) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
  screen_.width = width;
  screen_.height = height;
  screen_.dpi = dpi;
  EmitTrace("screen", {{"width", width}, {"height", height}, {"dpi", dpi}});
}

void Player::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  EmitTrace("app", {{"paused", paused}});
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : behaviours_.All()) {
    auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
    // Only the object's active state counts here, so a disabled behaviour on an active object is
    // told too.
    if (b && b->awakeCalled() && b->gameObject()->activeInHierarchy())
      b->OnApplicationPause(paused);
  }
}

void Player::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  EmitTrace("quit", nlohmann::json::object());
}

void Player::SetSceneLoader(SceneLoader loader, int levelCount) {
  sceneLoader_ = std::move(loader);
  levelCount_ = levelCount;
}

void Player::LoadLevelNow(int buildIndex) {
  // Checked before anything is destroyed, so a bad index logs an error and leaves the present
  // scene running.
  if (!sceneLoader_ || buildIndex < 0 || buildIndex >= levelCount_) {
    AddLog(LogLevel::Error, "Scene with build index " + std::to_string(buildIndex) +
                                " couldn't be loaded: it is not in the project's build list");
    return;
  }
  DestroySceneObjects();
  sceneLoader_(buildIndex);
  // Updated after the loader returns; while it runs, loadedLevel_ still holds the earlier index.
  loadedLevel_ = buildIndex;
  EmitTrace("scene-load", {{"index", buildIndex}});
}

void Player::DestroySceneObjects() {
  // Roots first, in creation order; destroying a root frees its children, so
  // the walk goes by handle.
  std::vector<ObjectHandle> roots;
  for (GameObject* go : GameObject::AllSceneObjects())
    if (!go->transform()->parent()) roots.push_back(go->handle());
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : roots)
    if (Object* o = reg.Resolve(h)) DestroyNow(o);
  destroys_.Clear();
}

double Player::realtimeSeconds() const {
  return static_cast<double>(SteadyNowNs() - realtimeStartNs_) * 1e-9;
}

// --- GUI ---

void Player::RunGuiPasses() {
  if (guiDriver_) guiDriver_->BeginFrame();
  // The list is completed before the walk because currentGuiPass_ points into it, and growing it
  // then could leave that pointer dangling. A click within one frame gives Layout, MouseDown,
  // MouseUp, Repaint.
  guiPasses_.clear();
  const Vector2 mouse = input_.topLeftMouse(screen_.height);
  guiPasses_.push_back({GuiPass::Type::Layout, mouse, 0});
  for (const GuiPass& p : input_.pointerPasses()) guiPasses_.push_back(p);
  guiPasses_.push_back({GuiPass::Type::Repaint, mouse, 0});
  for (const GuiPass& pass : guiPasses_) {
    if (guiDriver_) guiDriver_->BeginPass(pass);
    currentGuiPass_ = &pass;
    behaviours_.RunOnGUI();
    // Null outside a pass, so code can tell whether it is being called from OnGUI.
    currentGuiPass_ = nullptr;
    if (guiDriver_) guiDriver_->EndPass();
  }
}

// --- log and trace ---

void Player::AddLog(LogLevel level, std::string_view text) {
  // Entries written before the first frame are recorded as frame 0.
  LogEntry e{std::max(frame_, 0), time_, level, std::string(text)};
  log_.push_back(e);
  if (logListener_) logListener_(e);
  EmitTrace("log", {{"level", LogLevelName(level)}, {"text", e.text}});
}

void Player::EmitTrace(std::string_view kind, nlohmann::json fields) {
  if (!traceSink_) return;
  TraceRecord r{std::max(frame_, 0), time_, std::string(kind), std::move(fields)};
  traceSink_(r);
}

// --- destruction ---

namespace {
void CollectHierarchy(GameObject* go, std::vector<GameObject*>& out) {
  // Parents come before their children, which sets the order of the destroy messages.
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectHierarchy(child->gameObject(), out);
}
}  // namespace

void Player::DestroyNow(Object* obj) {
  ObjectRegistry& reg = world_.objects();
  // The destroying mark stops recursion: an OnDestroy that destroys its own object again returns
  // here.
  if (!obj || !reg.IsAlive(obj->handle()) || ObjectRegistry::IsDestroying(obj)) return;

  std::vector<Object*> doomed;
  std::vector<MonoBehaviour*> behaviours;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    std::vector<GameObject*> objects;
    CollectHierarchy(go, objects);
    for (GameObject* g : objects) {
      doomed.push_back(g);
      for (Component* c : g->components()) {
        doomed.push_back(c);
        if (auto* b = dynamic_cast<MonoBehaviour*>(c)) behaviours.push_back(b);
      }
    }
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      // A Transform goes only with its object.
      DestroyNow(c->gameObject());
      return;
    }
    doomed.push_back(c);
    if (auto* b = dynamic_cast<MonoBehaviour*>(c)) behaviours.push_back(b);
  } else {
    doomed.push_back(obj);
  }
  // The whole set is marked before any message goes out, so a script can't start a second
  // destruction of one of its members.
  for (Object* o : doomed) ObjectRegistry::MarkDestroying(o);

  // Messages first, while every object of the hierarchy still lives.
  std::vector<ObjectHandle> handles;
  for (MonoBehaviour* b : behaviours) handles.push_back(b->handle());
  // Every behaviour gets OnDisable before the first one gets OnDestroy.
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!reg.IsAlive(handles[i])) continue;
    StopRoutinesOf(behaviours[i]);
    behaviours[i]->EngineDisable();
  }
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!reg.IsAlive(handles[i])) continue;
    if (behaviours[i]->awakeCalled()) behaviours[i]->OnDestroy();
    // Stopped a second time because OnDisable or OnDestroy may have started new routines.
    StopRoutinesOf(behaviours[i]);
  }
  behaviours_.NoteDestroyed(behaviours.size());

  // Then unlink and free.
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // Detaches the root from a parent that outlives it; otherwise the parent would keep a pointer
    // to a freed child.
    go->transform()->SetParent(nullptr, false);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->gameObject()) c->gameObject()->DetachDestroyed(c);
  }
  // All hooks run before the first release, so they can still use the other doomed objects.
  for (Object* o : doomed) ObjectRegistry::CallEngineDestroy(o);
  for (Object* o : doomed) reg.Release(o);
}

// --- batches ---

void Player::BeginBatch() {
  ++batchDepth_;
}

void Player::EndBatch() {
  if (batchDepth_ == 0) return;
  // Only the outermost batch sends messages: at depth 2 the first call returns here and the second
  // goes on. An unmatched call does nothing.
  if (--batchDepth_ > 0) return;
  std::vector<ObjectHandle> awakes;
  // Swapped out first, because an Awake may open its own batch and append to deferredAwakes_
  // during this walk.
  awakes.swap(deferredAwakes_);
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : awakes) {
    auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
    // A behaviour destroyed meanwhile resolves to null and is skipped; one on an inactive object
    // gets no Awake here.
    if (b && b->gameObject()->activeInHierarchy()) b->EngineAwake();
  }
}

void Player::DeferAwake(MonoBehaviour* b) {
  // Kept as a handle because the behaviour may be destroyed before the batch closes.
  deferredAwakes_.push_back(b->handle());
}

}  // namespace engine
